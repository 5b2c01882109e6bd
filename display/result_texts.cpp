#include "result_texts.h"

#include "display/place_texts.h"
#include "display/table_display.h"
#include "toolkit/language.h"

namespace display {

namespace {

std::string Waiting() { return tk::Tr("results", "eine wartende Karte"); }
std::string Empty() { return tk::Tr("places", "leer"); }
std::string Selected(const std::string& what) {
    return tk::Fill(tk::Tr("results", "ausgew\xC3\xA4hlt: %1"), {what});
}
std::string Deselected(const std::string& what) {
    return tk::Fill(tk::Tr("results", "Auswahl aufgehoben: %1"), {what});
}

std::string CardsCounted(int n) { return tk::TrN("places", "%n Karten", "%n Karte", n); }

// A column's exposed card as a player sees it: a card, a card still showing
// its back, or nothing.
std::string Exposed(const rules::TableState& t, int c) {
    const int open = t.OpenCount(c);
    if ((open == 0 && t.HiddenCount(c) > 0) || (open >= 1 && t.TurnPending(c))) return Waiting();
    return open >= 1 ? CardName(t.OpenCards(c, 1)) : Empty();
}

// A run of n cards from its deepest to its exposed one.
std::string RunOf(int deepest, int exposed, int n) {
    if (n == 2) return CardName(deepest) + ", " + CardName(exposed);
    //: A run of cards: its deepest (%1) to its exposed card (%2), %n cards.
    return tk::Fill(tk::TrN("results", "%1 bis %2, %n Karten", "%1 bis %2, %n Karte", n),
                    {CardName(deepest), CardName(exposed)});
}

// The face-up run of column c by its ends, the exposed card first.
std::string Run(const rules::TableState& t, int c) {
    const int open = t.OpenCount(c);
    if (open <= 1 || t.TurnPending(c)) return Exposed(t, c);
    //: A column's run by its ends: its exposed card (%1), its deepest (%2), %n cards.
    return tk::Fill(tk::TrN("results", "%1, bis %2, %n Karten", "%1, bis %2, %n Karte", open),
                    {CardName(t.OpenCards(c, 1)), CardName(t.OpenCards(c, open))});
}

// The top n cards of column c, deepest first: the run that was just laid there.
std::string Laid(const rules::TableState& t, int c, int n) {
    if (n == 1) return CardName(t.OpenCards(c, 1));
    return RunOf(t.OpenCards(c, n), t.OpenCards(c, 1), n);
}

std::string WasteTop(const rules::TableState& t) {
    return t.WasteCount > 0 ? CardName(t.WastePile(t.WasteCount)) : Empty();
}

std::string StockLeft(const rules::TableState& t) {
    return t.DeckCount > 0 ? tk::TrN("results", "noch %n Karten", "noch %n Karte", t.DeckCount)
                           : tk::Tr("results", "Stapel leer");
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

std::string SourceName(int s) { return s == 0 ? WasteName() : ColumnName(s); }

// A place and what it shows: "Reihe 3: Pik 5".
std::string PlaceShows(const std::string& place, const std::string& shows) {
    return tk::Fill(tk::Tr("results", "%1: %2"), {place, shows});
}

// What a source shows after a card or run left it.
std::string SourceNow(const rules::TableState& t, int s) {
    return PlaceShows(SourceName(s), s == 0 ? WasteTop(t) : Exposed(t, s));
}

// The card that must fit: the waste's top card, or the deepest face-up card
// of the selected column.
int BaseCard(const rules::TableState& t, int s) {
    return s == 0 ? t.WastePile(t.WasteCount) : t.OpenCards(s, t.OpenCount(s));
}

// Where a card lands, or would land, on column c as the player sees it.
std::string Target(const rules::TableState& t, int c) {
    if (t.OpenCount(c) <= 0 && t.HiddenCount(c) <= 0) {
        return tk::Fill(tk::Tr("results", "die leere %1"), {ColumnName(c)});
    }
    if (t.OpenCount(c) <= 0 || t.TurnPending(c)) return ColumnName(c);
    //: A card (%1) in its column (%2).
    return tk::Fill(tk::Tr("results", "%1 in %2"), {CardName(t.OpenCards(c, 1)), ColumnName(c)});
}

std::string TurnedUp(const std::string& card) {
    return tk::Fill(tk::Tr("results", "aufgedeckt: %1"), {card});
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
        //: The waste turned over into a new stock: what is left (%1), the new
        //: round (%2) and how often it can still be turned (%3).
        return full ? tk::Fill(tk::Tr("results", "umgedreht: %1, %2, %3"),
                               {StockLeft(after), RoundText(after.DrawCount),
                                TurnsLeftText(after.DrawCount)})
                    //: The new round (%1) and how often it can still be turned (%2).
                    : tk::Fill(tk::Tr("results", "umgedreht: %1, %2"),
                               {RoundText(after.DrawCount), TurnsLeftText(after.DrawCount)});
    }
    if (after.DeckCount < before.DeckCount) {
        return TurnedUp(WasteTop(after)) + (full ? "; " + StockLeft(after) : "");
    }
    return "";
}

std::string ColumnClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, bool partOfDoubleClick, Wording wording) {
    const int s = SourceOf(before, c);
    const int laid = after.OpenCount(c) - before.OpenCount(c);
    if (s >= 0 && laid > 0) {
        //: A run or card (%1) laid onto its target (%2).
        const std::string moved =
            tk::Fill(tk::Tr("results", "%1 auf %2"), {Laid(after, c, laid), Target(before, c)});
        return wording == Wording::Full ? moved + "; " + SourceNow(after, s) : moved;
    }
    const bool turned = before.TurnPending(c) && !after.TurnPending(c);
    if (s < 0 && !partOfDoubleClick && !turned) {
        if (!before.Selected(c) && after.Selected(c)) return Selected(Run(after, c));
        if (before.Selected(c) && !after.Selected(c)) return Deselected(ColumnName(c));
    }
    std::string text;
    if (s >= 0 && !partOfDoubleClick) {
        text =
            tk::Fill(tk::Tr("results", "%1 passt nicht auf %2"),
                     {CardName(BaseCard(before, s)), turned ? ColumnName(c) : Target(before, c)});
    }
    if (turned) Join(text, TurnedUp(CardName(after.OpenCards(c, 1))));
    if (s >= 0 && !partOfDoubleClick) {
        Join(text, after.Selected(c) ? Selected(ColumnName(c))
                                     : tk::Fill(tk::Tr("results", "ausgew\xC3\xA4hlt bleibt %1"),
                                                {SourceName(s)}));
    }
    return text;
}

std::string WasteClickResult(const rules::TableState& before, const rules::TableState& after) {
    const bool was = before.Selected(rules::kWaste), is = after.Selected(rules::kWaste);
    if (!was && is) return Selected(WasteTop(after));
    if (was && !is) return Deselected(WasteName());
    return "";
}

std::string FoundationClickResult(const rules::TableState& t, int f) {
    //: A foundation (%1) and its top card (%2); it only shows.
    return tk::Fill(tk::Tr("results", "%1: %2; nimmt keinen Klick an"),
                    {FoundationName(f), FoundationText(t, f)});
}

std::string DoubleClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, Wording wording) {
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = after.FoundationCount(f);
        if (n == before.FoundationCount(f) + 1) {
            const std::string laid =
                tk::Fill(tk::Tr("results", "%1 auf %2"),
                         {CardName(after.FoundationCards(f, n)), FoundationName(f)});
            return wording == Wording::Full ? laid + "; " + SourceNow(after, c) : laid;
        }
    }
    const std::string cannot = tk::Tr("results", "%1 kann nicht abgelegt werden");
    if (c == 0) return before.WasteCount > 0 ? tk::Fill(cannot, {WasteTop(before)}) : "";
    // A double-click on a waiting card or an empty column acts as a click.
    if (before.TurnPending(c) && !after.TurnPending(c)) {
        return TurnedUp(CardName(after.OpenCards(c, 1)));
    }
    if (before.OpenCount(c) <= 0)
        return tk::Fill(tk::Tr("results", "%1 ist leer"), {ColumnName(c)});
    return tk::Fill(cannot, {CardName(before.OpenCards(c, 1))});
}

