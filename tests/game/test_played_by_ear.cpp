// The table played by ear, through real key events and a screen reader that
// hears the status bar's words: the keys that act from anywhere (S, O, Alt
// with a digit, Esc, W), a word for every key that changes nothing, and the
// winnable deal won by these keys, counted against the mouse's inputs.
#include <cstdio>
#include <map>
#include <utility>

#include "display/place_texts.h"
#include "game_window.h"
#include "shell/form2.h"
#include "shell/form_highscore.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;
using Place = shell::KeyboardCursor::Place;

const std::vector<int> kDraws(winnable_deal::kDraws.begin(), winnable_deal::kDraws.end());

#define AE "\xC3\xA4"

// What a screen reader would have said, in order.
class Listener {
  public:
    Listener() {
        tk::testing::SetScreenReader([this](const std::string& words) { said.push_back(words); });
    }
    ~Listener() { tk::testing::SetScreenReader(nullptr); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // What was said since the last call.
    std::vector<std::string> Since() {
        std::vector<std::string> out(said.begin() + static_cast<std::ptrdiff_t>(read_), said.end());
        read_ = said.size();
        return out;
    }
    std::vector<std::string> said;

  private:
    std::size_t read_ = 0;
};

Qt::Key DigitKey(int column) { return static_cast<Qt::Key>(Qt::Key_0 + column % 10); }

TEST(PlayedByEar, KeysThatActFromAnywhere) {
    Listener ear;
    GameWindow w;
    w.Deal(kDraws);
    rules::TableState& t = w.t();
    ear.Since();
    const shell::KeyboardCursor& cursor = w.m().keys.cursor;

    // S turns the stock wherever the cursor stands, and the cursor stays.
    w.Key(Qt::Key_4);
    ear.Since();
    w.Key(Qt::Key_S);
    EXPECT_EQ(t.DeckCount, 46);
    EXPECT_EQ(t.WasteCount, 3);
    EXPECT_EQ(cursor.At(), Place::Column);
    EXPECT_EQ(cursor.Column(), 4);
    std::vector<std::string> said = ear.Since();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("aufgedeckt: ", 0), 0u) << said[0];

    // O goes to the waste.
    w.Key(Qt::Key_O);
    EXPECT_EQ(cursor.At(), Place::Waste);

    // A digit again on its own column says the place, as does Up on the top row.
    w.Key(Qt::Key_4);
    ear.Since();
    w.Key(Qt::Key_4);
    EXPECT_EQ(ear.Since(), std::vector<std::string>{"Reihe 4: " + display::ColumnText(t, 4)});
    w.Key(Qt::Key_Up);
    ear.Since();
    w.Key(Qt::Key_Up);
    EXPECT_EQ(ear.Since(), std::vector<std::string>{"Ablagestapel 4: leer"});
    // K and D on a foundation say that it takes no click.
    w.Key(Qt::Key_K);
    w.Key(Qt::Key_D);
    EXPECT_EQ(ear.Since(),
              (std::vector<std::string>{"Ablagestapel 4: leer; nimmt keinen Klick an",
                                        "Ablagestapel 4: leer; nimmt keinen Klick an"}));

    // Esc drops a selection, and says so; with nothing selected it says that.
    w.Key(Qt::Key_7);
    w.Key(Qt::Key_K);
    ASSERT_TRUE(t.Selected(7));
    ear.Since();
    w.Key(Qt::Key_Escape);
    EXPECT_FALSE(t.Selected(7));
    EXPECT_FALSE(w.m().zeiger.Visible());
    EXPECT_EQ(ear.Since(), std::vector<std::string>{"Auswahl aufgehoben: Reihe 7"});
    w.Key(Qt::Key_Escape);
    EXPECT_EQ(ear.Since(), std::vector<std::string>{"nichts ausgew" AE "hlt"});

    // W says the last words again.
    w.Key(Qt::Key_W);
    EXPECT_EQ(ear.Since(), std::vector<std::string>{"nichts ausgew" AE "hlt"});

    // A mouse click puts the frame away; K shows it again where it stood,
    // and the place the reader had all along is said.
    w.Click(w.m().Source_Hide);
    ASSERT_FALSE(cursor.Shown());
    ear.Since();
    w.Key(Qt::Key_K);
    EXPECT_TRUE(cursor.Shown());
    EXPECT_EQ(ear.Since(), std::vector<std::string>{"Reihe 7: " + display::ColumnText(t, 7)});
}

