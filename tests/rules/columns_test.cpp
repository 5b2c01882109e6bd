/*
 * Checks the rules for laying cards on columns and for turning up a bare column, mostly against
 * tables written as text. TableFromText builds a table from each case, one rule call acts on it,
 * and the answer is compared; where the call may change the table, DumpTable's text is compared
 * too. That makes the exact wording of a dump part of the expected result. ClickColumn takes a
 * column's index from 0, while MoveAllowed, TurnUpBareColumn and OpenCount take its number from 1.
 */
#include <gtest/gtest.h>

#include "rules/rules.h"
#include "table_text.h"

namespace {

using rules::ColumnClick;
using table_text::DumpTable;
using table_text::TableFromText;

TEST(MoveFits, OtherColourOneRankBelowAndKingsOnlyOntoEmptyColumns) {
    for (int base = 1; base <= 52; ++base) {
        // An empty column has no card to compare with, so the target is 0 and the third argument
        // alone says that the column is empty.
        EXPECT_EQ(rules::MoveFits(base, 0, true), rules::IsKing(base)) << base;
        for (int target = 1; target <= 52; ++target) {
            // The rule spelled out a second time. Ranks do not wrap around, so a king never fits
            // on an ace.
            const bool fits = rules::Rank(base) + 1 == rules::Rank(target) &&
                              rules::IsRed(base) != rules::IsRed(target);
            EXPECT_EQ(rules::MoveFits(base, target, false), fits) << base << " onto " << target;
        }
    }
    // Card 0 means no card, as with an empty waste, and must not pass for a king.
    EXPECT_FALSE(rules::MoveFits(0, 0, true));
}

// A run is judged by its deepest face-up card, not its exposed one: in 8D 7S onto 8H the 7S would
// fit, but the 8D that has to lie on the 8H does not.
TEST(MoveAllowed, TheWasteOrAWholeRunOntoAnotherColumnByTheRule) {
    struct Case {
        const char* name;
        const char* table;
        // 0 is the waste, 1 and up are column numbers.
        int from;
        int to;
        bool allowed;
    };
    const Case cases[] = {
        {"waste Herz 7 onto Pick 8", "Waste: 2C 7H\nC1: 8S\n", 0, 1, true},
        {"waste Herz 7 onto Karo 8", "Waste: 7H\nC1: 8D\n", 0, 1, false},
        {"an empty waste moves nothing, even onto an empty column", "C1: 8S\n", 0, 2, false},
        {"a run whose deepest card fits", "C1: ## 7H 6S\nC2: 8C\n", 1, 2, true},
        {"a run whose exposed card would fit but not its deepest", "C1: 8D 7S\nC2: 8H\n", 1, 2,
         false},
        {"a king's run onto an empty column", "C1: ## KC QD\n", 1, 3, true},
        {"a column onto itself", "C1: KC QD\n", 1, 1, false},
        {"a column without its run", "C1: ##\nC2: 8C\n", 1, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::MoveAllowed(TableFromText(c.table), c.from, c.to), c.allowed) << c.name;
    }
}

// A move from the selection is tried first. If it is refused, a waiting card turns face up and the
// selection stays; otherwise the clicked column becomes the selection, unless it is empty. A
// completed move clears the selection.
TEST(ClickColumn, MovesSelectsTurnsOrDoesNothing) {
    struct Case {
        const char* name;
        const char* before;
        // Counted from 0, so index 4 clicks C5.
        int index;
        ColumnClick result;
        // A dump shows face-down cards as ## even where the input names them, puts a waiting card
        // in parentheses and leaves out empty piles. So #5H #9D under a run that moves away
        // becomes ## (9D).
        const char* after;
    };
    const Case cases[] = {
        {"Herz 7 from the waste onto Pick 8", "Waste: 2C 7H\nC1: 8S\nSelected: Waste\n", 0,
         ColumnClick::Moved, "Waste: 2C\nC1: 8S 7H\n"},
        {"Herz 7 from the waste onto Kreuz 8", "Waste: 7H\nC3: 8C\nSelected: Waste\n", 2,
         ColumnClick::Moved, "C3: 8C 7H\n"},
        {"Herz 7 onto Karo 8 is refused and Karo 8 is selected instead",
         "Waste: 7H\nC1: 8D\nSelected: Waste\n", 0, ColumnClick::Selected,
         "Waste: 7H\nC1: 8D\nSelected: C1\n"},
        {"a Kreuz king run onto an empty column leaves a waiting card behind",
         "C1: #5H #9D KC QD JS\nSelected: C1\n", 1, ColumnClick::Moved,
         "C1: ## (9D)\nC2: KC QD JS\n"},
        {"a run without a king onto an empty column stays selected", "C1: ## QD JS\nSelected: C1\n",
         1, ColumnClick::Nothing, "C1: ## QD JS\nSelected: C1\n"},
        {"a two onto an ace is refused", "C1: 2S\nC2: AH\nSelected: C1\n", 1, ColumnClick::Selected,
         "C1: 2S\nC2: AH\nSelected: C2\n"},
        {"a king onto an ace is refused", "C1: KD\nC2: AH\nSelected: C1\n", 1,
         ColumnClick::Selected, "C1: KD\nC2: AH\nSelected: C2\n"},
        {"a run down to an ace moves whole; only its deepest card must fit",
         "C1: 3S 2H AS\nC2: 4H\nSelected: C1\n", 1, ColumnClick::Moved, "C2: 4H 3S 2H AS\n"},
        {"a move onto a waiting card leaves the new exposed card waiting",
         "Waste: 7H\nC1: ## (8S)\nSelected: Waste\n", 0, ColumnClick::Moved, "C1: ## 8S (7H)\n"},
        {"a run's source turns up its next face-down card",
         "C2: #4D #6C 9H 8S\nC5: TC\nSelected: C2\n", 4, ColumnClick::Moved,
         "C2: ## (6C)\nC5: TC 9H 8S\n"},
        {"a selected but empty waste moves nothing; the column is selected",
         "C1: KS\nC2: QH\nSelected: Waste\n", 0, ColumnClick::Selected,
         "C1: KS\nC2: QH\nSelected: C1\n"},
        {"a selected but empty waste moves nothing onto an empty column",
         "C1: KS\nSelected: Waste\n", 1, ColumnClick::Nothing, "C1: KS\nSelected: Waste\n"},
        {"a waiting card with no move onto it turns face up; the selection stays",
         "C1: 5S\nC2: ## (9C)\nSelected: C1\n", 1, ColumnClick::TurnedFaceUp,
         "C1: 5S\nC2: ## 9C\nSelected: C1\n"},
        {"the selected column clicked again is deselected", "C1: 5S\nSelected: C1\n", 0,
         ColumnClick::Deselected, "C1: 5S\n"},
        {"a click with nothing selected selects the column", "C1: 5S\nC3: ## 8D\n", 2,
         ColumnClick::Selected, "C1: 5S\nC3: ## 8D\nSelected: C3\n"},
        {"an empty column with nothing selected: nothing", "C1: 5S\n", 4, ColumnClick::Nothing,
         "C1: 5S\n"},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.before);
        EXPECT_EQ(rules::ClickColumn(t, c.index), c.result) << c.name;
        EXPECT_EQ(DumpTable(t), c.after) << c.name;
    }
}

