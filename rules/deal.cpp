#include "deal.h"

#include <array>

#include "counter.h"

namespace rules {

void TakeFromDeck(TableState& table, Integer& card) {
    card = table.Deck(1);
    --table.DeckCount;
    for (int k = 1; k <= table.DeckCount; ++k) table.Deck(k) = table.Deck(k + 1);
}

void ShuffleDeck(TableState& table, const std::function<double()>& nextRandom) {
    table.Deck.Fill(0);
    // inDeck(x) says whether some Deck(k) already equals x: the same test as a
    // scan of the whole deck, whose unfilled places hold 0 and never match.
    std::array<bool, kCards + 1> inDeck{};
    for (int i = 1; i <= kCards; ++i) {
        int x = 0;
        do {
            x = static_cast<int>(nextRandom() * kCards) + 1;
        } while (x < 1 || x > kCards || inDeck[static_cast<std::size_t>(x)]);
        inDeck[static_cast<std::size_t>(x)] = true;
        table.Deck(i) = static_cast<Integer>(x);
    }
    for (int i = 1; i <= kCards; ++i) {
        if (table.Deck(i) > 52) table.Deck(i) = static_cast<Integer>(table.Deck(i) - 52);
    }
}

void DealNewGame(TableState& table, const std::function<double()>& nextRandom) {
    table.GameWon = false;
    table.DeckCount = kCards;
    ShuffleDeck(table, nextRandom);
    for (int c = 1; c <= kColumns; ++c) {
        table.HiddenCount(c) = static_cast<Integer>(10 - c);
        table.OpenCount(c) = 1;
    }
    // Pass i lays the face-up card of column 11 - i, then depth i of every
    // column left of it, so each column's face-up card comes after all of its
    // face-down cards.
    for (int i = 1; i <= 10; ++i) {
        TakeFromDeck(table, table.OpenCards(11 - i, 1));
        for (int j = 1; j <= 10 - i; ++j) TakeFromDeck(table, table.HiddenCards(j, i));
    }
    table.DrawCount = 3;
    table.WasteCount = 0;
    table.FoundationCount.Fill(0);
    table.Selected.Fill(false);
    table.TurnPending.Fill(false);
}

void CountNewGame(TableState& table) {
    CountOne(table.GamesTotal);
    CountOne(table.GamesSinceStart);
}

}  // namespace rules