// Alt with a digit lays the run where the cursor stands onto that column, as
// the mouse's two clicks do: from the same table the same table comes out.
TEST(PlayedByEar, AltWithADigitLaysTheRunAsTwoClicksDo) {
    // The first moves of the winnable deal: column 5's card onto column 6
    // after the first ace and the waiting card (as the steps play them).
    GameWindow keys;
    keys.Deal(kDraws);
    GameWindow mouse;
    mouse.Deal(kDraws);
    for (int i = 0; i < 2; ++i) {
        keys.Play(winnable_deal::kSteps[static_cast<std::size_t>(i)]);
        mouse.Play(winnable_deal::kSteps[static_cast<std::size_t>(i)]);
    }
    ASSERT_EQ(winnable_deal::kSteps[2].index, 4);
    ASSERT_EQ(winnable_deal::kSteps[3].index, 5);
    mouse.Play(winnable_deal::kSteps[2]);
    mouse.Play(winnable_deal::kSteps[3]);

    Listener ear;
    keys.Key(Qt::Key_5);
    ear.Since();
    keys.Key(Qt::Key_6, Qt::AltModifier);
    EXPECT_TRUE(keys.t() == mouse.t());
    EXPECT_EQ(gamewindow::Snapshot(keys.m()), gamewindow::Snapshot(mouse.m()));
    const std::vector<std::string> said = ear.Since();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(" auf "), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("in Reihe 6; Reihe 5: eine wartende Karte"), std::string::npos)
        << said[0];
    EXPECT_EQ(keys.m().keys.cursor.Column(), 5) << "the cursor stays on the run's column";

    // Onto its own column, or from the stock, nothing moves and the player
    // hears why.
    keys.Key(Qt::Key_K);  // the waiting card of column 5
    keys.Key(Qt::Key_S);
    keys.Key(Qt::Key_O);
    keys.Key(Qt::Key_K);
    ASSERT_TRUE(keys.t().Selected(rules::kWaste));
    keys.Key(Qt::Key_3);
    keys.Key(Qt::Key_3, Qt::AltModifier);
    EXPECT_TRUE(keys.t().Selected(rules::kWaste));
    EXPECT_EQ(ear.Since().back(), display::kLaidOnItself);
    keys.Key(Qt::Key_9);
    keys.Key(Qt::Key_Up);
    const rules::TableState before = keys.t();
    keys.Key(Qt::Key_3, Qt::AltModifier);
    EXPECT_TRUE(keys.t() == before);
    EXPECT_EQ(ear.Since().back(), display::kNothingToLay);
}

// "Kurze Ansagen" from the context menu: the stock turn without the rest.
TEST(PlayedByEar, ShortSpeechSaysTheStockTurnWithoutTheRest) {
    Listener ear;
    GameWindow w;
    w.Deal(kDraws);
    w.m().view.SetShortSpeech(true);
    ear.Since();
    w.Key(Qt::Key_S);
    const std::vector<std::string> said = ear.Since();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "aufgedeckt: " + display::CardName(w.t().WastePile(3)));
    w.m().view.SetShortSpeech(false);
    w.Key(Qt::Key_S);
    EXPECT_EQ(ear.Since().back(),
              "aufgedeckt: " + display::CardName(w.t().WastePile(6)) + "; noch 43 Karten");
}

// How often the stock can still be turned over is told once a round: on the
// stock's first focus in round 1, by the turn-over that begins the next
// round, and afresh after a new deal; the stock's own text leaves it out
// after that.
TEST(PlayedByEar, TheStockTellsItsTurnsLeftOnceARound) {
    Listener ear;
    GameWindow w;
    w.Deal(kDraws);
    const shell::KeyboardCursor& cursor = w.m().keys.cursor;
    auto stockSays = [&] {
        w.Key(Qt::Key_9);
        w.Key(Qt::Key_Up);
        EXPECT_EQ(cursor.At(), Place::Stock);
        return w.m().places.Said(cursor);
    };
    const std::string round1 = "verdeckter Stapel: 49 Karten, 1.Runde: 3 Karten heben";
    EXPECT_EQ(stockSays(), round1 + ", l" AE "sst sich noch zweimal umdrehen");
    EXPECT_EQ(stockSays(), round1);
    // Turned through to the turn-over, on the stock itself: the turn-over
    // says the turns left, the stock's text does not.
    ear.Since();
    for (int k = 0; k < 30 && w.t().DrawCount == 3; ++k) w.Key(Qt::Key_K);
    ASSERT_EQ(w.t().DrawCount, 2);
    EXPECT_NE(ear.Since().back().find("noch einmal umdrehen"), std::string::npos);
    EXPECT_EQ(w.m().places.Said(cursor).find("umdrehen"), std::string::npos);
    EXPECT_EQ(stockSays().find("umdrehen"), std::string::npos);
    // A new game in the same round of cards: told again.
    w.Deal(kDraws);
    EXPECT_EQ(stockSays(), round1 + ", l" AE "sst sich noch zweimal umdrehen");
    EXPECT_EQ(stockSays(), round1);
}

