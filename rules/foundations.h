#pragma once
// Double-clicks that send a card to one of the eight foundations, and the win.

#include "table_state.h"

namespace rules {

// Index of a double-click on the waste; 0 to 9 are the columns' exposed cards.
inline constexpr int kWasteDoubleClick = 100;

// A double-click on column index + 1 that only acts as a click: its exposed card
// is still waiting face down, or the column is empty. Never for the waste.
bool DoubleClickActsAsClick(const TableState& table, int index);

// Lays card on foundation b + 1, else b + 5, where b is its suit block: an empty
// foundation takes only the ace, a filled one the next rank. Returns whether a
// foundation took it.
bool OfferToFoundation(TableState& table, int card);

// The double-click proper: drops every selection, offers the exposed card of
// column index + 1, or the top waste card for index 100 or more, to the
// foundations and takes it off its pile when one took it. Returns whether the
// card moved. An empty pile offers nothing.
bool SendToFoundation(TableState& table, int index);

// Cards still in the stock, on the waste and in the columns.
int CardsRemaining(const TableState& table);

// The win test after a double-click: the first time a dealt table is cleared,
// the game is won and the clock stops. Returns whether the win happens now.
bool TakeWin(TableState& table);

// WinsTotal and WinsSinceStart one higher; they stop at 2147483647.
void CountWin(TableState& table);

}  // namespace rules
