/*
 * Proves that the fixed deal and its recorded steps form a complete won game. The draws must be a
 * permutation of 1 to 104, and the steps are then played in order with the invariants checked
 * after each.
 */
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "player.h"
#include "rules/rules.h"
#include "invariants.h"

namespace {

TEST(WinnableDeal, DrawsNeedNoRedraw) {
    // The window tests feed these draws one value each; a repeated draw would
    // make the shuffle ask for more values than there are.
    std::array<int, 104> sorted = winnable_deal::kDraws;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 104; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
}

TEST(WinnableDeal, TheStepsWinTheDealWithTheLastStep) {
    rules::TableState t;
    player::DrawSequence random{winnable_deal::kDraws.data()};
    rules::DealNewGame(t, std::ref(random));
    rules::StartClock(t);
    ASSERT_EQ(random.next, 104);

    for (std::size_t i = 0; i < winnable_deal::kSteps.size(); ++i) {
        // Kept so the check can compare neighbouring states, such as face-down counts that must
        // not rise.
        const rules::TableState before = t;
        const bool won = player::Apply(t, winnable_deal::kSteps[i]);
        const auto broken = testrules::CheckInvariants(t, true, &before);
        ASSERT_TRUE(broken.empty()) << "step " << i << ": " << broken.front();
        // The win must come with the last step, not earlier.
        ASSERT_EQ(won, i + 1 == winnable_deal::kSteps.size()) << "step " << i;
    }
    EXPECT_TRUE(t.GameWon);
    EXPECT_FALSE(t.ClockRunning);
    for (int f = 1; f <= rules::kFoundations; ++f) EXPECT_EQ(t.FoundationCount(f), 13) << f;
}

}  // namespace