// The longest run there can be: twelve cards from king to two, plus the ace.
TEST(ClickColumn, AKingToAceRunFillsAllThirteenRows) {
    rules::TableState t = TableFromText(
        "C1: KC QH JS TH 9S 8H 7S 6H 5S 4H 3S 2H\n"
        "C2: #4D AS\n"
        "Selected: C2\n");
    EXPECT_EQ(rules::ClickColumn(t, 0), ColumnClick::Moved);
    EXPECT_EQ(t.OpenCount(1), 13);
    EXPECT_EQ(DumpTable(t), "C1: KC QH JS TH 9S 8H 7S 6H 5S 4H 3S 2H AS\nC2: (4D)\n");
}

// The turned card leaves the face-down count and lies waiting, so four face-down cards become
// three and (9C).
TEST(TurnUpBareColumn, OnlyAColumnWithFaceDownButNoFaceUpCards) {
    struct Case {
        const char* name;
        const char* before;
        bool turned;
        const char* after;
    };
    const Case cases[] = {
        {"four face-down cards: the fourth comes up waiting", "C6: #2H #3H #4H #9C\n", true,
         "C6: ## ## ## (9C)\n"},
        {"no card at all", "", false, ""},
        {"a face-up card already", "C6: ## 9C\n", false, "C6: ## 9C\n"},
    };
    for (const Case& c : cases) {
        rules::TableState t = TableFromText(c.before);
        // The column is fixed at 6, so the cases lay their cards in C6.
        EXPECT_EQ(rules::TurnUpBareColumn(t, 6), c.turned) << c.name;
        EXPECT_EQ(DumpTable(t), c.after) << c.name;
    }
}

}  // namespace
