#include "result_texts.h"

#include "display/display_texts.h"
#include "display/place_texts.h"
#include "display/table_display.h"

namespace display {

namespace {

// A column's exposed card as a player sees it: a card, a card still showing
// its back, or nothing.
std::string Exposed(const rules::TableState& t, int c) {
    const int open = t.OpenCount(c);
    if ((open == 0 && t.HiddenCount(c) > 0) || (open >= 1 && t.TurnPending(c)))
        return texts::WaitingCard();
    return open >= 1 ? CardName(t.OpenCards(c, 1)) : texts::Empty();
}

// A run of n cards from its deepest to its exposed one.
std::string RunOf(int deepest, int exposed, int n) {
    if (n == 2) return CardName(deepest) + ", " + CardName(exposed);
    return texts::RunFromTo(CardName(deepest), CardName(exposed), n);
}

// The face-up run of column c by its ends, the exposed card first.
std::string Run(const rules::TableState& t, int c) {
    const int open = t.OpenCount(c);
    if (open <= 1 || t.TurnPending(c)) return Exposed(t, c);
    return texts::RunByEnds(CardName(t.OpenCards(c, 1)), CardName(t.OpenCards(c, open)), open);
}

// The top n cards of column c, deepest first: the run that was just laid there.
std::string Laid(const rules::TableState& t, int c, int n) {
    if (n == 1) return CardName(t.OpenCards(c, 1));
    return RunOf(t.OpenCards(c, n), t.OpenCards(c, 1), n);
}

std::string WasteTop(const rules::TableState& t) {
    return t.WasteCount > 0 ? CardName(t.WastePile(t.WasteCount)) : texts::Empty();
}

std::string StockLeft(const rules::TableState& t) {
    return t.DeckCount > 0 ? texts::CardsLeft(t.DeckCount) : texts::StockEmpty();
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

// What a source shows after a card or run left it.
std::string SourceNow(const rules::TableState& t, int s) {
    return texts::PlaceShows(SourceName(s), s == 0 ? WasteTop(t) : Exposed(t, s));
}

// The card that must fit: the waste's top card, or the deepest face-up card
// of the selected column.
int BaseCard(const rules::TableState& t, int s) {
    return s == 0 ? t.WastePile(t.WasteCount) : t.OpenCards(s, t.OpenCount(s));
}

// Where a card lands, or would land, on column c as the player sees it.
std::string Target(const rules::TableState& t, int c) {
    if (t.OpenCount(c) <= 0 && t.HiddenCount(c) <= 0) {
        return texts::EmptyColumn(ColumnName(c));
    }
    if (t.OpenCount(c) <= 0 || t.TurnPending(c)) return ColumnName(c);
    return texts::CardInColumn(CardName(t.OpenCards(c, 1)), ColumnName(c));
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
        return full ? texts::TurnedOver(StockLeft(after), RoundText(after.DrawCount),
                                        TurnsLeftText(after.DrawCount))
                    : texts::TurnedOverShort(RoundText(after.DrawCount),
                                             TurnsLeftText(after.DrawCount));
    }
    if (after.DeckCount < before.DeckCount) {
        return texts::TurnedUp(WasteTop(after)) + (full ? "; " + StockLeft(after) : "");
    }
    return "";
}

std::string ColumnClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, bool partOfDoubleClick, Wording wording) {
    const int s = SourceOf(before, c);
    const int laid = after.OpenCount(c) - before.OpenCount(c);
    if (s >= 0 && laid > 0) {
        const std::string moved = texts::LaidOn(Laid(after, c, laid), Target(before, c));
        return wording == Wording::Full ? moved + "; " + SourceNow(after, s) : moved;
    }
    const bool turned = before.TurnPending(c) && !after.TurnPending(c);
    if (s < 0 && !partOfDoubleClick && !turned) {
        if (!before.Selected(c) && after.Selected(c)) return texts::Selected(Run(after, c));
        if (before.Selected(c) && !after.Selected(c)) return texts::Deselected(ColumnName(c));
    }
    std::string text;
    if (s >= 0 && !partOfDoubleClick) {
        text = texts::DoesNotFit(CardName(BaseCard(before, s)),
                                 turned ? ColumnName(c) : Target(before, c));
    }
    if (turned) Join(text, texts::TurnedUp(CardName(after.OpenCards(c, 1))));
    if (s >= 0 && !partOfDoubleClick) {
        Join(text, after.Selected(c) ? texts::Selected(ColumnName(c))
                                     : texts::StillSelected(SourceName(s)));
    }
    return text;
}

std::string WasteClickResult(const rules::TableState& before, const rules::TableState& after) {
    const bool was = before.Selected(rules::kWaste), is = after.Selected(rules::kWaste);
    if (!was && is) return texts::Selected(WasteTop(after));
    if (was && !is) return texts::Deselected(WasteName());
    return "";
}

std::string FoundationClickResult(const rules::TableState& t, int f) {
    return texts::TakesNoClick(FoundationName(f), FoundationText(t, f));
}

std::string DoubleClickResult(const rules::TableState& before, const rules::TableState& after,
                              int c, Wording wording) {
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = after.FoundationCount(f);
        if (n == before.FoundationCount(f) + 1) {
            const std::string laid =
                texts::LaidOn(CardName(after.FoundationCards(f, n)), FoundationName(f));
            return wording == Wording::Full ? laid + "; " + SourceNow(after, c) : laid;
        }
    }
    if (c == 0) return before.WasteCount > 0 ? texts::CannotBeLaidOff(WasteTop(before)) : "";
    // A double-click on a waiting card or an empty column acts as a click.
    if (before.TurnPending(c) && !after.TurnPending(c)) {
        return texts::TurnedUp(CardName(after.OpenCards(c, 1)));
    }
    if (before.OpenCount(c) <= 0) return texts::ColumnIsEmpty(ColumnName(c));
    return texts::CannotBeLaidOff(CardName(before.OpenCards(c, 1)));
}

namespace {

std::string Columns(const rules::TableState& t) {
    std::string text;
    for (int c = 1; c <= rules::kColumns; ++c) {
        std::string column = texts::PlaceShows(ColumnName(c), Run(t, c));
        int hidden = t.HiddenCount(c);
        // A column with face-down cards only shows its last one waiting.
        if (t.OpenCount(c) <= 0 && hidden > 0) --hidden;
        if (hidden > 0) column += ", " + texts::FaceDown(hidden);
        Join(text, column);
    }
    return text;
}

std::string Stock(const rules::TableState& t) {
    return texts::PlaceShows(
        StockName(), (t.DeckCount > 0 ? texts::CardsCounted(t.DeckCount) : texts::Empty()) + ", " +
                         RoundText(t.DrawCount));
}

}  // namespace

std::string TableText(const rules::TableState& t) {
    // Before the first deal the table is bare.
    if (t.DrawCount <= 0) return texts::NoGameYet();
    std::string foundations;
    bool anyCard = false;
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int n = t.FoundationCount(f);
        if (n > 0) anyCard = true;
        if (!foundations.empty()) foundations += ", ";
        foundations +=
            std::to_string(f) + " " + (n > 0 ? CardName(t.FoundationCards(f, n)) : texts::Empty());
    }
    std::string text = anyCard ? texts::Foundations(foundations) : texts::FoundationsAllEmpty();
    Join(text, Columns(t));
    Join(text, Stock(t));
    Join(text, texts::PlaceShows(WasteName(), WasteTop(t)));
    return text;
}

std::string DealText(const rules::TableState& t) { return texts::Dealt(Columns(t), Stock(t)); }

}  // namespace display
