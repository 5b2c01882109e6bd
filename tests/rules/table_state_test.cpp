// Card arithmetic and the invariant check of the table state.
#include <gtest/gtest.h>

#include "player.h"
#include "rules/deal.h"
#include "rules/table_state.h"
#include "invariants.h"

namespace {

using rules::TableState;

// A code is 13 times the suit block plus the rank, so 40 is 3 * 13 + 1, the ace of block 3. The
// cases sit at both ends of each block, where an error of one would change the suit.
TEST(CardCodes, SuitRankColourKingAce) {
    struct Case {
        int code;
        int suit, rank;
        bool red, black, king, ace;
    };
    const Case cases[] = {
        {0, -1, -1, false, false, false, false},  // no card
        {1, 0, 1, true, false, false, true},      // Herz ace
        {13, 0, 13, true, false, true, false},    // Herz king
        {14, 1, 1, false, true, false, true},     // Pick ace: the suit block changes
        {26, 1, 13, false, true, true, false},    // Pick king
        {27, 2, 1, true, false, false, true},     // Karo ace
        {39, 2, 13, true, false, true, false},    // Karo king
        {40, 3, 1, false, true, false, true},     // Kreuz ace
        {52, 3, 13, false, true, true, false},    // Kreuz king
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(rules::IsCard(c.code), c.code != 0);
        // Code 0 has no suit or rank, so its -1 entries are not compared; the colour, king and ace
        // questions must still answer false for it.
        if (rules::IsCard(c.code)) {
            EXPECT_EQ(rules::SuitBlock(c.code), c.suit);
            EXPECT_EQ(rules::Rank(c.code), c.rank);
            EXPECT_EQ(rules::CodeOf(c.suit, c.rank), c.code);
        }
        EXPECT_EQ(rules::IsRed(c.code), c.red);
        EXPECT_EQ(rules::IsBlack(c.code), c.black);
        EXPECT_EQ(rules::IsKing(c.code), c.king);
        EXPECT_EQ(rules::IsAce(c.code), c.ace);
    }
    // Rank(13) must be 13 and not 0, the value a plain remainder by 13 would give.
    static_assert(rules::SuitBlock(14) == 1 && rules::Rank(13) == 13, "usable at compile time");
}

// A fixed deal, the same on every run. The draws are 1 to 104 without a repeat, since a repeated
// draw makes the shuffle ask for more values. DrawSequence gets only a pointer, so the vector has
// to outlive the deal.
TableState Dealt() {
    TableState t;
    std::vector<int> draws(104);
    for (int i = 0; i < 104; ++i) draws[static_cast<std::size_t>(i)] = i + 1;
    rules::DealNewGame(t, player::DrawSequence{draws.data()});
    return t;
}

// True if any report contains the text. One break can upset several rules at once, so the tests
// ask for the expected report among the others instead of an exact list.
bool Reports(const std::vector<std::string>& found, const std::string& what) {
    for (const std::string& line : found) {
        if (line.find(what) != std::string::npos) return true;
    }
    return false;
}

// The flag passed to CheckInvariants says whether a game has been dealt. Each case then breaks the
// sound deal in one way and names part of the report it must cause.
TEST(Invariants, HoldRightAfterADealAndEachKindOfBreakIsReported) {
    const TableState dealt = Dealt();
    EXPECT_TRUE(testrules::CheckInvariants(dealt, true).empty());

    struct Case {
        const char* name;
        void (*breakIt)(TableState&);
        const char* reported;
    };
    const Case cases[] = {
        {"a card lost", [](TableState& t) { --t.DeckCount; }, "occurs 1 times"},
        {"a card twice too often", [](TableState& t) { t.Deck(1) = t.Deck(2); }, "occurs"},
        {"a face-down count out of bounds", [](TableState& t) { t.HiddenCount(1) = 10; },
         "face-down count out of bounds"},
        {"a face-up count out of bounds", [](TableState& t) { t.OpenCount(2) = 14; },
         "face-up count out of bounds"},
        {"a foundation count out of bounds", [](TableState& t) { t.FoundationCount(3) = 14; },
         "foundation count out of bounds"},
        {"too many cards in stock and waste",
         [](TableState& t) {
             // One waste card and 49 stock cards make 50, one over the limit. The waste card is
             // taken from column 10, which is emptied for it.
             t.WasteCount = 1;
             t.WastePile(1) = t.OpenCards(10, 1);
             t.OpenCount(10) = 0;
             t.HiddenCount(9) = 0;
             t.DeckCount = 49;
         },
         "more than 49"},
        {"a broken face-up run",
         [](TableState& t) {
             // The same card in rows 1 and 2 cannot form a descending run.
             t.OpenCount(10) = 2;
             t.OpenCards(10, 2) = t.OpenCards(10, 1);
         },
         "run broken"},
        {"face-down cards left bare", [](TableState& t) { t.OpenCount(1) = 0; },
         "without a face-up card"},
        {"a foundation out of order",
         [](TableState& t) {
             // Foundation 1 begins with the Herz ace, code 1; code 2 in the first place is the
             // Herz two.
             t.FoundationCount(1) = 1;
             t.FoundationCards(1, 1) = 2;
         },
         "foundation out of order"},
        {"two piles selected",
         [](TableState& t) {
             t.Selected(0) = true;
             t.Selected(4) = true;
         },
         "2 piles selected"},
        {"a best time after an empty place", [](TableState& t) { t.BestSeconds(3) = 50; },
         "filled after an empty place"},
        {"best times out of order",
         [](TableState& t) {
             t.BestSeconds(1) = 90;
             t.BestSeconds(2) = 80;
         },
         "faster than place 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that breaks do not add up.
        TableState t = dealt;
        c.breakIt(t);
        const std::vector<std::string> found = testrules::CheckInvariants(t, true);
        EXPECT_TRUE(Reports(found, c.reported)) << (found.empty() ? "nothing reported" : found[0]);
    }

    // A face-down count that rose within a game.
    TableState later = dealt;
    // A single state cannot show this break; it takes the earlier table, passed as the third
    // argument. The exposed card is copied below itself to give the new face-down place a real
    // code.
    ++later.HiddenCount(10);
    later.HiddenCards(10, 1) = later.OpenCards(10, 1);
    later.OpenCount(10) = 1;
    EXPECT_TRUE(Reports(testrules::CheckInvariants(later, true, &dealt), "face-down count rose"));

    // Before the first deal only the best-time list is checked.
    TableState empty;
    EXPECT_TRUE(testrules::CheckInvariants(empty, false).empty());
    // Place 2 filled while place 1 is empty breaks the list even without a game.
    empty.BestSeconds(2) = 5;
    EXPECT_FALSE(testrules::CheckInvariants(empty, false).empty());
}

}  // namespace
