// The place a winning time earns, and what the list looks like after its entry.

#include "besttimes/best_time_rank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/table_state.h"
#include "invariants.h"

namespace besttimes {
namespace {

// A table whose list holds `times` from place 1 on, named P1, P2, ...; the
// other places are empty.
rules::TableState ListOf(const std::vector<std::int32_t>& times) {
    rules::TableState table;
    // Zero seconds marks an empty place, and its name and date are a single space rather than an
    // empty string. The comparisons below rely on both.
    table.BestSeconds.Fill(0);
    table.BestName.Fill(" ");
    table.BestDate.Fill(" ");
    for (std::size_t i = 0; i < times.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        table.BestSeconds(k) = times[i];
        table.BestName(k) = "P" + std::to_string(k);
        // Each place gets a date of its own, so after an entry a date still tells which place it
        // came from.
        table.BestDate(k) = "D" + std::to_string(k);
    }
    return table;
}

// A full list in even steps: Thirty(10, 1) runs from 10 to 39, while step 0 makes all thirty times
// equal. The step must not be negative, or the list would be out of order.
std::vector<std::int32_t> Thirty(std::int32_t first, std::int32_t step) {
    std::vector<std::int32_t> times;
    for (int i = 0; i < rules::kPlaces; ++i) times.push_back(first + i * step);
    return times;
}

TEST(BestTimeRank, FindRank) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> times;
        std::int32_t seconds;
        // Ranks run from 1 to 31, where 31 means the time earns no place. In Thirty(10, 1), place
        // 29 holds 10 + 28 = 38 and place 30 holds 39, so another 38 gets rank 30.
        int rank;
    };
    const std::vector<Case> cases = {
        {"empty list", {}, 500, 1},
        {"faster than all", {100, 200, 300}, 99, 1},
        {"equal to place 5 comes after it", {10, 20, 30, 40, 50, 60}, 50, 6},
        {"equal to several comes after all of them", {10, 50, 50, 50, 90}, 50, 5},
        {"slower than all filled places takes the first empty one", {10, 20, 30}, 31, 4},
        {"30 times all faster or equal", Thirty(100, 0), 100, 31},
        {"30 times all faster", Thirty(10, 1), 1000, 31},
        {"equal to place 29, faster than place 30", Thirty(10, 1), 38, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindRank(ListOf(c.times), c.seconds), c.rank) << c.name;
    }
}

TEST(BestTimeRank, InsertMovesLaterPlacesDownAndDropsPlace30) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> times;
        int rank;
        // The list's times and names after the entry, place 1 first.
        std::vector<std::int32_t> timesAfter;
        std::vector<std::string> namesAfter;
    };
    std::vector<std::int32_t> thirty = Thirty(10, 10);
    std::vector<std::int32_t> thirtyWithLast = thirty;
    // Place 29 holds 290 and place 30 held 300, so 295 keeps the list in order when it replaces
    // only the last one.
    thirtyWithLast.back() = 295;
    std::vector<std::string> thirtyNames;
    for (int k = 1; k <= 30; ++k) thirtyNames.push_back("P" + std::to_string(k));
    std::vector<std::string> lastReplaced = thirtyNames;
    lastReplaced.back() = "Neu";
    std::vector<std::int32_t> firstInserted = {5};
    std::vector<std::string> firstNames = {"Neu"};
    // The loop stops at 29 because the new 5 takes one of the thirty places: 10 to 290 move down
    // and 300 drops out.
    for (int k = 1; k <= 29; ++k) {
        firstInserted.push_back(thirty[k - 1]);
        firstNames.push_back("P" + std::to_string(k));
    }
    const std::vector<Case> cases = {
        {"into an empty list", {}, 1, {5}, {"Neu"}},
        {"after an equal place 5",
         {10, 20, 30, 40, 50, 60, 70},
         6,
         {10, 20, 30, 40, 50, 50, 60, 70},
         {"P1", "P2", "P3", "P4", "P5", "Neu", "P6", "P7"}},
        {"rank 1 of a full list drops the old place 30", thirty, 1, firstInserted, firstNames},
        {"rank 30 replaces only place 30", thirty, 30, thirtyWithLast, lastReplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules::TableState table = ListOf(c.times);
        // The time to enter is taken from the expected list at the given rank, so each case states
        // it only once. For rank 6 after an equal place 5 that is timesAfter[5] = 50.
        const std::int32_t seconds = c.timesAfter[static_cast<std::size_t>(c.rank - 1)];
        InsertBestTime(table, c.rank, seconds, "Neu", "Heute");
        // The entry changes the table in place, so the old list is built again to have its dates
        // for comparison.
        const rules::TableState before = ListOf(c.times);
        for (int k = 1; k <= rules::kPlaces; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            // Places past the expected ones must still be empty, which catches an entry that
            // spills further down.
            const bool filled = i < c.timesAfter.size();
            EXPECT_EQ(table.BestSeconds(k), filled ? c.timesAfter[i] : 0) << "place " << k;
            // With equal times only the names show the order: P5 must stay on place 5 and "Neu"
            // come on place 6, though both have 50 seconds.
            EXPECT_EQ(table.BestName(k), filled ? c.namesAfter[i] : " ") << "place " << k;
        }
        EXPECT_EQ(table.BestDate(c.rank), "Heute");
        // Each place moved down keeps its own date with its time and name.
        if (c.rank<rules::kPlaces&& static_cast<int>(c.times.size())> c.rank) {
            // With rank 6 in a list of seven, D6 must now stand on place 7 beside P6.
            EXPECT_EQ(table.BestDate(c.rank + 1), before.BestDate(c.rank));
        }
        // The check returns its complaints as strings, so an empty vector means the table still
        // keeps the rules.
        EXPECT_EQ(testrules::CheckInvariants(table, false), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace besttimes
