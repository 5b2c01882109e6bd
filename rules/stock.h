#pragma once
// The stock and the waste beside the foundations: three rounds of turning up
// cards (3, 2, then 1 per click), selecting the waste's top card, and taking a
// card that went to a foundation off its pile.

#include "table_state.h"

namespace rules {

enum class StockEvent {
    Nothing,     // no game dealt yet: the stock does not react
    TurnedUp,    // cards went from the stock onto the waste
    TurnedOver,  // the empty stock took the whole waste back; DrawCount one lower
    CannotTurn,  // third round and the stock is empty: the game may be lost
};

struct StockTurn {
    StockEvent event = StockEvent::Nothing;
    // TurnedUp: the last card of the stock has just been turned up.
    bool stockEmptied = false;
    // TurnedOver: the waste was selected and lost its selection with its cards,
    // so the pointer must go.
    bool wasteDeselected = false;

    friend bool operator==(const StockTurn&, const StockTurn&) = default;
};

// A click on the stock.
StockTurn TurnStock(TableState& table);

enum class WasteClick {
    NoGameYet,   // no game dealt yet: the waste does not react, as the stock
    Deselected,  // the waste was selected: the pointer goes
    Selected,    // the top waste card is now the selection, any column's dropped
    Nothing,     // an empty waste that was not selected
};

// A click on the waste.
WasteClick ClickWaste(TableState& table);

// Takes the exposed card off column `source` (1..10), turning up the column's
// next face-down card as a waiting card when it was the last face-up one, or
// the top card off the waste (source 100 or more). Other values, an empty
// column and an empty waste change nothing.
void RemoveSourceCard(TableState& table, int source);

}  // namespace rules
