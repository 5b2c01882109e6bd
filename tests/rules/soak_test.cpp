// Random play through the rule procedures: after every event the table keeps
// its invariants and each procedure's answer matches what it did to the table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "player.h"
#include "rules/rules.h"
#include "table_text.h"
#include "invariants.h"

namespace {

using rules::TableState;

long SoakEvents() {
    const char* text = std::getenv("DOPPEL_SOAK_EVENTS");
    return text != nullptr ? std::atol(text) : 1000000;
}

bool NothingSelected(const TableState& t) {
    for (int i = 0; i <= rules::kColumns; ++i) {
        if (t.Selected(i)) return false;
    }
    return true;
}

TEST(Soak, RandomPlayKeepsTheTableWhole) {
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto random = [&] { return unit(gen); };
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };

    TableState t;
    bool dealt = false;
    // Random clicks use up the three rounds long before a game is won, so one
    // game in three is played by the greedy player with random events between.
    bool focused = false;
    long deals = 0;
    long wins = 0;
    const long events = SoakEvents();
    for (long e = 0; e < events; ++e) {
        const TableState before = t;
        const int roll = pick(1000);
        const char* what = "";
        bool newGame = false;
        if (roll < 1) {
            what = "new game";
            rules::DealNewGame(t, random);
            rules::StartClock(t);
            rules::CountNewGame(t);
            dealt = newGame = true;
            focused = pick(3) == 0;
            ++deals;
        } else if (focused && roll < 900) {
            what = "greedy move";
            for (const player::Step step : player::NextGreedyMove(t)) {
                if (player::Apply(t, step)) ++wins;
            }
        } else if (roll < 120) {
            what = "stock click";
            const rules::StockTurn turn = rules::TurnStock(t);
            if (turn.wasteDeselected) {
                ASSERT_TRUE(before.Selected(rules::kWaste) && !t.Selected(rules::kWaste)) << e;
            }
            if (turn.event == rules::StockEvent::TurnedUp) {
                ASSERT_EQ(turn.stockEmptied, t.DeckCount == 0) << e;
            }
        } else if (roll < 200) {
            what = "waste click";
            const rules::WasteClick click = rules::ClickWaste(t);
            if (click == rules::WasteClick::Selected) {
                ASSERT_TRUE(t.Selected(rules::kWaste)) << e;
            }
            if (click == rules::WasteClick::Deselected) {
                ASSERT_TRUE(NothingSelected(t)) << e;
            }
        } else if (roll < 520) {
            const int index = pick(10);
            what = "column click";
            const rules::ColumnClick click = rules::ClickColumn(t, index);
            if (click == rules::ColumnClick::Moved || click == rules::ColumnClick::Deselected) {
                ASSERT_TRUE(NothingSelected(t)) << e << " " << what;
            }
            if (click == rules::ColumnClick::Selected) {
                ASSERT_TRUE(t.Selected(index + 1)) << e;
            }
            if (click == rules::ColumnClick::Nothing) {
                ASSERT_TRUE(t == before) << e << " " << what;
            }
        } else if (roll < 640) {
            const bool waste = pick(4) == 0;
            const player::Step step =
                waste ? player::Step{player::Action::DoubleClickWaste, 0}
                      : player::Step{player::Action::DoubleClickColumn, pick(10)};
            what = waste ? "double-click on the waste" : "double-click on a column";
            if (player::Apply(t, step)) ++wins;
        } else if (roll < 930) {
            // Steps a player who looks at the table would take, so that games get
            // far enough to fill foundations and be won.
            what = "greedy move";
            for (const player::Step step : player::NextGreedyMove(t)) {
                if (player::Apply(t, step)) ++wins;
            }
        } else if (roll < 960) {
            const int column = pick(10) + 1;
            what = "settling a bare column";
            ASSERT_EQ(rules::TurnUpBareColumn(t, column), !(t == before)) << e;
        } else {
            what = "tick";
            ASSERT_EQ(rules::TickClock(t), before.ClockRunning) << e;
        }

        if (!dealt) {
            // Before the first deal nothing on the table reacts.
            ASSERT_TRUE(t == before) << e << " " << what;
        }
        if (t.Selected(rules::kWaste)) {
            ASSERT_GE(t.WasteCount, 1) << "a selected waste without a card after " << what;
        }
        const auto broken = testrules::CheckInvariants(t, dealt, newGame ? nullptr : &before);
        ASSERT_TRUE(broken.empty())
            << "event " << e << ", " << what << ": " << broken.front() << "\n"
            << table_text::DumpTable(t);
    }
    // The soak must reach the states it is meant to shake.
    if (events >= 1000000) {
        EXPECT_GT(deals, 100);
        EXPECT_GT(wins, 0);
    }
    RecordProperty("deals", std::to_string(deals));
    RecordProperty("wins", std::to_string(wins));
}

}  // namespace
