/*
 * Checks how clicks on the stock and the waste, and the removal of a played card, change the
 * table. In the case tables TableFromText builds the starting table from text, one rules call
 * changes it, and DumpTable turns the outcome back into text, so a single string comparison also
 * catches a change in a pile the case is not about. Results returned by the click functions are
 * compared as well. Piles read from bottom to top, and a text without a Draw line stands for the
 * first round, with three cards a turn.
 */
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "table_text.h"

namespace {

using rules::StockEvent;
using rules::StockTurn;
using table_text::DumpTable;
using table_text::TableFromText;

TEST(Stock, ClicksTurnUpTurnOverOrCannotTurn) {
    struct Case {
        const char* name;
        const char* before;
        // Expected event, then two flags: in these cases the first is true when the turn takes the
        // last stock card, the second when turning the waste over drops its selection.
        StockTurn turn;
        const char* after;
    };
    // DrawCount also tells the round: 3, 2 and 1 are rounds 1, 2 and 3, and each turn-over lowers
    // it by one. That is why round 3 has no further turn-over.
    const Case cases[] = {
        {"two cards left in round 1: both up, the second on top, stock empty",
         "Stock: 4H 9S\nWaste: 2C\n",
         {StockEvent::TurnedUp, true, false},
         "Waste: 2C 9S 4H\n"},
        {"more than DrawCount left: DrawCount cards, top of the stock first",
         "Stock: 5D 4H 9S 3C\nDraw: 2\n",
         {StockEvent::TurnedUp, false, false},
         "Stock: 5D 4H\nWaste: 3C 9S\nDraw: 2\n"},
        {"exactly DrawCount left: the stock is emptied at once",
         "Stock: 5D 4H 9S\n",
         {StockEvent::TurnedUp, true, false},
         "Waste: 9S 4H 5D\n"},
        {"the turn-over lays the first card turned up on top of the new stock",
         "Waste: 9S 4H 5D\n",
         {StockEvent::TurnedOver, false, false},
         "Stock: 5D 4H 9S\nDraw: 2\n"},
        {"empty stock and empty waste in round 1 go to round 2",
         "",
         {StockEvent::TurnedOver, false, false},
         "Draw: 2\n"},
        {"round 2 turned over goes to round 3",
         "Waste: AH\nDraw: 2\n",
         {StockEvent::TurnedOver, false, false},
         "Stock: AH\nDraw: 1\n"},
        {"round 3 with an empty stock cannot turn and stays in round 3",
         "Waste: 9S 4H\nDraw: 1\nC2: KC\n",
         {StockEvent::CannotTurn, false, false},
         "Waste: 9S 4H\nDraw: 1\nC2: KC\n"},
        {"before the first deal nothing happens",
         "Draw: 0\n",
         {StockEvent::Nothing, false, false},
         "Draw: 0\n"},
        {"a selected waste turned over loses its selection",
         "Waste: 9S 4H\nSelected: Waste\n",
         {StockEvent::TurnedOver, false, true},
         "Stock: 4H 9S\nDraw: 2\n"},
        {"a selected waste keeps it while cards are laid on it",
         "Stock: 5D 4H 9S 3C\nWaste: 2C\nSelected: Waste\n",
         {StockEvent::TurnedUp, false, false},
         "Stock: 5D\nWaste: 2C 3C 9S 4H\nSelected: Waste\n"},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.before);
        EXPECT_EQ(rules::TurnStock(t), c.turn) << c.name;
        EXPECT_EQ(DumpTable(t), c.after) << c.name;
    }
}

// With five cards and three a turn, the first call turns up 3C 9S 4H and the second the remaining
// 5D 6C, so the third call finds the stock empty and turns the waste over.
TEST(Stock, NextRoundTurnsUpTheCardsInTheSameOrder) {
    rules::TableState t = TableFromText("Stock: 6C 5D 4H 9S 3C\n");
    rules::TurnStock(t);
    rules::TurnStock(t);
    ASSERT_EQ(DumpTable(t), "Waste: 3C 9S 4H 5D 6C\n");
    rules::TurnStock(t);  // turned over
    t.DrawCount = 1;      // one card at a time shows the order
    std::string order;
    // Ends because each turn takes one card from the stock; the card just turned is the top of the
    // waste, at index WasteCount.
    while (t.DeckCount > 0) {
        rules::TurnStock(t);
        order += table_text::CardText(t.WastePile(t.WasteCount)) + " ";
    }
    EXPECT_EQ(order, "3C 9S 4H 5D 6C ");
}

TEST(Waste, ClickSelectsTheTopCardOrDeselects) {
    struct Case {
        const char* name;
        const char* before;
        rules::WasteClick result;
        const char* after;
    };
    const Case cases[] = {
        {"empty and not selected: nothing", "C1: 5H\n", rules::WasteClick::Nothing, "C1: 5H\n"},
        {"holding cards: selected, the column's selection dropped",
         "Waste: 2C\nC1: 5H\nSelected: C1\n", rules::WasteClick::Selected,
         "Waste: 2C\nC1: 5H\nSelected: Waste\n"},
        {"selected: deselected though it holds cards", "Waste: 2C 3D\nSelected: Waste\n",
         rules::WasteClick::Deselected, "Waste: 2C 3D\n"},
        {"before the first deal: nothing, as the stock", "Draw: 0\n", rules::WasteClick::NoGameYet,
         "Draw: 0\n"},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.before);
        EXPECT_EQ(rules::ClickWaste(t), c.result) << c.name;
        EXPECT_EQ(DumpTable(t), c.after) << c.name;
    }
}

// Face-down cards get codes such as #9C here because a bare ## holds no card: the dump could not
// show which one came up.
TEST(RemoveSourceCard, TakesTheExposedOrTopCardAway) {
    struct Case {
        const char* name;
        const char* before;
        // A column by its number, or the waste as 100 or 101; both waste numbers take its top
        // card.
        int source;
        const char* after;
    };
    const Case cases[] = {
        {"last face-up card over three face-down: the third comes up waiting",
         "C4: #2H #3H #9C 5D\n", 4, "C4: ## ## (9C)\n"},
        {"a run: the next face-up card is exposed", "C4: ## 9C 8H 7S\n", 4, "C4: ## 9C 8H\n"},
        {"the only card of a column: the column is empty", "C4: 5D\nC5: 6S\n", 4, "C5: 6S\n"},
        {"an empty column: nothing", "C5: 6S\n", 4, "C5: 6S\n"},
        {"the waste as 101: its next card is on top", "Waste: 2C 3D\n", 101, "Waste: 2C\n"},
        {"the waste's last card", "Waste: 3D\n", 100, ""},
        {"an empty waste: nothing", "C5: 6S\n", 101, "C5: 6S\n"},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.before);
        rules::RemoveSourceCard(t, c.source);
        EXPECT_EQ(DumpTable(t), c.after) << c.name;
    }
}

}  // namespace
