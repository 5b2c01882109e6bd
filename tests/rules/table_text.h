#pragma once
// A table written as text, so that a test's expected state reads like the table:
//
//   Stock: 3H 4H          the stock from its bottom card to its top card
//   Waste: 2C 9D          the waste from its bottom card to its top card
//   Draw: 2               cards per stock click, when not 3 (the first round)
//   F1: 3H                foundation 1 holds its suit from the ace up to this card
//   C3: ## ## 7H (6S)     column 3: face-down cards from the bottom, then the
//                         face-up run from its deepest card to the exposed card;
//                         "(6S)" is an exposed card still waiting face down
//   Selected: C3          the selection: "Waste" or a column
//
// A card is rank and suit: rank A 2..9 T J Q K, suit H Herz, S Pick, D Karo,
// C Kreuz; "KC" is the Kreuz king. A dump shows a face-down card as "##"; the
// builder also takes "#7H", a face-down Herz 7 (a bare "##" is no card). Empty
// piles, foundations and columns have no line, and an unknown card dumps as "??".

#include <string>
#include <string_view>

#include "rules/table_state.h"

namespace table_text {

std::string CardText(int code);
// Throws std::invalid_argument for a text that is no card.
int CardFromText(std::string_view text);

// The lines of the non-empty columns, each ending in a newline.
std::string DumpColumns(const rules::TableState& table);
// Every line above that has something to say, in the order shown there.
std::string DumpTable(const rules::TableState& table);

// A table in the first round of a game, with the piles the text names and
// nothing else. Throws std::invalid_argument for a line it cannot read.
rules::TableState TableFromText(std::string_view text);

}  // namespace table_text
