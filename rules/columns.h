#pragma once
// Clicks on the tableau columns: selecting a column's face-up run, turning a
// waiting card face up, and moving the selected run or waste card onto another
// column when it fits.

#include "table_state.h"

namespace rules {

// Whether baseCard may be laid on a column: onto an empty column only a king;
// otherwise one rank below the exposed targetCard and of the other colour, so
// nothing goes onto an ace and no king onto any card.
bool MoveFits(int baseCard, int targetCard, bool targetEmpty);

// Whether the waste's top card (from 0) or the whole face-up run of column
// from (1..10) may go onto column to by the rule of MoveFits: a waste that
// holds no card, a column without its run and a column onto itself move
// nothing. A click on a column with a selection makes exactly this test.
bool MoveAllowed(const TableState& table, int from, int to);

enum class ColumnClick {
    Moved,         // the selection went onto the column; nothing selected, the pointer goes
    TurnedFaceUp,  // the column's waiting card is now face up; any selection stays
    Deselected,    // the column was the selection; the pointer goes
    Selected,      // the column's run is now the selection
    Nothing,       // an empty column that took nothing
};

// A click on column index + 1. A selected waste that holds no card moves
// nothing. Precondition: 0 <= index <= 9.
ColumnClick ClickColumn(TableState& table, int index);

// Lays the waste's top card (from 0) or the whole face-up run of column from
// (1..10) onto column to, and turns up the source column's next face-down card
// as a waiting card when the run leaves it bare. No legality test.
// Precondition: the source holds a card and column to has room for it.
void MoveToColumn(TableState& table, int from, int to);

// A column (1..10) with face-down cards but no face-up card gets its last
// face-down card as a waiting exposed card. Returns whether it did.
bool TurnUpBareColumn(TableState& table, int column);

}  // namespace rules
