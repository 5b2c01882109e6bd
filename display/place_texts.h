#pragma once
// The table in words, for a player who listens instead of looking: the name
// of each place a player reads and what lies there, built from the same state
// the refresh draws, so what is said is what is shown.

#include <string>

#include "rules/table_state.h"

namespace display {

// "Herz 7", "Pik Dame", "Kreuz As" (in English "7 of Hearts"); the empty
// string for a code outside 1 to 52.
std::string CardName(int code);

// The places by the help's names: "Reihe 4", "Ablagestapel 3", the stock and
// the waste.
std::string ColumnName(int c);
std::string FoundationName(int f);
std::string StockName();   // "verdeckter Stapel"
std::string WasteName();   // "offener Ablagestapel"

// What a sighted player sees on a place. A column: its
// exposed card (a waiting card that still shows its back as such), then a
// run by its deepest card and its length, then its face-down cards counted;
// or "leer". A foundation:
// its top card or "leer". The stock: the cards left, the round and, where
// withTurnsLeft, how often it can still be turned over. The waste: its top card and how many lie under
// it. A place under the yellow pointer begins with "ausgewählt".
std::string ColumnText(const rules::TableState& t, int c);
std::string FoundationText(const rules::TableState& t, int f);
std::string StockText(const rules::TableState& t, bool withTurnsLeft = true);
std::string WasteText(const rules::TableState& t);
// How often the stock can still be turned over in the round that turns
// drawCount cards (3, 2, 1).
std::string TurnsLeftText(int drawCount);

// A place and what lies there in one text, the name first: "Reihe 3: Pik 7".
std::string NamedPlace(const std::string& name, const std::string& text);

}  // namespace display
