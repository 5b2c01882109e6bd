#include "place_texts.h"

#include "display/table_display.h"
#include "toolkit/language.h"

namespace display {

namespace {

void Append(std::string& text, const std::string& part) {
    if (!text.empty()) text += ", ";
    text += part;
}

std::string Selected(bool selected, const std::string& text) {
    return selected ? tk::Fill(tk::Tr("places", "ausgew\xC3\xA4hlt: %1"), {text}) : text;
}

// The help's names of the suits, in the order of the suit blocks.
std::string SuitWord(int block) {
    switch (block) {
        case 0:
            return tk::Tr("card names", "Herz");
        case 1:
            return tk::Tr("card names", "Pik");
        case 2:
            return tk::Tr("card names", "Karo");
        default:
            return tk::Tr("card names", "Kreuz");
    }
}

// The rank as the help says it: the court cards and the ace by name, the
// others by number.
std::string RankWord(int rank) {
    switch (rank) {
        case 1:
            return tk::Tr("card names", "As");
        case 11:
            return tk::Tr("card names", "Bube");
        case 12:
            return tk::Tr("card names", "Dame");
        case 13:
            return tk::Tr("card names", "K\xC3\xB6nig");
        default:
            return std::to_string(rank);
    }
}

}  // namespace

std::string CardName(int code) {
    if (!rules::IsCard(code)) return "";
    //: A card's name: %1 its suit, %2 its rank ("Herz 7", "Pik Dame").
    return tk::Fill(tk::Tr("card names", "%1 %2"),
                    {SuitWord(rules::SuitBlock(code)), RankWord(rules::Rank(code))});
}

std::string ColumnName(int c) {
    return tk::Fill(tk::Tr("places", "Reihe %1"), {std::to_string(c)});
}
std::string FoundationName(int f) {
    return tk::Fill(tk::Tr("places", "Ablagestapel %1"), {std::to_string(f)});
}
std::string StockName() { return tk::Tr("places", "verdeckter Stapel"); }
std::string WasteName() { return tk::Tr("places", "offener Ablagestapel"); }

std::string ColumnText(const rules::TableState& t, int c) {
    int hidden = t.HiddenCount(c);
    const int open = t.OpenCount(c);
    // A column left with face-down cards only is drawn with its last one as
    // the waiting card, and told so.
    const bool bareHidden = open == 0 && hidden > 0;
    if (bareHidden) --hidden;
    // What a player acts on comes first: the exposed card, then the run by
    // its other end and its length, then what lies face down.
    std::string text;
    if (bareHidden || (open >= 1 && t.TurnPending(c))) {
        text = tk::Tr("places", "eine wartende Karte, noch verdeckt");
    } else if (open >= 1) {
        text = CardName(t.OpenCards(c, 1));
    }
    //: The run's deepest card (%1) and its length (%n).
    if (open >= 2) {
        Append(text, tk::Fill(tk::TrN("places", "bis %1, %n Karten", "bis %1, %n Karte", open),
                              {CardName(t.OpenCards(c, open))}));
    }
    if (hidden > 0)
        Append(text, tk::TrN("places", "%n verdeckte Karten", "%n verdeckte Karte", hidden));
    if (text.empty()) text = tk::Tr("places", "leer");
    return Selected(t.Selected(c), text);
}

std::string FoundationText(const rules::TableState& t, int f) {
    const int n = t.FoundationCount(f);
    return n > 0 ? CardName(t.FoundationCards(f, n)) : tk::Tr("places", "leer");
}

std::string StockText(const rules::TableState& t, bool withTurnsLeft) {
    const int left = t.DeckCount;
    std::string text =
        left > 0 ? tk::TrN("places", "%n Karten", "%n Karte", left) : tk::Tr("places", "leer");
    // Before the first deal there is no round.
    if (t.DrawCount <= 0) return text;
    Append(text, RoundText(t.DrawCount));
    if (withTurnsLeft) Append(text, TurnsLeftText(t.DrawCount));
    return text;
}

std::string TurnsLeftText(int drawCount) {
    switch (drawCount) {
        case 1:
            return tk::Tr("places", "l\xC3\xA4sst sich nicht mehr umdrehen");
        case 2:
            return tk::Tr("places", "l\xC3\xA4sst sich noch einmal umdrehen");
        default:
            return tk::Tr("places", "l\xC3\xA4sst sich noch zweimal umdrehen");
    }
}

std::string WasteText(const rules::TableState& t) {
    const int n = t.WasteCount;
    if (n <= 0) return tk::Tr("places", "leer");
    const int under = n - 1;
    const std::string rest =
        under == 0 ? tk::Tr("places", "keine Karte darunter")
                   : tk::TrN("places", "darunter %n Karten", "darunter %n Karte", under);
    return Selected(t.Selected(rules::kWaste), CardName(t.WastePile(n)) + ", " + rest);
}

//: A place's name (%1) and what lies there (%2): "Reihe 3: Pik 7".
std::string NamedPlace(const std::string& name, const std::string& text) {
    return tk::Fill(tk::Tr("places", "%1: %2"), {name, text});
}

}  // namespace display
