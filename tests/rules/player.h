#pragma once
// A player made of rule calls: each step runs the rule procedures in the order
// the window's handlers call them, and a simple greedy player that picks the
// next step from what lies on the table.

#include <vector>

#include "player_steps.h"
#include "rules/table_state.h"
#include "support/draws.h"

namespace player {

// Runs one step; a double-click is a click followed by the double-click, and
// the redraw's settling of bare columns follows every step. Returns whether
// this step won the game.
bool Apply(rules::TableState& table, Step step);

// The steps of a greedy player's next move: it clears a selection, turns
// waiting cards, sends every card it can to the foundations, brings kings into
// empty columns, moves runs that free a face-down card, lays the waste's card
// on a column, and otherwise turns the stock. Empty when nothing is left to try
// (the stock cannot be turned again, or no game is dealt).
std::vector<Step> NextGreedyMove(const rules::TableState& table);

// Plays the table greedily to the end. Returns the steps played; `won` says
// whether the last one won the game.
std::vector<Step> PlayGreedy(rules::TableState& table, bool& won);

// The random sequence whose draw-and-reject shuffle yields exactly these draws
// (a permutation of 1..104), over and over.
struct DrawSequence {
    const int* draws;
    int next = 0;
    double operator()() { return testdraws::RandomFor(draws[next++ % rules::kCards]); }
};

}  // namespace player
