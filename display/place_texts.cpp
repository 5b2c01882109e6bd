#include "place_texts.h"

#include "display/display_texts.h"
#include "display/table_display.h"

namespace display {

namespace {

void Append(std::string& text, const std::string& part) {
    if (!text.empty()) text += ", ";
    text += part;
}

std::string Selected(bool selected, const std::string& text) {
    return selected ? texts::PlaceSelected(text) : text;
}

// The help's names of the suits, in the order of the suit blocks.
std::string SuitWord(int block) {
    switch (block) {
        case 0:
            return texts::Hearts();
        case 1:
            return texts::Spades();
        case 2:
            return texts::Diamonds();
        default:
            return texts::Clubs();
    }
}

// The rank as the help says it: the court cards and the ace by name, the
// others by number.
std::string RankWord(int rank) {
    switch (rank) {
        case 1:
            return texts::Ace();
        case 11:
            return texts::Jack();
        case 12:
            return texts::Queen();
        case 13:
            return texts::King();
        default:
            return std::to_string(rank);
    }
}

}  // namespace

std::string CardName(int code) {
    if (!rules::IsCard(code)) return "";
    return texts::Card(SuitWord(rules::SuitBlock(code)), RankWord(rules::Rank(code)));
}

std::string ColumnName(int c) { return texts::Column(c); }
std::string FoundationName(int f) { return texts::Foundation(f); }
std::string StockName() { return texts::Stock(); }
std::string WasteName() { return texts::Waste(); }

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
        text = texts::WaitingFaceDown();
    } else if (open >= 1) {
        text = CardName(t.OpenCards(c, 1));
    }
    if (open >= 2) Append(text, texts::RunDownTo(CardName(t.OpenCards(c, open)), open));
    if (hidden > 0) Append(text, texts::FaceDownCards(hidden));
    if (text.empty()) text = texts::Empty();
    return Selected(t.Selected(c), text);
}

std::string FoundationText(const rules::TableState& t, int f) {
    const int n = t.FoundationCount(f);
    return n > 0 ? CardName(t.FoundationCards(f, n)) : texts::Empty();
}

std::string StockText(const rules::TableState& t, bool withTurnsLeft) {
    const int left = t.DeckCount;
    std::string text = left > 0 ? texts::CardsCounted(left) : texts::Empty();
    // Before the first deal there is no round.
    if (t.DrawCount <= 0) return text;
    Append(text, RoundText(t.DrawCount));
    if (withTurnsLeft) Append(text, TurnsLeftText(t.DrawCount));
    return text;
}

std::string TurnsLeftText(int drawCount) {
    switch (drawCount) {
        case 1:
            return texts::NoMoreTurns();
        case 2:
            return texts::OneMoreTurn();
        default:
            return texts::TwoMoreTurns();
    }
}

std::string WasteText(const rules::TableState& t) {
    const int n = t.WasteCount;
    if (n <= 0) return texts::Empty();
    const int under = n - 1;
    const std::string rest = under == 0 ? texts::NoCardUnder() : texts::CardsUnder(under);
    return Selected(t.Selected(rules::kWaste), CardName(t.WastePile(n)) + ", " + rest);
}

std::string NamedPlace(const std::string& name, const std::string& text) {
    return texts::NamedPlace(name, text);
}

}  // namespace display
