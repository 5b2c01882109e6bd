#pragma once
// What a click did, in words, for a player who listens: told at once after
// each step, in the same words as the places, so a player hears the card a
// stock turn brought, where a card went and what its pile shows now, and why
// a move did not happen. Each text compares the table before a step with the
// table after it; the rules themselves are not asked. An empty text means
// that nothing changed, which the caller says in its own words.

#include <string>

#include "display/display_texts.h"
#include "rules/table_state.h"

namespace display {

// "Kurze Ansagen": a result says what happened and leaves out what the
// player can ask the places for (the cards left in the stock, what the
// source shows now). A refusal says as much as ever.
enum class Wording { Full, Short };

// A click on the stock: the card now on top of the waste and what is left
// ("aufgedeckt: Kreuz 6; noch 46 Karten"), or the waste turned over.
std::string StockClickResult(const rules::TableState& before, const rules::TableState& after,
                             Wording wording = Wording::Full);

// A click on column c. A run moved onto it, with what its source shows now;
// its waiting card turned up; its run selected ("ausgewählt: Herz 3, bis
// Herz König, 11 Karten") or the selection dropped; a selected run or waste card that does not fit
// ("Herz 6 passt nicht auf Karo 4") and where the selection is now. As the
// first half of a double-click a move that did not happen goes unsaid: the
// double-click drops the selection anyway.
std::string ColumnClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, bool partOfDoubleClick, Wording wording = Wording::Full);

// A click on the waste: its top card selected, or the selection dropped.
std::string WasteClickResult(const rules::TableState& before, const rules::TableState& after);

// A click on foundation f, which only shows: what lies there, and that it
// takes no click.
std::string FoundationClickResult(const rules::TableState& t, int f);

// The double-click proper on column c, or on the waste for c = 0: the card
// and the foundation it went to ("Herz As auf Ablagestapel 1") and what the
// source shows now, or that it "kann nicht abgelegt werden".
std::string DoubleClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, Wording wording = Wording::Full);

// The whole table in one text: each foundation's top card, each column's
// face-up cards with its number of face-down cards, the stock's count and
// round, the waste's top card.
std::string TableText(const rules::TableState& t);

// After a deal: the ten columns and the stock.
std::string DealText(const rules::TableState& t);

}  // namespace display
