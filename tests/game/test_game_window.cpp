// The game on the real main window: the deal behind "neues Spiel", the stock
// and the waste, the clock, and a whole game won with the mouse.
#include <numeric>

#include "shell/form_highscore.h"
#include "game_window.h"
#include "winnable_deal.h"
#include "invariants.h"

namespace {

using gamewindow::FileOf;
using gamewindow::FileOfCard;
using gamewindow::GameWindow;
using gamewindow::Snapshot;

// The draws 1 to 104 in a mixed order, each new, with repeats of earlier draws
// put in between: the shuffle must draw again at each repeat.
std::vector<int> DrawsWithRepeats(std::vector<int>& deckOrder) {
    deckOrder.resize(104);
    for (int i = 0; i < 104; ++i) deckOrder[static_cast<std::size_t>(i)] = (i * 37) % 104 + 1;
    std::vector<int> draws;
    for (std::size_t i = 0; i < deckOrder.size(); ++i) {
        if (i > 0 && i % 10 == 0) draws.push_back(deckOrder[i / 2]);  // already in the deck
        draws.push_back(deckOrder[i]);
    }
    return draws;
}
int Fold(int x) { return x > 52 ? x - 52 : x; }

TEST(NewGame, BeforeTheFirstDealStockWasteAndClockDoNothing) {
    GameWindow w;
    const rules::TableState before = w.t();
    const std::string shown = Snapshot(w.m());
    w.Click(w.m().Source_Hide);
    w.DoubleClick(w.m().Source_Hide);
    w.m().Source_Hide_Click();
    // The waste draws no table of empty places that would then take clicks.
    w.Click(w.m().Source);
    w.DoubleClick(w.m().Source);
    w.m().Timer1_Timer();
    EXPECT_TRUE(w.t() == before);
    EXPECT_EQ(Snapshot(w.m()), shown);
    EXPECT_TRUE(w.boxes.asked.empty());
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "");
    EXPECT_FALSE(w.m().Scull.Visible());
}

TEST(NewGame, DealLaysTheShuffleOutAndCountsTheGame) {
    besttimes::BestTimeList file = besttimes::EmptyBestTimes();
    file.GamesTotal = 41;
    file.WinsTotal = 5;
    GameWindow w(&file);
    std::vector<int> deck;
    const std::vector<int> draws = DrawsWithRepeats(deck);
    auto card = [&deck](int k) { return Fold(deck[static_cast<std::size_t>(k - 1)]); };

    w.Deal(draws);
    ASSERT_EQ(w.boxes.asked, std::vector<std::string>{gamewindow::kNewGameQuestion});
    const rules::TableState& t = w.t();
    struct Place {
        const char* name;
        int code;
        int shuffled;  // its place in the shuffle
    };
    const Place places[] = {
        {"face-up card of column 10", t.OpenCards(10, 1), 1},
        {"face-up card of column 9", t.OpenCards(9, 1), 11},
        {"face-down depth 1 of column 1", t.HiddenCards(1, 1), 2},
        {"face-down depth 9 of column 1", t.HiddenCards(1, 9), 54},
        {"face-up card of column 1", t.OpenCards(1, 1), 55},
        {"bottom of the stock", t.Deck(1), 56},
        {"top of the stock", t.Deck(49), 104},
    };
    for (const Place& p : places) EXPECT_EQ(p.code, card(p.shuffled)) << p.name;
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(t.HiddenCount(c), 10 - c) << c;
        EXPECT_EQ(t.OpenCount(c), 1) << c;
    }
    EXPECT_EQ(t.DeckCount, 49);
    EXPECT_EQ(t.DrawCount, 3);

    // What the slots show: strips, the face-up card below them, empty piles.
    for (int c = 1; c <= 10; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(w.m().Ih(k)(c - 1).Visible(), k <= 10 - c) << k;
        const tk::Image& exposed = w.m().Iv1(c - 1);
        EXPECT_TRUE(exposed.Visible());
        EXPECT_EQ(exposed.Top(), 1800 + 120 * (10 - c));
        EXPECT_EQ(FileOf(exposed.GetPicture()), FileOfCard(t.OpenCards(c, 1)));
        EXPECT_FALSE(w.m().Iv2(c - 1).Visible());
    }
    for (int f = 0; f < 8; ++f) EXPECT_EQ(FileOf(w.m().Stapel(f).GetPicture()), "Leer.bmp");
    EXPECT_EQ(FileOf(w.m().Source.GetPicture()), "Leer.bmp");
    EXPECT_EQ(FileOf(w.m().Source_Hide.GetPicture()), "Back_ganz.bmp");
    EXPECT_EQ(w.m().Status.Caption(), "1.Runde: 3 Karten heben");
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "0:00");
    EXPECT_FALSE(w.m().zeiger.Visible());

    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(after.GamesTotal, 42);
    EXPECT_EQ(after.WinsTotal, 5);

    // The first card turned up from the stock is the last of the shuffle.
    w.Click(w.m().Source_Hide);
    EXPECT_EQ(t.WastePile(1), card(104));
    EXPECT_EQ(t.WasteCount, 3);
    EXPECT_EQ(FileOf(w.m().Source.GetPicture()), FileOfCard(card(102)));
}

