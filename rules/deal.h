#pragma once
// A new game: the draw-and-reject shuffle of the two packs, the deal into the
// ten columns, and the counters of games started. The question "Neues Spiel?",
// seeding the generator and the redraw are the window's.

#include <functional>

#include "table_state.h"

namespace rules {

// Hands out the next card of the deck: always Deck(1), the cards behind move up
// one place. Precondition: DeckCount >= 1.
void TakeFromDeck(TableState& table, Integer& card);

// Fills Deck(1..104) with each code 1 to 52 twice: draw x = Int(r * 104) + 1 for
// every place, drawing again while x is already in the deck, then fold 53..104
// onto 1..52. Precondition: nextRandom() returns values in [0, 1).
void ShuffleDeck(TableState& table, const std::function<double()>& nextRandom);

// Clears the game flag, shuffles, deals 10 - c face-down cards and one face-up
// card to column c in ten passes, and resets round, waste, foundations,
// selection and waiting cards. The clock and the counters are left alone.
// Precondition: nextRandom() returns values in [0, 1).
void DealNewGame(TableState& table, const std::function<double()>& nextRandom);

// GamesTotal and GamesSinceStart one higher; they stop at 2147483647.
void CountNewGame(TableState& table);

}  // namespace rules
