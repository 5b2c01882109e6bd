#include "player.h"

#include "rules/rules.h"

namespace player {
namespace {

using rules::TableState;

int Exposed(const TableState& t, int c) { return t.OpenCount(c) >= 1 ? t.OpenCards(c, 1) : 0; }
int Deepest(const TableState& t, int c) {
    return t.OpenCount(c) >= 1 ? t.OpenCards(c, t.OpenCount(c)) : 0;
}
int WasteTop(const TableState& t) { return t.WasteCount >= 1 ? t.WastePile(t.WasteCount) : 0; }

bool FitsFoundation(const TableState& t, int card) {
    if (!rules::IsCard(card)) return false;
    const int b = rules::SuitBlock(card);
    for (const int f : {b + 1, b + 5}) {
        const int n = t.FoundationCount(f);
        if (n == 0 ? rules::IsAce(card) : t.FoundationCards(f, n) + 1 == card) return true;
    }
    return false;
}

// A king run that would gain from an empty column: one lying on face-down cards.
bool KingWaiting(const TableState& t) {
    if (rules::IsKing(WasteTop(t))) return true;
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (t.HiddenCount(c) > 0 && rules::IsKing(Deepest(t, c))) return true;
    }
    return false;
}

}  // namespace

bool Apply(TableState& t, Step step) {
    bool won = false;
    switch (step.action) {
        case Action::ClickColumn:
            rules::ClickColumn(t, step.index);
            break;
        case Action::DoubleClickColumn:
            rules::ClickColumn(t, step.index);
            if (rules::DoubleClickActsAsClick(t, step.index)) {
                rules::ClickColumn(t, step.index);
            } else {
                rules::SendToFoundation(t, step.index);
            }
            won = rules::TakeWin(t);
            break;
        case Action::ClickStock:
            rules::TurnStock(t);
            break;
        case Action::ClickWaste:
            rules::ClickWaste(t);
            break;
        case Action::DoubleClickWaste:
            rules::ClickWaste(t);
            if (t.WasteCount >= 1) {
                rules::SendToFoundation(t, rules::kWasteDoubleClick);
                won = rules::TakeWin(t);
            }
            break;
    }
    for (int c = 1; c <= rules::kColumns; ++c) rules::TurnUpBareColumn(t, c);
    return won;
}

std::vector<Step> NextGreedyMove(const TableState& t) {
    // Start from a table with nothing selected: click the selection away.
    if (t.Selected(rules::kWaste)) return {{Action::ClickWaste, 0}};
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (t.Selected(c)) return {{Action::ClickColumn, c - 1}};
    }
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (t.OpenCount(c) >= 1 && t.TurnPending(c)) return {{Action::ClickColumn, c - 1}};
    }
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (t.OpenCount(c) >= 1 && FitsFoundation(t, Exposed(t, c))) {
            return {{Action::DoubleClickColumn, c - 1}};
        }
    }
    if (t.WasteCount >= 1 && FitsFoundation(t, WasteTop(t))) return {{Action::DoubleClickWaste, 0}};

    // Kings into empty columns.
    for (int e = 1; e <= rules::kColumns; ++e) {
        if (t.OpenCount(e) != 0 || t.HiddenCount(e) != 0) continue;
        if (rules::IsKing(WasteTop(t)))
            return {{Action::ClickWaste, 0}, {Action::ClickColumn, e - 1}};
        for (int c = 1; c <= rules::kColumns; ++c) {
            if (t.HiddenCount(c) > 0 && rules::IsKing(Deepest(t, c))) {
                return {{Action::ClickColumn, c - 1}, {Action::ClickColumn, e - 1}};
            }
        }
    }
    // Runs onto other columns: those that free a face-down card, and those that
    // empty a column for a king that waits for one.
    for (int s = 1; s <= rules::kColumns; ++s) {
        if (t.OpenCount(s) == 0) continue;
        const bool frees = t.HiddenCount(s) > 0;
        if (!frees && (rules::IsKing(Deepest(t, s)) || !KingWaiting(t))) continue;
        for (int c = 1; c <= rules::kColumns; ++c) {
            if (c != s && t.OpenCount(c) >= 1 &&
                rules::MoveFits(Deepest(t, s), Exposed(t, c), false)) {
                return {{Action::ClickColumn, s - 1}, {Action::ClickColumn, c - 1}};
            }
        }
    }
    // The waste's top card onto a column.
    for (int c = 1; c <= rules::kColumns && t.WasteCount >= 1; ++c) {
        if (t.OpenCount(c) >= 1 && rules::MoveFits(WasteTop(t), Exposed(t, c), false)) {
            return {{Action::ClickWaste, 0}, {Action::ClickColumn, c - 1}};
        }
    }
    if (t.DrawCount <= 0 || (t.DeckCount == 0 && t.DrawCount == 1)) return {};
    return {{Action::ClickStock, 0}};
}

std::vector<Step> PlayGreedy(TableState& t, bool& won) {
    std::vector<Step> steps;
    won = false;
    // Each move makes progress (a card to a foundation, a face-down card freed,
    // the waste shortened, a king placed, or the stock turned), so the game
    // ends; the guard only stops a fault from looping.
    for (int guard = 0; guard < 100000 && !won; ++guard) {
        const std::vector<Step> move = NextGreedyMove(t);
        if (move.empty()) break;
        for (const Step s : move) {
            steps.push_back(s);
            won = Apply(t, s) || won;
        }
    }
    return steps;
}

}  // namespace player