TEST(NewGame, NoKeepsGameWindowAndFile) {
    GameWindow w;
    std::vector<int> deck;
    w.Deal(DrawsWithRepeats(deck));
    w.m().Source_Hide_Click();
    w.m().Timer1_Timer();
    w.m().Iv1_Click(4);
    ASSERT_TRUE(w.m().zeiger.Visible());
    const rules::TableState before = w.t();
    const std::string shown = Snapshot(w.m());
    const std::string bytes = w.File();

    w.boxes.newGame = tk::vbNo;
    QTest::mouseClick(w.m().Command1.Native(), Qt::LeftButton);
    EXPECT_EQ(w.boxes.asked.back(), gamewindow::kNewGameQuestion);
    EXPECT_TRUE(w.t() == before);
    EXPECT_EQ(Snapshot(w.m()), shown);
    EXPECT_EQ(w.File(), bytes);
}

TEST(NewGame, ADealDropsTheOldSelectionAndItsPointer) {
    struct Case {
        const char* name;
        std::function<void(shell::Form_Main&)> select;
    };
    const Case cases[] = {
        {"a column", [](shell::Form_Main& m) { m.Iv1_Click(6); }},
        {"the waste",
         [](shell::Form_Main& m) {
             m.Source_Hide_Click();
             m.Source_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow w;
        std::vector<int> deck;
        w.Deal(DrawsWithRepeats(deck));
        c.select(w.m());
        ASSERT_TRUE(w.m().zeiger.Visible());
        w.Deal(DrawsWithRepeats(deck));
        EXPECT_FALSE(w.m().zeiger.Visible());
        for (int i = 0; i <= 10; ++i) EXPECT_FALSE(w.t().Selected(i)) << i;
    }
}

// Clicks on the stock through all three rounds: the waste shows its top card
// and the stock its back until it is empty; then the loss message, with the
// skull up exactly while it is shown.
TEST(Stock, ThreeRoundsThenTheLossMessageWithTheSkull) {
    GameWindow w;
    std::vector<int> deck;
    w.Deal(DrawsWithRepeats(deck));
    const rules::TableState& t = w.t();
    int clicks = 0;
    while (!(t.DeckCount == 0 && t.DrawCount == 1) && clicks < 200) {
        w.m().Source_Hide_Click();
        ++clicks;
        const std::string top =
            t.WasteCount == 0 ? "Leer.bmp" : FileOfCard(t.WastePile(t.WasteCount));
        ASSERT_EQ(FileOf(w.m().Source.GetPicture()), top) << "click " << clicks;
        ASSERT_EQ(FileOf(w.m().Source_Hide.GetPicture()),
                  t.DeckCount == 0 ? "Leer.bmp" : "Back_ganz.bmp")
            << "click " << clicks;
        ASSERT_EQ(w.m().Status.Caption(), display::RoundText(t.DrawCount));
    }
    // 17 clicks in the first round, the turn, 25 in the second, the turn, 49.
    EXPECT_EQ(clicks, 17 + 1 + 25 + 1 + 49);
    EXPECT_EQ(w.m().Status.Caption(), "3.Runde: 1 Karte heben");
    ASSERT_TRUE(w.boxes.asked.size() == 1);

    std::vector<bool> skullWhileShown;
    w.boxes.whileOpen = [&](const std::string&) {
        skullWhileShown.push_back(w.m().Scull.Visible());
        EXPECT_EQ(gamewindow::PictureBoxMismatch(w.m().Scull, "skull.gif"), "");
    };
    const rules::TableState before = t;
    for (int again = 0; again < 2; ++again) w.Click(w.m().Source_Hide);
    EXPECT_EQ(w.boxes.asked.back(), gamewindow::kLossText);
    EXPECT_EQ(skullWhileShown, (std::vector<bool>{true, true}));
    EXPECT_FALSE(w.m().Scull.Visible());
    EXPECT_TRUE(t == before) << "the game stays on the table";
    EXPECT_EQ(t.DrawCount, 1);
    // The clock runs on after the loss message.
    w.m().Timer1_Timer();
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "0:01");
}

TEST(Stock, TurningOverASelectedWasteDropsSelectionAndPointer) {
    GameWindow w;
    std::vector<int> deck;
    w.Deal(DrawsWithRepeats(deck));
    rules::TableState& t = w.t();
    while (t.DeckCount > 0) w.m().Source_Hide_Click();
    w.Click(w.m().Source);
    ASSERT_TRUE(t.Selected(0));
    ASSERT_TRUE(w.m().zeiger.Visible());
    w.Click(w.m().Source_Hide);
    EXPECT_EQ(t.WasteCount, 0);
    EXPECT_EQ(t.DrawCount, 2);
    EXPECT_FALSE(t.Selected(0));
    EXPECT_FALSE(w.m().zeiger.Visible());
    EXPECT_EQ(FileOf(w.m().Source.GetPicture()), "Leer.bmp");
    EXPECT_EQ(FileOf(w.m().Source_Hide.GetPicture()), "Back_ganz.bmp");
}

TEST(Stock, ASelectedButEmptyWasteMovesNothingOntoAColumn) {
    GameWindow w;
    std::vector<int> deck;
    w.Deal(DrawsWithRepeats(deck));
    rules::TableState& t = w.t();
    // Column 10 emptied, and a stale Herz king lying below the empty waste:
    // a move that read it would lay it on the empty column.
    t.OpenCount(10) = 0;
    t.WastePile(1) = 13;
    t.WasteCount = 0;
    t.Selected(0) = true;
    w.m().RefreshTable();
    w.Click(w.m().Iv1(9));
    EXPECT_EQ(t.OpenCount(10), 0);
    EXPECT_EQ(FileOf(w.m().Iv1(9).GetPicture()), "Leer.bmp");
    EXPECT_EQ(t.WasteCount, 0);
}

TEST(Stock, FastClicksTurnCardsOnEveryClick) {
    GameWindow w;
    std::vector<int> deck;
    w.Deal(DrawsWithRepeats(deck));
    w.DoubleClick(w.m().Source_Hide);
    EXPECT_EQ(w.t().WasteCount, 6);
    EXPECT_EQ(w.t().DeckCount, 43);
    EXPECT_EQ(FileOf(w.m().Source.GetPicture()), FileOfCard(w.t().WastePile(6)));
}

// A double-click on a covered face-up card is one click on its column: the
// column ends selected (or deselected) once, and the pointer stays with it.
TEST(Delivery, DoubleClickOnACoveredCardIsOneClickOnItsColumn) {
    struct Case {
        const char* name;
        bool selectedBefore;
    };
    for (const Case& c : {Case{"nothing selected: selected", false},
                          Case{"the column selected: deselected", true}}) {
        SCOPED_TRACE(c.name);
        GameWindow w;
        std::vector<int> deck;
        w.Deal(DrawsWithRepeats(deck));
        rules::TableState& t = w.t();
        // Column 6: Herz 9, Pick 8, Herz 7, Pick 6 and Herz 5 exposed.
        const rules::Integer run[] = {5, 19, 7, 21, 9};
        t.OpenCount(6) = 5;
        for (int r = 1; r <= 5; ++r) t.OpenCards(6, r) = run[r - 1];
        w.m().RefreshTable();
        if (c.selectedBefore) w.m().Iv1_Click(5);
        ASSERT_EQ(t.Selected(6), c.selectedBefore);
        for (int row : {2, 5}) {
            SCOPED_TRACE("row " + std::to_string(row));
            w.DoubleClick(w.m().Iv(row)(5));
            EXPECT_EQ(t.Selected(6), !c.selectedBefore);
            EXPECT_EQ(w.m().zeiger.Visible(), !c.selectedBefore);
            EXPECT_EQ(t.OpenCount(6), 5);
            // Back to where the row started.
            w.m().Iv1_Click(5);
        }
    }
}

// The road of a double-click whose first click lays a run on the column: the
// run's exposed card goes on to a foundation wherever in the card the player
// pressed, also near its top, where the first click has put a strip of the run.
TEST(Delivery, TheSecondPressStaysWithTheCardAfterARunIsLaidOnIt) {
    for (int intoCard : {60, 300, 900}) {  // twips below the card's top
        SCOPED_TRACE("pressed " + std::to_string(intoCard) + " twips into the card");
        GameWindow w;
        std::vector<int> deck;
        w.Deal(DrawsWithRepeats(deck));
        rules::TableState& t = w.t();
        // Herz ace on foundation 1; Herz 2 (2) alone in column 5, selected;
        // Pick 3 (16) exposed in column 2.
        t.FoundationCount(1) = 1;
        t.FoundationCards(1, 1) = 1;
        t.OpenCards(5, 1) = 2;
        t.OpenCards(2, 1) = 16;
        t.Selected(5) = true;
        w.m().RefreshTable();
        const tk::Image& card = w.m().Iv1(1);
        const QPoint at((card.Left() + card.Width() / 2) / tk::kTwipsPerPixel,
                        (card.Top() + intoCard) / tk::kTwipsPerPixel);
        ASSERT_EQ(w.m().form.ImageAt(at.x() * tk::kTwipsPerPixel, at.y() * tk::kTwipsPerPixel),
                  &card);

        testinput::DoubleClick(w.m().form.Canvas(), at);
        EXPECT_EQ(t.FoundationCount(1), 2);
        EXPECT_EQ(FileOf(w.m().Stapel(0).GetPicture()), FileOfCard(2));
        EXPECT_EQ(t.OpenCount(2), 1);
        EXPECT_EQ(t.OpenCards(2, 1), 16);
        EXPECT_TRUE(t.TurnPending(5)) << "column 5 gave up its run";
        for (int i = 0; i <= 10; ++i) EXPECT_FALSE(t.Selected(i)) << i;
        EXPECT_FALSE(w.m().zeiger.Visible());
    }
}

// Counts the double-clicks a widget receives.
class CountDoubleClicks : public QObject {
  public:
    CountDoubleClicks(QWidget* widget, int& count) : count_(count) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) ++count_;
        return false;
    }

  private:
    int& count_;
};

