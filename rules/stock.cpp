#include "stock.h"

namespace rules {

StockTurn TurnStock(TableState& table) {
    StockTurn turn;
    // Before the first deal there is no round at all; the stock stays as it is.
    if (table.DrawCount <= 0) return turn;

    if (table.DeckCount >= 1) {
        turn.event = StockEvent::TurnedUp;
        const int draw = table.DrawCount;
        for (int k = 1; k <= draw; ++k) {
            ++table.WasteCount;
            table.WastePile(table.WasteCount) = table.Deck(table.DeckCount);
            --table.DeckCount;
            if (table.DeckCount == 0) {
                turn.stockEmptied = true;
                break;
            }
        }
        return turn;
    }

    if (table.DrawCount != 1) {
        turn.event = StockEvent::TurnedOver;
        --table.DrawCount;
        // The bottom card of the waste becomes the top of the new stock, so the
        // next round turns the cards up in the same order as this one.
        for (int i = 1; i <= table.WasteCount; ++i) {
            table.Deck(i) = table.WastePile(table.WasteCount - i + 1);
        }
        table.DeckCount = table.WasteCount;
        table.WasteCount = 0;
        // An empty waste has no card to play, so its selection goes with it.
        if (table.Selected(kWaste)) {
            table.Selected(kWaste) = false;
            turn.wasteDeselected = true;
        }
        return turn;
    }

    turn.event = StockEvent::CannotTurn;
    return turn;
}

WasteClick ClickWaste(TableState& table) {
    // Before the first deal there is no waste to select, as there is no stock
    // to turn.
    if (table.DrawCount <= 0) return WasteClick::NoGameYet;
    if (table.Selected(kWaste)) {
        table.Selected(kWaste) = false;
        return WasteClick::Deselected;
    }
    if (table.WasteCount >= 1) {
        table.Selected.Fill(false);
        table.Selected(kWaste) = true;
        return WasteClick::Selected;
    }
    return WasteClick::Nothing;
}

void RemoveSourceCard(TableState& table, int source) {
    if (source >= kWasteSource) {
        if (table.WasteCount >= 1) --table.WasteCount;
        return;
    }
    if (source < 1 || source > kColumns) return;
    const int c = source;
    if (table.OpenCount(c) <= 0) return;
    if (table.OpenCount(c) == 1) {
        if (table.HiddenCount(c) == 0) {
            table.OpenCount(c) = 0;
        } else {
            // The face-down card next to the run becomes the exposed card, still
            // showing its back until the column is clicked.
            table.OpenCards(c, 1) = table.HiddenCards(c, table.HiddenCount(c));
            --table.HiddenCount(c);
            table.TurnPending(c) = true;
        }
        return;
    }
    for (int i = 1; i <= table.OpenCount(c) - 1; ++i) {
        table.OpenCards(c, i) = table.OpenCards(c, i + 1);
    }
    --table.OpenCount(c);
}

}  // namespace rules
