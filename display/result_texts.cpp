#include "result_texts.h"

#include "display/place_texts.h"
#include "display/table_display.h"

namespace display {

namespace {

constexpr const char* kWaiting = "eine wartende Karte";
const std::string kSelected = "ausgew\xC3\xA4hlt: ";
const std::string kDeselected = "Auswahl aufgehoben: ";

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A column's exposed card as a player sees it: a card, a card still showing
// its back, or nothing.
std::string Exposed(const rules::TableState& t, int c) {
    const int open = t.OpenCount(c);
    if ((open == 0 && t.HiddenCount(c) > 0) || (open >= 1 && t.TurnPending(c))) return kWaiting;
    return open >= 1 ? CardName(t.OpenCards(c, 1)) : "leer";
}

// The face-up run of column c by its ends, the exposed card first.
std::string Run(const rules::TableState& t, int c) {
    const int open = t.OpenCount(c);
    if (open <= 1 || t.TurnPending(c)) return Exposed(t, c);
    return CardName(t.OpenCards(c, 1)) + ", bis " + CardName(t.OpenCards(c, open)) + ", " +
           std::to_string(open) + " Karten";
}

// The top n cards of column c, deepest first: the run that was just laid there.
std::string Laid(const rules::TableState& t, int c, int n) {
    if (n == 1) return CardName(t.OpenCards(c, 1));
    const std::string deepest = CardName(t.OpenCards(c, n));
    const std::string exposed = CardName(t.OpenCards(c, 1));
    if (n == 2) return deepest + ", " + exposed;
    return deepest + " bis " + exposed + ", " + std::to_string(n) + " Karten";
}

std::string WasteTop(const rules::TableState& t) {
    return t.WasteCount > 0 ? CardName(t.WastePile(t.WasteCount)) : "leer";
}

std::string StockLeft(const rules::TableState& t) {
    return t.DeckCount > 0 ? "noch " + Counted(t.DeckCount, "Karte", "Karten") : "Stapel leer";
}

// The selected source before a click on column c: 0 for the waste (only
// while it holds a card), a column, or -1 for none.
int SourceOf(const rules::TableState& t, int c) {
    if (t.Selected(rules::kWaste)) return t.WasteCount > 0 ? 0 : -1;
    for (int s = 1; s <= rules::kColumns; ++s) {
        if (s != c && t.Selected(s)) return s;
    }
    return -1;
}

std::string SourceName(int s) { return s == 0 ? kWasteName : ColumnName(s); }

// What a source shows after a card or run left it.
std::string SourceNow(const rules::TableState& t, int s) {
    return SourceName(s) + ": " + (s == 0 ? WasteTop(t) : Exposed(t, s));
}

// The card that must fit: the waste's top card, or the deepest face-up card
// of the selected column.
int BaseCard(const rules::TableState& t, int s) {
    return s == 0 ? t.WastePile(t.WasteCount) : t.OpenCards(s, t.OpenCount(s));
}

// Where a card lands, or would land, on column c as the player sees it.
std::string Target(const rules::TableState& t, int c) {
    if (t.OpenCount(c) <= 0 && t.HiddenCount(c) <= 0) return "die leere " + ColumnName(c);
    if (t.OpenCount(c) <= 0 || t.TurnPending(c)) return ColumnName(c);
    return CardName(t.OpenCards(c, 1)) + " in " + ColumnName(c);
}

void Join(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += "; ";
    text += part;
}

}  // namespace

std::string StockClickResult(const rules::TableState& before, const rules::TableState& after,
                             Wording wording) {
    const bool full = wording == Wording::Full;
    if (after.DrawCount < before.DrawCount) {
        // How often it can still be turned is said once a round, here.
        return "umgedreht: " + (full ? StockLeft(after) + ", " : "") + RoundText(after.DrawCount) +
               ", " + TurnsLeftText(after.DrawCount);
    }
    if (after.DeckCount < before.DeckCount) {
        return "aufgedeckt: " + WasteTop(after) + (full ? "; " + StockLeft(after) : "");
    }
    return "";
}

std::string ColumnClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, bool partOfDoubleClick, Wording wording) {
    const int s = SourceOf(before, c);
    const int laid = after.OpenCount(c) - before.OpenCount(c);
    if (s >= 0 && laid > 0) {
        const std::string moved = Laid(after, c, laid) + " auf " + Target(before, c);
        return wording == Wording::Full ? moved + "; " + SourceNow(after, s) : moved;
    }
    const bool turned = before.TurnPending(c) && !after.TurnPending(c);
    if (s < 0 && !partOfDoubleClick && !turned) {
        if (!before.Selected(c) && after.Selected(c)) return kSelected + Run(after, c);
        if (before.Selected(c) && !after.Selected(c)) return kDeselected + ColumnName(c);
    }
    std::string text;
    if (s >= 0 && !partOfDoubleClick) {
        text = CardName(BaseCard(before, s)) + " passt nicht auf " +
               (turned ? ColumnName(c) : Target(before, c));
    }
    if (turned) Join(text, "aufgedeckt: " + CardName(after.OpenCards(c, 1)));
    if (s >= 0 && !partOfDoubleClick) {
        Join(text, after.Selected(c) ? kSelected + ColumnName(c)
                                     : "ausgew\xC3\xA4hlt bleibt " + SourceName(s));
    }
    return text;
}