namespace {

std::string Columns(const rules::TableState& t) {
    std::string text;
    for (int c = 1; c <= rules::kColumns; ++c) {
        std::string column = PlaceShows(ColumnName(c), Run(t, c));
        int hidden = t.HiddenCount(c);
        // A column with face-down cards only shows its last one waiting.
        if (t.OpenCount(c) <= 0 && hidden > 0) --hidden;
        if (hidden > 0) column += ", " + tk::TrN("results", "%n verdeckt", "%n verdeckt", hidden);
        Join(text, column);
    }
    return text;
}

std::string Stock(const rules::TableState& t) {
    return PlaceShows(StockName(), (t.DeckCount > 0 ? CardsCounted(t.DeckCount) : Empty()) + ", " +
                                       RoundText(t.DrawCount));
}

}  // namespace

std::string TableText(const rules::TableState& t) {
    // Before the first deal the table is bare.
    if (t.DrawCount <= 0) return tk::Tr("results", kNoGameYet);
    std::string foundations;
    bool anyCard = false;
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = t.FoundationCount(f);
        if (n > 0) anyCard = true;
        if (!foundations.empty()) foundations += ", ";
        foundations +=
            std::to_string(f) + " " + (n > 0 ? CardName(t.FoundationCards(f, n)) : Empty());
    }
    //: The foundations' top cards, each after its number: "1 Herz As, 2 leer, ...".
    std::string text = anyCard ? tk::Fill(tk::Tr("results", "Ablagestapel %1"), {foundations})
                               : tk::Tr("results", "Ablagestapel alle leer");
    Join(text, Columns(t));
    Join(text, Stock(t));
    Join(text, PlaceShows(WasteName(), WasteTop(t)));
    return text;
}

std::string DealText(const rules::TableState& t) {
    return tk::Fill(tk::Tr("results", "Neues Spiel gegeben; %1; %2"), {Columns(t), Stock(t)});
}

}  // namespace display
