#include "columns.h"

namespace rules {

bool MoveFits(int baseCard, int targetCard, bool targetEmpty) {
    if (!IsCard(baseCard)) return false;
    if (targetEmpty) return IsKing(baseCard);
    if (!IsCard(targetCard) || IsKing(baseCard)) return false;
    // The four code differences between a card and the cards of the other
    // colour one rank below it; for an ace they name no card or a king.
    const int t = targetCard;
    return baseCard == t - 14 || baseCard == t + 12 || baseCard == t - 40 || baseCard == t + 38;
}

bool MoveAllowed(const TableState& table, int from, int to) {
    int base = 0;
    if (from == kWaste) {
        if (table.WasteCount < 1) return false;
        base = table.WastePile(table.WasteCount);
    } else {
        if (from == to || table.OpenCount(from) < 1) return false;
        base = table.OpenCards(from, table.OpenCount(from));
    }
    const bool targetEmpty = table.OpenCount(to) <= 0;
    return MoveFits(base, targetEmpty ? 0 : table.OpenCards(to, 1), targetEmpty);
}

ColumnClick ClickColumn(TableState& table, int index) {
    const int c = index + 1;
    int s = 0;
    for (int i = 1; i <= kColumns; ++i) {
        if (table.Selected(i)) s = i;
    }
    if (s == c) s = 0;

    // A waste selection is tried only while the waste holds a card, and a
    // column selection only while the column holds its run.
    const bool fromWaste = table.Selected(kWaste);
    const int from = fromWaste ? kWaste : s;
    if ((fromWaste || s > 0) && MoveAllowed(table, from, c)) {
        MoveToColumn(table, from, c);
        table.Selected(from) = false;
        return ColumnClick::Moved;
    }

    if (table.OpenCount(c) <= 0) return ColumnClick::Nothing;
    if (table.TurnPending(c)) {
        table.TurnPending(c) = false;
        return ColumnClick::TurnedFaceUp;
    }
    if (table.Selected(c)) {
        table.Selected(c) = false;
        return ColumnClick::Deselected;
    }
    table.Selected.Fill(false);
    table.Selected(c) = true;
    return ColumnClick::Selected;
}

void MoveToColumn(TableState& table, int from, int to) {
    if (from == kWaste) {
        for (int i = table.OpenCount(to); i >= 1; --i) {
            table.OpenCards(to, i + 1) = table.OpenCards(to, i);
        }
        table.OpenCards(to, 1) = table.WastePile(table.WasteCount);
        ++table.OpenCount(to);
        --table.WasteCount;
        return;
    }

    const int s = from;
    const int n = table.OpenCount(s);
    for (int i = table.OpenCount(to); i >= 1; --i) {
        table.OpenCards(to, i + n) = table.OpenCards(to, i);
    }
    // The run keeps its order: its exposed card becomes the target's exposed
    // card, its deepest card lies on the target's former exposed card.
    for (int i = 1; i <= n; ++i) table.OpenCards(to, i) = table.OpenCards(s, i);
    table.OpenCount(to) = static_cast<Integer>(table.OpenCount(to) + n);

    if (table.HiddenCount(s) > 0) {
        table.OpenCount(s) = 1;
        table.OpenCards(s, 1) = table.HiddenCards(s, table.HiddenCount(s));
        --table.HiddenCount(s);
        table.TurnPending(s) = true;
    } else {
        table.OpenCount(s) = 0;
    }
}

bool TurnUpBareColumn(TableState& table, int column) {
    if (table.OpenCount(column) != 0 || table.HiddenCount(column) <= 0) return false;
    table.OpenCards(column, 1) = table.HiddenCards(column, table.HiddenCount(column));
    table.OpenCount(column) = 1;
    --table.HiddenCount(column);
    table.TurnPending(column) = true;
    return true;
}

}  // namespace rules
