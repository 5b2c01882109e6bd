// The table in words: what a screen reader says for each place, for the
// states a player meets.
#include <gtest/gtest.h>

#include "display/place_texts.h"

namespace {

using rules::TableState;

// The codes run suit by suit, 13 to a suit, from ace to king: Herz from 1, Pik from 14, Karo from
// 27, Kreuz from 40. So 25 is 13 + 12, the Pik queen.
constexpr int kHerz7 = 7, kPikDame = 25, kKreuzAs = 40, kKaroKoenig = 39, kHerzBube = 11;

// deepestFirst holds the face-up cards in the order they lie, the exposed one last. pending makes
// that last card the waiting one, whose name must not be said.
struct ColumnCase {
    const char* name;
    int hidden;
    std::vector<int> deepestFirst;
    bool pending;
    bool selected;
    const char* said;
};

TEST(PlaceTexts, ColumnsSayTheExposedCardFirstThenTheRunByItsEndsThenTheFaceDownCount) {
    const ColumnCase cases[] = {
        {"empty", 0, {}, false, false, "leer"},
        {"one face-up card", 0, {kKreuzAs}, false, false, "Kreuz As"},
        {"one face-down card, singular", 1, {kHerz7}, false, false, "Herz 7, 1 verdeckte Karte"},
        {"run by its ends, the exposed card first",
         3,
         {kKaroKoenig, kPikDame, kHerzBube},
         false,
         false,
         "Herz Bube, bis Karo K\xC3\xB6nig, 3 Karten, 3 verdeckte Karten"},
        {"waiting card",
         4,
         {kHerz7},
         true,
         false,
         "eine wartende Karte, noch verdeckt, 4 verdeckte Karten"},
        {"run above a waiting card",
         2,
         {kPikDame, kHerz7},
         true,
         false,
         "eine wartende Karte, noch verdeckt, bis Pik Dame, 2 Karten, 2 verdeckte Karten"},
        // Drawn with its last face-down card as the waiting card.
        {"face-down cards only",
         4,
         {},
         false,
         false,
         "eine wartende Karte, noch verdeckt, 3 verdeckte Karten"},
        {"under the pointer",
         0,
         {kPikDame, kHerzBube},
         false,
         true,
         "ausgew\xC3\xA4hlt: Herz Bube, bis Pik Dame, 2 Karten"},
    };
    for (const ColumnCase& k : cases) {
        TableState t;
        t.HiddenCount(4) = static_cast<rules::Integer>(k.hidden);
        // Every face-down card gets the same code, for the text only counts them.
        for (int d = 1; d <= k.hidden; ++d) t.HiddenCards(4, d) = kHerz7;
        const int n = static_cast<int>(k.deepestFirst.size());
        t.OpenCount(4) = static_cast<rules::Integer>(n);
        for (int i = 0; i < n; ++i) {
            // In the table state card 1 is the exposed one, so the list goes in backwards: with
            // three cards the Karo king lands at 3 and the Herz jack at 1.
            t.OpenCards(4, n - i) = static_cast<rules::Integer>(k.deepestFirst[i]);
        }
        t.TurnPending(4) = k.pending;
        t.Selected(4) = k.selected;
        // No refresh has run, so with four face-down cards and none open the text itself has to
        // count one as the waiting card and say three.
        EXPECT_EQ(display::ColumnText(t, 4), k.said) << k.name;
    }
    EXPECT_EQ(display::ColumnName(4), "Reihe 4");
}

TEST(PlaceTexts, FoundationsSayTheirTopCard) {
    TableState t;
    EXPECT_EQ(display::FoundationText(t, 3), "leer");
    // On a foundation the top card is the one at the count, not card 1 as in a column: card 2 is
    // code 28, Karo 2.
    t.FoundationCount(3) = 2;
    t.FoundationCards(3, 1) = 27;
    t.FoundationCards(3, 2) = 28;
    EXPECT_EQ(display::FoundationText(t, 3), "Karo 2");
    EXPECT_EQ(display::FoundationName(3), "Ablagestapel 3");
}

TEST(PlaceTexts, StockSaysItsCardsTheRoundAndTheTurnsLeft) {
    struct Case {
        int deck, drawCount;
        const char* said;
    } cases[] = {
        {0, 0, "leer"},  // before the first deal
        {49, 3, "49 Karten, 1.Runde: 3 Karten heben, l\xC3\xA4sst sich noch zweimal umdrehen"},
        {1, 2, "1 Karte, 2.Runde: 2 Karten heben, l\xC3\xA4sst sich noch einmal umdrehen"},
        {0, 1, "leer, 3.Runde: 1 Karte heben, l\xC3\xA4sst sich nicht mehr umdrehen"},
    };
    for (const Case& k : cases) {
        TableState t;
        t.DeckCount = static_cast<rules::Integer>(k.deck);
        // DrawCount carries both numbers said: the round is 4 - DrawCount and the turns left are
        // DrawCount - 1, so 2 gives the second round and one turn. Before the first deal it is 0
        // and only "leer" is said.
        t.DrawCount = static_cast<rules::Integer>(k.drawCount);
        EXPECT_EQ(display::StockText(t), k.said);
    }
}

TEST(PlaceTexts, WasteSaysItsTopCardAndHowManyLieUnder) {
    TableState t;
    EXPECT_EQ(display::WasteText(t), "leer");
    t.WasteCount = 1;
    t.WastePile(1) = kPikDame;
    EXPECT_EQ(display::WasteText(t), "Pik Dame, keine Karte darunter");
    t.WasteCount = 2;
    t.WastePile(2) = kHerz7;
    EXPECT_EQ(display::WasteText(t), "Herz 7, darunter 1 Karte");
    t.WasteCount = 6;
    // Cards 3 to 5 stay unfilled: the text needs only the top card, at index WasteCount, and the
    // count less one for those under it.
    t.WastePile(6) = 13;
    t.Selected(rules::kWaste) = true;
    EXPECT_EQ(display::WasteText(t), "ausgew\xC3\xA4hlt: Herz K\xC3\xB6nig, darunter 5 Karten");
}

}  // namespace
