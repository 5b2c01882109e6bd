#include "display_texts.h"

namespace display::texts {

namespace {

std::string Number(int n) { return std::to_string(n); }

}  // namespace

// --- the cards -------------------------------------------------------------

std::string Hearts() { return tk::Tr("card names", "Herz"); }
std::string Spades() { return tk::Tr("card names", "Pik"); }
std::string Diamonds() { return tk::Tr("card names", "Karo"); }
std::string Clubs() { return tk::Tr("card names", "Kreuz"); }
std::string Ace() { return tk::Tr("card names", "As"); }
std::string Jack() { return tk::Tr("card names", "Bube"); }
std::string Queen() { return tk::Tr("card names", "Dame"); }
std::string King() { return tk::Tr("card names", "K\xC3\xB6nig"); }

std::string Card(const std::string& suit, const std::string& rank) {
    //: A card's name: %1 its suit, %2 its rank ("Herz 7", "Pik Dame").
    return tk::Fill(tk::Tr("card names", "%1 %2"), {suit, rank});
}

// --- the places and what lies there ----------------------------------------

std::string Column(int c) { return tk::Fill(tk::Tr("places", "Reihe %1"), {Number(c)}); }
std::string Foundation(int f) { return tk::Fill(tk::Tr("places", "Ablagestapel %1"), {Number(f)}); }
std::string Stock() { return tk::Tr("places", "verdeckter Stapel"); }
std::string Waste() { return tk::Tr("places", "offener Ablagestapel"); }
std::string Empty() { return tk::Tr("places", "leer"); }

std::string PlaceSelected(const std::string& text) {
    return tk::Fill(tk::Tr("places", "ausgew\xC3\xA4hlt: %1"), {text});
}

std::string WaitingFaceDown() { return tk::Tr("places", "eine wartende Karte, noch verdeckt"); }

std::string RunDownTo(const std::string& deepest, int n) {
    //: The run's deepest card (%1) and its length (%n).
    return tk::Fill(tk::TrN("places", "bis %1, %n Karten", "bis %1, %n Karte", n), {deepest});
}

std::string FaceDownCards(int n) {
    return tk::TrN("places", "%n verdeckte Karten", "%n verdeckte Karte", n);
}
std::string CardsCounted(int n) { return tk::TrN("places", "%n Karten", "%n Karte", n); }

std::string NoMoreTurns() { return tk::Tr("places", "l\xC3\xA4sst sich nicht mehr umdrehen"); }
std::string OneMoreTurn() { return tk::Tr("places", "l\xC3\xA4sst sich noch einmal umdrehen"); }
std::string TwoMoreTurns() { return tk::Tr("places", "l\xC3\xA4sst sich noch zweimal umdrehen"); }

std::string NoCardUnder() { return tk::Tr("places", "keine Karte darunter"); }
std::string CardsUnder(int n) {
    return tk::TrN("places", "darunter %n Karten", "darunter %n Karte", n);
}

std::string NamedPlace(const std::string& name, const std::string& text) {
    //: A place's name (%1) and what lies there (%2): "Reihe 3: Pik 7".
    return tk::Fill(tk::Tr("places", "%1: %2"), {name, text});
}

// --- the status line -------------------------------------------------------

std::string Round(int round, int drawCount) {
    //: The status line: the round (%1) and how many cards a click turns up (%n).
    return tk::Fill(
        tk::TrN("status line", "%1.Runde: %n Karten heben", "%1.Runde: %n Karte heben", drawCount),
        {Number(round)});
}

// --- what a click did ------------------------------------------------------

std::string WaitingCard() { return tk::Tr("results", "eine wartende Karte"); }

std::string Selected(const std::string& what) {
    return tk::Fill(tk::Tr("results", "ausgew\xC3\xA4hlt: %1"), {what});
}
std::string Deselected(const std::string& what) {
    return tk::Fill(tk::Tr("results", "Auswahl aufgehoben: %1"), {what});
}
std::string StillSelected(const std::string& source) {
    return tk::Fill(tk::Tr("results", "ausgew\xC3\xA4hlt bleibt %1"), {source});
}

std::string RunFromTo(const std::string& deepest, const std::string& exposed, int n) {
    //: A run of cards: its deepest (%1) to its exposed card (%2), %n cards.
    return tk::Fill(tk::TrN("results", "%1 bis %2, %n Karten", "%1 bis %2, %n Karte", n),
                    {deepest, exposed});
}

std::string RunByEnds(const std::string& exposed, const std::string& deepest, int n) {
    //: A column's run by its ends: its exposed card (%1), its deepest (%2), %n cards.
    return tk::Fill(tk::TrN("results", "%1, bis %2, %n Karten", "%1, bis %2, %n Karte", n),
                    {exposed, deepest});
}

std::string CardsLeft(int n) { return tk::TrN("results", "noch %n Karten", "noch %n Karte", n); }
std::string StockEmpty() { return tk::Tr("results", "Stapel leer"); }

std::string PlaceShows(const std::string& place, const std::string& shows) {
    return tk::Fill(tk::Tr("results", "%1: %2"), {place, shows});
}

std::string EmptyColumn(const std::string& column) {
    return tk::Fill(tk::Tr("results", "die leere %1"), {column});
}

std::string CardInColumn(const std::string& card, const std::string& column) {
    //: A card (%1) in its column (%2).
    return tk::Fill(tk::Tr("results", "%1 in %2"), {card, column});
}

std::string TurnedUp(const std::string& card) {
    return tk::Fill(tk::Tr("results", "aufgedeckt: %1"), {card});
}

std::string TurnedOver(const std::string& left, const std::string& round,
                       const std::string& turnsLeft) {
    //: The waste turned over into a new stock: what is left (%1), the new
    //: round (%2) and how often it can still be turned (%3).
    return tk::Fill(tk::Tr("results", "umgedreht: %1, %2, %3"), {left, round, turnsLeft});
}

std::string TurnedOverShort(const std::string& round, const std::string& turnsLeft) {
    //: The new round (%1) and how often it can still be turned (%2).
    return tk::Fill(tk::Tr("results", "umgedreht: %1, %2"), {round, turnsLeft});
}

std::string LaidOn(const std::string& laid, const std::string& target) {
    //: A run or card (%1) laid onto its target (%2).
    return tk::Fill(tk::Tr("results", "%1 auf %2"), {laid, target});
}

std::string DoesNotFit(const std::string& card, const std::string& target) {
    return tk::Fill(tk::Tr("results", "%1 passt nicht auf %2"), {card, target});
}

std::string TakesNoClick(const std::string& foundation, const std::string& top) {
    //: A foundation (%1) and its top card (%2); it only shows.
    return tk::Fill(tk::Tr("results", "%1: %2; nimmt keinen Klick an"), {foundation, top});
}

std::string CannotBeLaidOff(const std::string& card) {
    return tk::Fill(tk::Tr("results", "%1 kann nicht abgelegt werden"), {card});
}

std::string ColumnIsEmpty(const std::string& column) {
    return tk::Fill(tk::Tr("results", "%1 ist leer"), {column});
}

std::string FaceDown(int n) { return tk::TrN("results", "%n verdeckt", "%n verdeckt", n); }

std::string Foundations(const std::string& cards) {
    //: The foundations' top cards, each after its number: "1 Herz As, 2 leer, ...".
    return tk::Fill(tk::Tr("results", "Ablagestapel %1"), {cards});
}
std::string FoundationsAllEmpty() { return tk::Tr("results", "Ablagestapel alle leer"); }

std::string Dealt(const std::string& columns, const std::string& stock) {
    return tk::Fill(tk::Tr("results", "Neues Spiel gegeben; %1; %2"), {columns, stock});
}

std::string NoGameYet() { return tk::Tr("results", kNoGameYet); }
std::string NothingSelected() { return tk::Tr("results", kNothingSelected); }
std::string NothingToLay() { return tk::Tr("results", kNothingToLay); }
std::string LaidOnItself() { return tk::Tr("results", kLaidOnItself); }
std::string NothingSaidYet() { return tk::Tr("results", kNothingSaidYet); }

}  // namespace display::texts
