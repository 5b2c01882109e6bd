/*
 * Sends a double-clicked card to a foundation and detects the cleared table. SendToFoundation
 * picks the card and removes it from its pile only after OfferToFoundation has laid it, so a
 * refused card stays put. It does not look at TurnPending, so DoubleClickActsAsClick has to be
 * asked first. TakeWin reports a win once per deal, because GameWon stays set until the next deal.
 */
#include "foundations.h"

#include "counter.h"
#include "stock.h"

namespace rules {

bool DoubleClickActsAsClick(const TableState& table, int index) {
    if (index >= kWasteDoubleClick) return false;
    const int c = index + 1;
    return table.TurnPending(c) || table.OpenCount(c) == 0;
}

bool OfferToFoundation(TableState& table, int card) {
    if (!IsCard(card)) return false;
    const int b = SuitBlock(card);
    const int ace = CodeOf(b, 1);
    for (const int f : {b + 1, b + 5}) {
        const int n = table.FoundationCount(f);
        if (n == 0) {
            if (card == ace) {
                table.FoundationCount(f) = 1;
                table.FoundationCards(f, 1) = static_cast<Integer>(card);
                return true;
            }
        } else if (table.FoundationCards(f, n) + 1 == card) {
            // The next code is the next rank. After a king, code 13, the sum 14 belongs to another
            // suit block, which is never offered here, so row 13 is the last.
            table.FoundationCount(f) = static_cast<Integer>(n + 1);
            table.FoundationCards(f, n + 1) = static_cast<Integer>(card);
            return true;
        }
    }
    return false;
}

bool SendToFoundation(TableState& table, int index) {
    table.Selected.Fill(false);
    int card = 0;
    if (index >= kWasteDoubleClick) {
        if (table.WasteCount >= 1) card = table.WastePile(table.WasteCount);
    } else if (table.OpenCount(index + 1) >= 1) {
        card = table.OpenCards(index + 1, 1);
    }
    if (!OfferToFoundation(table, card)) return false;
    // Column indices 0 to 9 become sources 1 to 10; waste index 100 becomes 101, still at least
    // kWasteSource.
    RemoveSourceCard(table, index + 1);
    return true;
}

int CardsRemaining(const TableState& table) {
    int remaining = table.WasteCount + table.DeckCount;
    for (int c = 1; c <= kColumns; ++c) remaining += table.OpenCount(c) + table.HiddenCount(c);
    return remaining;
}

bool TakeWin(TableState& table) {
    // Before the first deal (DrawCount 0) the table is empty but nothing was won.
    if (table.DrawCount <= 0 || table.GameWon || CardsRemaining(table) != 0) return false;
    table.GameWon = true;
    table.ClockRunning = false;
    return true;
}

void CountWin(TableState& table) {
    CountOne(table.WinsTotal);
    CountOne(table.WinsSinceStart);
}

}  // namespace rules
