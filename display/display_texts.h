#pragma once
// Every text of the display a player meets, in the loaded language: the
// names of the cards and places, what lies on a place, the status line's
// round, and what a click did, for a player who listens. Each text is a
// whole sentence with its numbered arguments filled in, so a translation may
// order the words its own way; a text that counts takes the number and the
// language's plural forms. A translator finds the display's words here and
// nowhere else; place_texts and result_texts decide which one is said.

#include <string>

#include "toolkit/language.h"

namespace display {

// The words said for a step that does nothing, in German, kept as constants
// and said in the loaded language by NoGameYet() and its neighbours below.
// Said for a click or the whole table before the first deal.
inline constexpr const char* kNoGameYet =
    tk::TextOf("results", "Noch kein Spiel: F2 gibt ein neues Spiel");
// Esc with nothing selected.
inline constexpr const char* kNothingSelected = tk::TextOf("results", "nichts ausgew\xC3\xA4hlt");
// A run to be laid from a place that holds none, or onto its own column.
inline constexpr const char* kNothingToLay = tk::TextOf(
    "results",
    "Von hier l\xC3\xA4sst sich nichts legen: nur aus einer Reihe oder vom offenen Ablagestapel");
inline constexpr const char* kLaidOnItself =
    tk::TextOf("results", "Quelle und Ziel sind dieselbe Reihe");
// The key that says the last words again, before any were said.
inline constexpr const char* kNothingSaidYet = tk::TextOf("results", "Noch nichts gesagt");

namespace texts {

// --- the cards -------------------------------------------------------------
// The help's names of the suits and of the ace and the court cards.
std::string Hearts();    // "Herz"
std::string Spades();    // "Pik"
std::string Diamonds();  // "Karo"
std::string Clubs();     // "Kreuz"
std::string Ace();       // "As"
std::string Jack();      // "Bube"
std::string Queen();     // "Dame"
std::string King();      // "König"
// A card by its suit and its rank: "Herz 7", "Pik Dame".
std::string Card(const std::string& suit, const std::string& rank);

// --- the places and what lies there ----------------------------------------
std::string Column(int c);      // "Reihe 4"
std::string Foundation(int f);  // "Ablagestapel 3"
std::string Stock();            // "verdeckter Stapel"
std::string Waste();            // "offener Ablagestapel"
std::string Empty();            // "leer"
// A place under the yellow pointer: "ausgewählt: Herz 7".
std::string PlaceSelected(const std::string& text);
std::string WaitingFaceDown();  // "eine wartende Karte, noch verdeckt"
// A column's run after its exposed card: "bis Herz König, 11 Karten".
std::string RunDownTo(const std::string& deepest, int n);
std::string FaceDownCards(int n);  // "3 verdeckte Karten"
std::string CardsCounted(int n);   // "46 Karten"
// How often the stock can still be turned over.
std::string NoMoreTurns();      // "lässt sich nicht mehr umdrehen"
std::string OneMoreTurn();      // "lässt sich noch einmal umdrehen"
std::string TwoMoreTurns();     // "lässt sich noch zweimal umdrehen"
std::string NoCardUnder();      // "keine Karte darunter"
std::string CardsUnder(int n);  // "darunter 3 Karten"
// A place's name and what lies there: "Reihe 3: Pik 7".
std::string NamedPlace(const std::string& name, const std::string& text);

// --- the status line -------------------------------------------------------
// The round and the cards a click on the stock turns up: "1.Runde: 3 Karten heben".
std::string Round(int round, int drawCount);

// --- what a click did ------------------------------------------------------
std::string WaitingCard();                             // "eine wartende Karte"
std::string Selected(const std::string& what);         // "ausgewählt: Herz 3"
std::string Deselected(const std::string& what);       // "Auswahl aufgehoben: Reihe 2"
std::string StillSelected(const std::string& source);  // "ausgewählt bleibt Reihe 2"
// A run from its deepest to its exposed card: "Herz König bis Herz 3, 11 Karten".
std::string RunFromTo(const std::string& deepest, const std::string& exposed, int n);
// A column's run by its ends, the exposed card first: "Herz 3, bis Herz König, 11 Karten".
std::string RunByEnds(const std::string& exposed, const std::string& deepest, int n);
std::string CardsLeft(int n);  // "noch 46 Karten"
std::string StockEmpty();      // "Stapel leer"
// A place and what it shows: "Reihe 3: Pik 5".
std::string PlaceShows(const std::string& place, const std::string& shows);
std::string EmptyColumn(const std::string& column);  // "die leere Reihe 4"
// A card in its column: "Pik 7 in Reihe 3".
std::string CardInColumn(const std::string& card, const std::string& column);
std::string TurnedUp(const std::string& card);  // "aufgedeckt: Kreuz 6"
// The waste turned over into a new stock, in full and in short.
std::string TurnedOver(const std::string& left, const std::string& round,
                       const std::string& turnsLeft);
std::string TurnedOverShort(const std::string& round, const std::string& turnsLeft);
// A card or run laid onto its target: "Herz 6 auf Pik 7 in Reihe 3".
std::string LaidOn(const std::string& laid, const std::string& target);
// "Herz 6 passt nicht auf Karo 4"
std::string DoesNotFit(const std::string& card, const std::string& target);
// A foundation and its top card, which takes no click.
std::string TakesNoClick(const std::string& foundation, const std::string& top);
std::string CannotBeLaidOff(const std::string& card);  // "Herz 9 kann nicht abgelegt werden"
std::string ColumnIsEmpty(const std::string& column);  // "Reihe 4 ist leer"
std::string FaceDown(int n);                           // "3 verdeckt"
// The foundations' top cards, each after its number: "Ablagestapel 1 Herz As, 2 leer".
std::string Foundations(const std::string& cards);
std::string FoundationsAllEmpty();  // "Ablagestapel alle leer"
// After a deal: the columns and the stock.
std::string Dealt(const std::string& columns, const std::string& stock);
// The steps that do nothing, by the German words above.
std::string NoGameYet();
std::string NothingSelected();
std::string NothingToLay();
std::string LaidOnItself();
std::string NothingSaidYet();

}  // namespace texts

}  // namespace display