// A double-click on "Ok" of the best-time window closes the window at its
// first click, and its second press lands on the table. Qt up to 6.8 pairs
// the presses of the whole program and hands the table that press as a
// double-click of its own; later Qt (6.11) pairs no press with one in a window
// that has closed since, and hands it over as a press. Either way it is one
// click on what is under the mouse, never a double-click on the waste clicked
// before.
TEST(Delivery, ASecondPressAfterAClickInTheBestTimeWindowIsOneClick) {
    struct Case {
        const char* name;
        bool onTheWaste;  // else on the bare table
        bool wasteSelectedAfter;
    };
    for (const Case& c : {Case{"on the bare table: nothing", false, true},
                          Case{"on the waste: one click, which deselects it", true, false}}) {
        SCOPED_TRACE(c.name);
        GameWindow w;
        std::vector<int> deck;
        w.Deal(DrawsWithRepeats(deck));
        rules::TableState& t = w.t();
        // Herz ace on top of the waste; foundation 1 empty.
        t.WasteCount = 1;
        t.WastePile(1) = 1;
        w.m().RefreshTable();
        w.Click(w.m().Source);
        ASSERT_TRUE(t.Selected(rules::kWaste));

        // Long after, "Bestzeiten", its "Ok" over that place of the table, and
        // a double-click on "Ok" through the window system.
        QWidget* canvas = w.m().form.Canvas();
        const QPoint at = c.onTheWaste ? w.PointIn(w.m().Source) : QPoint(420, 400);
        w.m().Comm_highscore_Click();
        QWidget* window = w.m().highscoreWindow()->form.Native();
        QWidget* ok = w.m().highscoreWindow()->Command_Ok.Native();
        window->move(window->pos() + canvas->mapToGlobal(at) -
                     ok->mapToGlobal(ok->rect().center()));
        int doubleClicks = 0;
        CountDoubleClicks counter(canvas, doubleClicks);
        testinput::ClickThroughWindow(ok, ok->rect().center());
        ASSERT_FALSE(w.m().highscoreWindow()->form.Visible());
        testinput::SecondPressThroughWindow(canvas, at);
        ASSERT_LE(doubleClicks, 1) << "Qt made the second press more than one double-click";

        EXPECT_EQ(t.FoundationCount(1), 0);
        EXPECT_EQ(FileOf(w.m().Stapel(0).GetPicture()), "Leer.bmp");
        EXPECT_EQ(t.WasteCount, 1);
        EXPECT_EQ(FileOf(w.m().Source.GetPicture()), FileOfCard(1));
        EXPECT_EQ(t.Selected(rules::kWaste), c.wasteSelectedAfter);
        EXPECT_EQ(w.m().zeiger.Visible(), c.wasteSelectedAfter);
    }
}