// Before the first deal every click key says that there is no game yet.
TEST(PlayedByEar, BeforeTheFirstDealTheKeysSaySo) {
    Listener ear;
    GameWindow w;
    for (Qt::Key key : {Qt::Key_1, Qt::Key_K, Qt::Key_D, Qt::Key_S}) w.Key(key);
    const std::vector<std::string> said = ear.Since();
    ASSERT_EQ(said.size(), 3u);
    for (const std::string& s : said) EXPECT_EQ(s, display::kNoGameYet);
}

// After a box or another window closes, the keyboard is back where it was:
// on the button for a player who was there, on the table for one who was,
// whose cursor's place the reader hears. The window takes the keyboard back
// itself (without a window manager nothing else gives it); the step runs
// once the window is active, or after half a second.
TEST(PlayedByEar, BackWhereThePlayerWasAfterABoxOrAWindow) {
    {
        // The accessibility bridge may listen for a sighted player too: a
        // player on a button stays there all the same.
        SCOPED_TRACE("a player on \"neues Spiel\"");
        Listener ear;
        GameWindow w;
        w.Deal(kDraws);
        // The deal itself takes a listening player to the table.
        QTest::qWait(700);
        w.boxes.newGame = tk::vbNo;
        w.m().Command1.SetFocus();
        w.Key(Qt::Key_F2);
        QTest::qWait(700);
        EXPECT_TRUE(w.m().Command1.HasFocus());
        EXPECT_FALSE(w.m().form.CanvasHasFocus());
        w.Key(Qt::Key_F1);
        ASSERT_NE(w.m().helpWindow(), nullptr);
        QTest::keyClick(w.m().helpWindow()->form.Native(), Qt::Key_Escape);
        QTest::qWait(700);
        EXPECT_FALSE(w.m().helpWindow() != nullptr && w.m().helpWindow()->form.Visible());
        EXPECT_TRUE(w.m().Command1.HasFocus());
        EXPECT_FALSE(w.m().form.CanvasHasFocus());
    }
    {
        SCOPED_TRACE("a listening player on the table");
        Listener ear;
        GameWindow w;
        w.Deal(kDraws);
        w.boxes.newGame = tk::vbNo;
        w.Key(Qt::Key_3);
        ASSERT_TRUE(w.m().form.CanvasHasFocus());
        w.Key(Qt::Key_F2);
        QTest::qWait(700);
        EXPECT_TRUE(w.m().form.CanvasHasFocus());
        EXPECT_TRUE(w.m().keys.cursor.Shown());
        EXPECT_EQ(w.m().keys.cursor.Column(), 3);
        w.m().Comm_highscore_Click();
        ASSERT_NE(w.m().highscoreWindow(), nullptr);
        QTest::mouseClick(w.m().highscoreWindow()->Command_Ok.Native(), Qt::LeftButton);
        QTest::qWait(700);
        EXPECT_FALSE(w.m().highscoreWindow()->form.Visible());
        EXPECT_TRUE(w.m().form.CanvasHasFocus()) << "Ok leaves the player on the table";
        // And the keys act there.
        ear.Since();
        w.Key(Qt::Key_K);
        EXPECT_TRUE(w.t().Selected(3));
    }
}

