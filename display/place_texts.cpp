#include "place_texts.h"

#include "display/table_display.h"

namespace display {

namespace {

// The help's names of the suits and of the court cards.
constexpr const char* kSuits[] = {"Herz", "Pik", "Karo", "Kreuz"};

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void Append(std::string& text, const std::string& part) {
    if (!text.empty()) text += ", ";
    text += part;
}

std::string Selected(bool selected, std::string text) {
    return selected ? "ausgew\xC3\xA4hlt: " + text : text;
}

}  // namespace

std::string CardName(int code) {
    if (!rules::IsCard(code)) return "";
    const int rank = rules::Rank(code);
    std::string name = kSuits[rules::SuitBlock(code)];
    switch (rank) {
        case 1:
            return name + " As";
        case 11:
            return name + " Bube";
        case 12:
            return name + " Dame";
        case 13:
            return name + " K\xC3\xB6nig";
        default:
            return name + " " + std::to_string(rank);
    }
}

std::string ColumnName(int c) { return "Reihe " + std::to_string(c); }
std::string FoundationName(int f) { return "Ablagestapel " + std::to_string(f); }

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
        text = "eine wartende Karte, noch verdeckt";
    } else if (open >= 1) {
        text = CardName(t.OpenCards(c, 1));
    }
    if (open >= 2) {
        Append(text,
               "bis " + CardName(t.OpenCards(c, open)) + ", " + Counted(open, "Karte", "Karten"));
    }
    if (hidden > 0) Append(text, Counted(hidden, "verdeckte Karte", "verdeckte Karten"));
    if (text.empty()) text = "leer";
    return Selected(t.Selected(c), text);
}

std::string FoundationText(const rules::TableState& t, int f) {
    const int n = t.FoundationCount(f);
    return n > 0 ? CardName(t.FoundationCards(f, n)) : "leer";
}

std::string StockText(const rules::TableState& t) {
    const int left = t.DeckCount;
    std::string text = left > 0 ? Counted(left, "Karte", "Karten") : "leer";
    // Before the first deal there is no round.
    if (t.DrawCount <= 0) return text;
    Append(text, RoundText(t.DrawCount));
    Append(text, TurnsLeftText(t.DrawCount));
    return text;
}

std::string TurnsLeftText(int drawCount) {
    switch (drawCount) {
        case 1:
            return "l\xC3\xA4sst sich nicht mehr umdrehen";
        case 2:
            return "l\xC3\xA4sst sich noch einmal umdrehen";
        default:
            return "l\xC3\xA4sst sich noch zweimal umdrehen";
    }
}

std::string WasteText(const rules::TableState& t) {
    const int n = t.WasteCount;
    if (n <= 0) return "leer";
    const int under = n - 1;
    const std::string rest =
        under == 0 ? "keine Karte darunter" : "darunter " + Counted(under, "Karte", "Karten");
    return Selected(t.Selected(rules::kWaste), CardName(t.WastePile(n)) + ", " + rest);
}

std::string NamedPlace(const std::string& name, const std::string& text) {
    return name + ": " + text;
}

}  // namespace display