TEST(Clock, CountsMinutesAndSecondsWhileRunningAndRestartsAtANewGame) {
    GameWindow w;
    std::vector<int> deck;
    w.Deal(DrawsWithRepeats(deck));
    for (int s = 0; s < 59; ++s) w.m().Timer1_Timer();
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "0:59");
    w.m().Timer1_Timer();
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "1:00");
    w.m().Timer1_Timer();
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "1:01");

    w.boxes.newGame = tk::vbNo;
    w.m().Command1_Click();
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "1:01") << "a declined game keeps its clock";
    w.Deal(DrawsWithRepeats(deck));
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "0:00");
    EXPECT_EQ(w.t().ElapsedSeconds, 0);
    w.m().Timer1_Timer();
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "0:01");
}

// The winnable deal played to its end with the mouse, then the winner's name.
TEST(WholeGame, WinnableDealWonWithTheMouseAndEnteredInTheList) {
    gamewindow::GermanDay day;
    besttimes::BestTimeList file = besttimes::EmptyBestTimes();
    file.GamesTotal = 9;
    file.WinsTotal = 3;
    GameWindow w(&file);
    rules::TableState& t = w.t();
    w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
    ASSERT_EQ(w.FileList().GamesTotal, 10);

    const std::size_t last = winnable_deal::kSteps.size() - 1;
    int ticks = 0;
    for (std::size_t i = 0; i < last; ++i) {
        w.Play(winnable_deal::kSteps[i]);
        if (i % 40 == 0) {
            w.m().Timer1_Timer();
            ++ticks;
        }
        ASSERT_FALSE(t.GameWon) << "step " << i;
        const auto broken = testrules::CheckInvariants(t, true);
        ASSERT_TRUE(broken.empty()) << "step " << i << ": " << broken.front();
    }
    ASSERT_EQ(rules::CardsRemaining(t), 1);
    const std::string shownTime = w.m().Zeitanzeige.Caption();
    ASSERT_EQ(shownTime, rules::ClockCaption(ticks));

    bool typed = false;
    gamewindow::WhileWaiting wait(w, [&] {
        typed = true;
        EXPECT_TRUE(t.NameWait);
        EXPECT_TRUE(w.m().FrBestzeiteintrag.Visible());
        EXPECT_TRUE(w.m().FrBestzeiteintrag.Enabled());
        EXPECT_TRUE(w.m().Diddle.Visible());
        EXPECT_EQ(gamewindow::PictureBoxMismatch(w.m().Diddle, "diddle.jpg"), "");
        EXPECT_TRUE(w.m().InName.HasFocus());
        EXPECT_EQ(w.m().Platz.Caption(), "Platz: 1");
        EXPECT_FALSE(t.ClockRunning);
        // Ticks during the wait count nothing: the clock stopped at the win.
        w.m().Timer1_Timer();
        EXPECT_EQ(w.m().Zeitanzeige.Caption(), shownTime);
        EXPECT_EQ(w.FileList().WinsTotal, 3) << "the win is written after the name";
        w.TypeName("Anna");
        w.PressEnter();
    });
    w.Play(winnable_deal::kSteps[last]);
    ASSERT_TRUE(typed);
    EXPECT_TRUE(t.GameWon);
    EXPECT_FALSE(t.NameWait);
    EXPECT_FALSE(w.m().FrBestzeiteintrag.Visible());
    EXPECT_FALSE(w.m().FrBestzeiteintrag.Enabled());
    EXPECT_FALSE(w.m().Diddle.Visible());
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), shownTime);
    EXPECT_TRUE(w.boxes.asked.size() == 1) << "no message besides the new-game question";
    const std::string bytes = w.File();
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              std::to_string(ticks) + ",\"Anna\",\"" + gamewindow::kDayText + "\"");
    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(after.GamesTotal, 10);
    EXPECT_EQ(after.WinsTotal, 4);
    EXPECT_EQ(after.BestSeconds(2), 0);
    EXPECT_EQ(t.WinsSinceStart, 1);

    // The cleared table takes double-clicks as clicks, and wins no second time.
    w.DoubleClick(w.m().Iv1(0));
    w.m().Timer1_Timer();
    EXPECT_EQ(w.File(), bytes);
    EXPECT_EQ(t.WinsSinceStart, 1);
    EXPECT_FALSE(w.m().FrBestzeiteintrag.Visible());
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), shownTime);

    // The next game starts its clock from 0 and is no longer won.
    w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
    EXPECT_FALSE(t.GameWon);
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), "0:00");
}

}  // namespace