// The winnable deal won by the keys a listening player uses: S for the stock,
// O for the waste, a digit to a column, K and D, Alt with a digit for a move.
// Each action's keys are counted against the mouse's inputs (a click or a
// double-click each), and every action is heard.
TEST(PlayedByEar, WinnableDealWonByKeysCountedAgainstTheMouse) {
    gamewindow::GermanDay day;
    besttimes::BestTimeList file = besttimes::EmptyBestTimes();
    Listener ear;
    GameWindow w(&file);
    rules::TableState& t = w.t();
    tk::testing::SetRandomSequence(gamewindow::RandomsFor(kDraws));
    w.Key(Qt::Key_F2);
    tk::testing::SetRandomSequence({});
    const shell::KeyboardCursor& cursor = w.m().keys.cursor;

    struct Count {
        int times = 0, keys = 0, mouse = 0;
    };
    std::map<std::string, Count> counts;
    int keysTotal = 0, mouseTotal = 0;
    auto onColumn = [&cursor](int c) {
        return cursor.Shown() && cursor.At() == Place::Column && cursor.Column() == c;
    };
    auto onWaste = [&cursor] { return cursor.Shown() && cursor.At() == Place::Waste; };
    auto count = [&](const std::string& what, std::vector<std::pair<Qt::Key, bool>> keys,
                     int mouse) {
        ear.Since();
        for (const auto& [key, alt] : keys) w.Key(key, alt ? Qt::AltModifier : Qt::NoModifier);
        Count& c = counts[what];
        ++c.times;
        c.keys += static_cast<int>(keys.size());
        c.mouse += mouse;
        keysTotal += static_cast<int>(keys.size());
        mouseTotal += mouse;
    };

    bool typed = false;
    const auto& steps = winnable_deal::kSteps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const player::Step step = steps[i];
        const int c = step.index + 1;
        const bool last = i + 1 == steps.size();
        std::unique_ptr<gamewindow::WhileWaiting> entry;
        if (last) {
            entry = std::make_unique<gamewindow::WhileWaiting>(w, [&] {
                typed = true;
                QTest::keyClicks(w.Focused(), QStringLiteral("Ohr"));
                w.Key(Qt::Key_Return);
            });
        }
        std::vector<std::pair<Qt::Key, bool>> keys;
        switch (step.action) {
            case player::Action::ClickStock:
                count("stock turn", {{Qt::Key_S, false}}, 1);
                break;
            case player::Action::DoubleClickWaste:
                if (!onWaste()) keys.push_back({Qt::Key_O, false});
                keys.push_back({Qt::Key_D, false});
                count("waste card to a foundation", keys, 1);
                break;
            case player::Action::ClickWaste:
                // Always the first of two clicks: the card onto a column.
                ASSERT_LT(i + 1, steps.size());
                ASSERT_EQ(steps[i + 1].action, player::Action::ClickColumn);
                if (!onWaste()) keys.push_back({Qt::Key_O, false});
                keys.push_back({DigitKey(steps[i + 1].index + 1), true});
                count("waste card onto a column", keys, 2);
                ++i;
                break;
            case player::Action::DoubleClickColumn:
                if (!onColumn(c)) keys.push_back({DigitKey(c), false});
                keys.push_back({Qt::Key_D, false});
                count("column card to a foundation", keys, 1);
                break;
            case player::Action::ClickColumn: {
                if (!onColumn(c)) keys.push_back({DigitKey(c), false});
                rules::TableState copy = t;
                const bool selects =
                    rules::ClickColumn(copy, step.index) == rules::ColumnClick::Selected;
                if (selects && i + 1 < steps.size() &&
                    steps[i + 1].action == player::Action::ClickColumn) {
                    keys.push_back({DigitKey(steps[i + 1].index + 1), true});
                    count("run moved between columns", keys, 2);
                    ++i;
                } else {
                    keys.push_back({Qt::Key_K, false});
                    count(selects ? "column selected" : "waiting card turned", keys, 1);
                }
                break;
            }
        }
        if (last) break;
        ASSERT_FALSE(t.GameWon);
        const std::vector<std::string> said = ear.Since();
        ASSERT_FALSE(said.empty()) << "an action said nothing";
    }
    EXPECT_TRUE(typed);
    EXPECT_TRUE(t.GameWon);
    EXPECT_EQ(rules::CardsRemaining(t), 0);

    std::string table = "| action | times | keys | mouse inputs |\n|---|---|---|---|\n";
    for (const auto& [what, c] : counts) {
        table += "| " + what + " | " + std::to_string(c.times) + " | " + std::to_string(c.keys) +
                 " | " + std::to_string(c.mouse) + " |\n";
    }
    table += "| the whole game | | " + std::to_string(keysTotal) + " | " +
             std::to_string(mouseTotal) + " |\n";
    std::printf("%s", table.c_str());
    EXPECT_LE(keysTotal * 10, mouseTotal * 12) << "more than 1.2 keys per mouse input\n" << table;
}

}  // namespace