std::string WasteClickResult(const rules::TableState& before, const rules::TableState& after) {
    const bool was = before.Selected(rules::kWaste), is = after.Selected(rules::kWaste);
    if (!was && is) return kSelected + WasteTop(after);
    if (was && !is) return kDeselected + kWasteName;
    return "";
}

std::string FoundationClickResult(const rules::TableState& t, int f) {
    return FoundationName(f) + ": " + FoundationText(t, f) + "; nimmt keinen Klick an";
}

std::string DoubleClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, Wording wording) {
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = after.FoundationCount(f);
        if (n == before.FoundationCount(f) + 1) {
            const std::string laid =
                CardName(after.FoundationCards(f, n)) + " auf " + FoundationName(f);
            return wording == Wording::Full ? laid + "; " + SourceNow(after, c) : laid;
        }
    }
    if (c == 0) {
        return before.WasteCount > 0 ? WasteTop(before) + " kann nicht abgelegt werden" : "";
    }
    // A double-click on a waiting card or an empty column acts as a click.
    if (before.TurnPending(c) && !after.TurnPending(c)) {
        return "aufgedeckt: " + CardName(after.OpenCards(c, 1));
    }
    if (before.OpenCount(c) <= 0) return ColumnName(c) + " ist leer";
    return CardName(before.OpenCards(c, 1)) + " kann nicht abgelegt werden";
}

namespace {

std::string Columns(const rules::TableState& t) {
    std::string text;
    for (int c = 1; c <= rules::kColumns; ++c) {
        std::string column = ColumnName(c) + ": " + Run(t, c);
        int hidden = t.HiddenCount(c);
        // A column with face-down cards only shows its last one waiting.
        if (t.OpenCount(c) <= 0 && hidden > 0) --hidden;
        if (hidden > 0) column += ", " + std::to_string(hidden) + " verdeckt";
        Join(text, column);
    }
    return text;
}

std::string Stock(const rules::TableState& t) {
    return std::string(kStockName) + ": " +
           (t.DeckCount > 0 ? Counted(t.DeckCount, "Karte", "Karten") : "leer") + ", " +
           RoundText(t.DrawCount);
}

}  // namespace

std::string TableText(const rules::TableState& t) {
    // Before the first deal the table is bare.
    if (t.DrawCount <= 0) return kNoGameYet;
    std::string foundations;
    bool anyCard = false;
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = t.FoundationCount(f);
        if (n > 0) anyCard = true;
        if (!foundations.empty()) foundations += ", ";
        foundations += std::to_string(f) + " " + (n > 0 ? CardName(t.FoundationCards(f, n)) : "leer");
    }
    std::string text = anyCard ? "Ablagestapel " + foundations : "Ablagestapel alle leer";
    Join(text, Columns(t));
    Join(text, Stock(t));
    Join(text, std::string(kWasteName) + ": " + WasteTop(t));
    return text;
}

std::string DealText(const rules::TableState& t) {
    return "Neues Spiel gegeben; " + Columns(t) + "; " + Stock(t);
}

}  // namespace display
