/*
 * Checks how cards reach the foundations and when the game counts as won. Most tests build a table
 * from a short text and run one rule on it. Where the whole table matters, they compare its dump
 * with the expected text, so a change to any dumped pile fails as well as a wrong answer. Columns
 * are written C1 to C10 in the texts, but the rules take an index from 0, so index 2 means C3.
 */
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "table_text.h"
#include "invariants.h"

namespace {

using table_text::CardFromText;
using table_text::DumpTable;
using table_text::TableFromText;

TEST(OfferToFoundation, FirstFoundationOfTheSuitThenTheSecond) {
    struct Case {
        const char* name;
        const char* before;
        const char* card;
        bool took;
        const char* after;
    };
    // Foundations f and f + 4 share a suit, and the lower number is asked first. With 5D on F3 and
    // 2D on F7, a 3D passes over F3, which needs the 6D, and lands on F7. An empty foundation
    // opens only with an ace.
    const Case cases[] = {
        {"the first Herz ace goes to 1", "", "AH", true, "F1: AH\n"},
        {"the second Herz ace goes to 5", "F1: AH\n", "AH", true, "F1: AH\nF5: AH\n"},
        {"a Kreuz ace goes to 8 when 4 holds cards", "F4: 3C\n", "AC", true, "F4: 3C\nF8: AC\n"},
        {"two equal Pick fives: the six goes to 2", "F2: 5S\nF6: 5S\n", "6S", true,
         "F2: 6S\nF6: 5S\n"},
        {"a Karo 3 fitting only foundation 7 goes there", "F3: 5D\nF7: 2D\n", "3D", true,
         "F3: 5D\nF7: 3D\n"},
        {"a two with both foundations of its suit empty stays", "F1: 4H\n", "2S", false,
         "F1: 4H\n"},
        {"a card of the other colour's foundation does not fit", "F1: 4H\n", "5D", false,
         "F1: 4H\n"},
        {"both foundations full: a third ace fits nowhere", "F2: AS\nF6: 2S\n", "AS", false,
         "F2: AS\nF6: 2S\n"},
        {"a king completes its suit", "F4: QC\n", "KC", true, "F4: KC\n"},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.before);
        EXPECT_EQ(rules::OfferToFoundation(t, CardFromText(c.card)), c.took) << c.name;
        // A refused card must leave the table as it was, so the dump is compared in those cases
        // too.
        EXPECT_EQ(DumpTable(t), c.after) << c.name;
    }
}

TEST(SendToFoundation, MovesTheExposedOrTopCardAndDropsTheSelection) {
    struct Case {
        const char* name;
        const char* before;
        int index;
        bool moved;
        const char* after;
    };
    // The last card written is the top of the waste or the exposed card of a column. Index 100
    // stands for the waste. The dump shows a face-down card as ## whatever its code, so #5D comes
    // back as ##, while the 9C turned up from under the ace appears in brackets as waiting.
    const Case cases[] = {
        {"the waste's ace: the next card below is its top", "Waste: 4C AH\nSelected: Waste\n", 100,
         true, "Waste: 4C\nF1: AH\n"},
        {"the waste's last card", "Waste: AH\nF1: AH\n", 100, true, "F1: AH\nF5: AH\n"},
        {"an empty waste offers nothing", "C1: AS\n", 100, false, "C1: AS\n"},
        {"a column's exposed card; its next face-up card is exposed",
         "C2: 5H\nC3: ## 3H AS\nSelected: C2\n", 2, true, "F2: AS\nC2: 5H\nC3: ## 3H\n"},
        {"a column's last face-up card: its face-down card comes up waiting", "C3: #5D #9C AS\n", 2,
         true, "F2: AS\nC3: ## (9C)\n"},
        {"a two with both foundations empty stays; the selection is dropped all the same",
         "C1: 2H\nSelected: C1\n", 0, false, "C1: 2H\n"},
        {"an empty column offers nothing", "Selected: Waste\nWaste: 4C\n", 5, false, "Waste: 4C\n"},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.before);
        EXPECT_EQ(rules::SendToFoundation(t, c.index), c.moved) << c.name;
        EXPECT_EQ(DumpTable(t), c.after) << c.name;
    }
}

// The four answers cover a waiting card in C1, an ordinary exposed card in C2, the empty column C3
// and the waste.
TEST(DoubleClickActsAsClick, OnAWaitingCardOrAnEmptyColumn) {
    const rules::TableState t = TableFromText("C1: ## (5H)\nC2: 5H\nWaste: 2C\n");
    EXPECT_TRUE(rules::DoubleClickActsAsClick(t, 0));
    EXPECT_FALSE(rules::DoubleClickActsAsClick(t, 1));
    EXPECT_TRUE(rules::DoubleClickActsAsClick(t, 2));
    EXPECT_FALSE(rules::DoubleClickActsAsClick(t, rules::kWasteDoubleClick));
}

// Every suit twice complete on the foundations, a game in its first round.
rules::TableState ClearedTable() {
    // Each king stands for a whole pile of 13, so the eight of them make up all 104 cards. The
    // invariant check in the next test relies on that.
    rules::TableState t =
        TableFromText("F1: KH\nF2: KS\nF3: KD\nF4: KC\nF5: KH\nF6: KS\nF7: KD\nF8: KC\n");
    t.ClockRunning = true;
    t.ElapsedSeconds = 421;
    return t;
}

TEST(TakeWin, OnceWhenTheTableIsCleared) {
    rules::TableState t = ClearedTable();
    EXPECT_TRUE(testrules::CheckInvariants(t, true).empty());
    EXPECT_EQ(rules::CardsRemaining(t), 0);
    EXPECT_TRUE(rules::TakeWin(t));
    EXPECT_TRUE(t.GameWon);
    EXPECT_FALSE(t.ClockRunning);
    EXPECT_EQ(t.ElapsedSeconds, 421);
    // The table is still cleared here, so only the win already recorded can make the second call
    // answer false.
    EXPECT_FALSE(rules::TakeWin(t)) << "a second double-click after the win";
}

TEST(TakeWin, NotWhileACardIsLeftNorBeforeTheFirstDeal) {
    struct Case {
        const char* name;
        const char* extra;
        int remaining;
    };
    // Only the cards off the foundations count as remaining. The waiting 3H counts along with the
    // 2C beneath it, which makes 2.
    const Case cases[] = {
        {"a card in the stock", "Stock: 2C\n", 1},
        {"a card on the waste", "Waste: 2C\n", 1},
        {"a face-down card", "C4: #2C (3H)\n", 2},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.extra);
        // With the clock running, the check below shows that a refused win does not stop it.
        t.ClockRunning = true;
        EXPECT_EQ(rules::CardsRemaining(t), c.remaining) << c.name;
        EXPECT_FALSE(rules::TakeWin(t)) << c.name;
        EXPECT_TRUE(t.ClockRunning) << c.name;
    }
    // No card lies in the stock, on the waste or in a column here either, so bare piles alone must
    // not pass for a win.
    rules::TableState startUp;  // everything 0, DrawCount too
    EXPECT_FALSE(rules::TakeWin(startUp));
    EXPECT_FALSE(startUp.GameWon);
}

}  // namespace
