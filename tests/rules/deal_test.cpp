/*
 * Pins down dealing, shuffling and the game counters. Most tests feed the shuffle a scripted row
 * of draws through Drawing, so the place of each card can be worked out by hand and compared with
 * the table. A card's number in the shuffle runs from 1 to 104, and Fold turns it into one of the
 * 52 codes, which is why each code turns up twice. The later tests check what a new deal resets,
 * what it leaves alone, and where the counters stop.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "rules/rules.h"
#include "support/draws.h"
#include "table_text.h"
#include "invariants.h"

namespace {

using rules::TableState;

using testdraws::Drawing;

// The two packs share codes: draw 75 becomes 23, the same card as draw 23.
int Fold(int x) { return x > 52 ? x - 52 : x; }

// A permutation with no pattern a fault could hide behind: 37 is prime to 104.
std::vector<int> Scattered() {
    std::vector<int> draws;
    // Since 37 shares no factor with 104, the products leave 104 different remainders, so each
    // number from 1 to 104 comes up once: i = 1 gives 38, i = 2 gives 75, and i = 104 gives 1.
    for (int i = 1; i <= 104; ++i) draws.push_back(i * 37 % 104 + 1);
    return draws;
}

TEST(Deal, CardsLieWhereTheTenPassesPutThem) {
    const std::vector<int> draws = Scattered();
    TableState t;
    rules::DealNewGame(t, Drawing(draws));
    auto kth = [&](int k) { return Fold(draws[static_cast<std::size_t>(k - 1)]); };

    struct Place {
        const char* name;
        int column;
        int depth;  // 0 for the face-up card
        int kthCard;
    };
    // Each pass lays one face-up card, then one face-down card on each column to its left,
    // starting at column 1. Pass 1 uses cards 1 to 10 (column 10, then columns 1 to 9), pass 2
    // starts at card 11 on column 9, and the tenth pass is card 55 alone on column 1.
    const Place places[] = {
        {"column 10 face up", 10, 0, 1}, {"column 9 face up", 9, 0, 11},
        {"column 8 face up", 8, 0, 20},  {"column 7 face up", 7, 0, 28},
        {"column 6 face up", 6, 0, 35},  {"column 5 face up", 5, 0, 41},
        {"column 4 face up", 4, 0, 46},  {"column 3 face up", 3, 0, 50},
        {"column 2 face up", 2, 0, 53},  {"column 1 face up", 1, 0, 55},
        {"column 1 depth 1", 1, 1, 2},   {"column 9 depth 1", 9, 1, 10},
        {"column 1 depth 2", 1, 2, 12},  {"column 3 depth 7", 3, 7, 49},
        {"column 2 depth 8", 2, 8, 52},  {"column 1 depth 9", 1, 9, 54},
    };
    for (const Place& p : places) {
        const int dealt =
            p.depth == 0 ? t.OpenCards(p.column, 1) : t.HiddenCards(p.column, p.depth);
        EXPECT_EQ(dealt, kth(p.kthCard)) << p.name;
    }
    // The stock is cards 56 to 104 of the shuffle, the 104th on top.
    ASSERT_EQ(t.DeckCount, 49);
    for (int i = 1; i <= 49; ++i) EXPECT_EQ(t.Deck(i), kth(55 + i)) << "stock place " << i;

    const rules::StockTurn turn = rules::TurnStock(t);
    EXPECT_EQ(turn.event, rules::StockEvent::TurnedUp);
    ASSERT_EQ(t.WasteCount, 3);
    // Cards leave the stock from the top, so the 104th is turned first and ends up at the bottom
    // of the waste.
    EXPECT_EQ(t.WastePile(1), kth(104));
}

TEST(Deal, CountsAndEveryCodeTwice) {
    TableState t;
    rules::DealNewGame(t, Drawing(Scattered()));
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(t.HiddenCount(c), 10 - c) << "column " << c;
        EXPECT_EQ(t.OpenCount(c), 1) << "column " << c;
    }
    EXPECT_EQ(t.DrawCount, 3);
    EXPECT_EQ(t.WasteCount, 0);
    EXPECT_TRUE(testrules::CheckInvariants(t, true).empty());
}

TEST(Deal, DrawsAlreadyInTheDeckAreDrawnAgain) {
    // 7 twice, then 2, 7, 2 again; then 9; the lowest draw 1 and the highest
    // 104 come from the ends of [0, 1).
    std::vector<double> values = {6.5 / 104,  6.9 / 104, 1.5 / 104, 6.2 / 104,
                                  1.99 / 104, 8.5 / 104, 0.0,       0.999999999};
    std::vector<int> expected = {7, 2, 9, 1, 104};
    // The eight values above yield only five cards because three are repeats. The other 99 numbers
    // follow in rising order, so 107 values are used in all.
    for (int x = 1; x <= 104; ++x) {
        if (x != 7 && x != 2 && x != 9 && x != 1 && x != 104) {
            values.push_back(testdraws::RandomFor(x));
            expected.push_back(x);
        }
    }
    TableState t;
    std::size_t next = 0;
    // at() throws if the shuffle asks for too many values, and the check of next below catches one
    // that asks for too few.
    rules::ShuffleDeck(t, [&] { return values.at(next++); });
    EXPECT_EQ(next, values.size());
    for (int i = 1; i <= 104; ++i) {
        EXPECT_EQ(t.Deck(i), Fold(expected[static_cast<std::size_t>(i - 1)])) << "place " << i;
    }
}

TEST(Deal, NewGameClearsTheOldGameButKeepsListAndWins) {
    TableState t = table_text::TableFromText(
        "Waste: 5H\n"
        "Draw: 1\n"
        "F2: 9S\n"
        "C4: ## (KD)\n"
        "Selected: Waste\n");
    t.GameWon = true;
    t.BestSeconds(1) = 300;
    t.BestName(1) = "Anna";
    t.WinsTotal = 4;
    t.WinsSinceStart = 1;
    t.GamesTotal = 9;
    t.NameWait = true;
    rules::DealNewGame(t, Drawing(Scattered()));
    EXPECT_FALSE(t.GameWon);
    EXPECT_EQ(t.DrawCount, 3);
    EXPECT_EQ(t.WasteCount, 0);
    EXPECT_EQ(t.FoundationCount(2), 0);
    // Columns take places 1 to 10, so starting at 0 also covers the selection outside the columns.
    for (int i = 0; i <= 10; ++i) EXPECT_FALSE(t.Selected(i)) << i;
    EXPECT_FALSE(t.TurnPending(4));
    EXPECT_EQ(t.BestName(1), "Anna");
    EXPECT_EQ(t.WinsTotal, 4);
    EXPECT_EQ(t.GamesTotal, 9);  // counted by CountNewGame, not by the deal
    EXPECT_TRUE(t.NameWait);
    EXPECT_TRUE(testrules::CheckInvariants(t, true).empty());
}

// One win takes WinsTotal to 2147483647 and the second leaves it there, while WinsSinceStart still
// counts both. Each counter stops on its own: GamesTotal goes on to 42 beside a full
// GamesSinceStart.
TEST(Deal, CountersOfGamesAndWinsStopAtTheirLimit) {
    TableState t;
    t.GamesTotal = 41;
    t.GamesSinceStart = 2147483647;
    t.WinsTotal = 2147483646;
    rules::CountNewGame(t);
    rules::CountWin(t);
    rules::CountWin(t);
    EXPECT_EQ(t.GamesTotal, 42);
    EXPECT_EQ(t.GamesSinceStart, 2147483647);
    EXPECT_EQ(t.WinsTotal, 2147483647);
    EXPECT_EQ(t.WinsSinceStart, 2);
}

}  // namespace
