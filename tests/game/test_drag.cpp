// Cards carried by the mouse on the real main window, offscreen: the winnable
// deal played by dragging against the same deal played by clicks, the drops
// that put the cards back, a drag too short to lift, what the table shows
// while the cards are carried, and what is drawn again while they move.
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QStyleHints>

#include <regex>
#include <sstream>

#include "display/table_display.h"
#include "game_window.h"
#include "player.h"
#include "table_text.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;
using gamewindow::Snapshot;
using testinput::Send;

const std::vector<int> kDraws(winnable_deal::kDraws.begin(), winnable_deal::kDraws.end());

// What the player sees, slot by slot, and the table's cards.
// A hidden pointer's place shows nothing, so it is left out.
std::string Shown(GameWindow& w) {
    static const std::regex hiddenPointer("0@[0-9]+,[0-9]+/360:zeiger.bmp");
    return std::regex_replace(Snapshot(w.m()), hiddenPointer, "0@zeiger");
}
std::string Seen(GameWindow& w) { return Shown(w) + "\n" + table_text::DumpTable(w.t()); }

// The slots that differ between two snapshots: short messages on failure.
std::string Differences(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string p, q, out;
    while (x >> p && y >> q) {
        if (p != q) out += p + " -> " + q + "\n";
    }
    return out;
}

// The pile a drag starts from: the waste's selection index 0, a column 1 to 10.
constexpr int kWastePile = rules::kWaste;

// The slot a drag from the pile presses: the waste, or the deepest face-up
// card of the run (its top strip), which lifts the whole run as any of its
// cards does.
const tk::Image& PressedSlot(GameWindow& w, int from) {
    if (from == kWastePile) return w.m().Source;
    return w.m().Iv(std::max<int>(w.t().OpenCount(from), 1))(from - 1);
}

// A press on the pile, the pointer moved in steps to `to`, the release there.
void Drag(GameWindow& w, int from, QPoint to, int steps = 6) {
    QWidget* canvas = w.m().form.Canvas();
    const QPoint start = w.PointIn(PressedSlot(w, from));
    testinput::Pause();
    Send(canvas, QEvent::MouseButtonPress, start);
    for (int i = 1; i <= steps; ++i)
        Send(canvas, QEvent::MouseMove, start + (to - start) * i / steps);
    Send(canvas, QEvent::MouseButtonRelease, to);
}
QPoint OverColumn(GameWindow& w, int column) { return w.PointIn(w.m().Iv1(column - 1)); }
QPoint OverFoundation(GameWindow& w, int f) { return w.PointIn(w.m().Stapel(f - 1)); }

// What a player who drags would do for the clicks of the stored game: a
// selecting click followed by the click that moves becomes one drag onto the
// column, a double-click that sends a card becomes a drag onto a foundation
// when the card lies alone (after a click that turns it up, where it still
// waited face down); every other step stays the click or double-click it is.
struct Gesture {
    enum class Kind { Step, DragToColumn, DragToFoundation } kind;
    player::Step step{};
    int from = 0;
    int to = 0;
    std::size_t through = 0;  // the steps it stands for end before this one
};

int FoundationCards(const rules::TableState& t) {
    int n = 0;
    for (int f = 1; f <= rules::kFoundations; ++f) n += t.FoundationCount(f);
    return n;
}

std::vector<Gesture> AsDrags(std::size_t stepCount) {
    std::vector<Gesture> out;
    rules::TableState t;
    player::DrawSequence draws{winnable_deal::kDraws.data()};
    rules::DealNewGame(t, draws);
    using player::Action;
    for (std::size_t i = 0; i < stepCount; ++i) {
        const player::Step step = winnable_deal::kSteps[i];
        const bool selecting =
            step.action == Action::ClickWaste || step.action == Action::ClickColumn;
        if (selecting && i + 1 < stepCount) {
            rules::TableState after = t;
            player::Apply(after, step);
            const int from = step.action == Action::ClickWaste ? kWastePile : step.index + 1;
            const player::Step next = winnable_deal::kSteps[i + 1];
            rules::TableState moved = after;
            if (after.Selected(from) && next.action == Action::ClickColumn) {
                player::Apply(moved, next);
                if (moved.OpenCount(next.index + 1) > after.OpenCount(next.index + 1)) {
                    out.push_back({Gesture::Kind::DragToColumn, {}, from, next.index + 1, i + 2});
                    t = moved;
                    ++i;
                    continue;
                }
            }
        }
        const bool sends =
            step.action == Action::DoubleClickWaste || step.action == Action::DoubleClickColumn;
        rules::TableState after = t;
        player::Apply(after, step);
        const int from = step.action == Action::DoubleClickWaste ? kWastePile : step.index + 1;
        // Only a card alone goes by dragging: the exposed card of a longer
        // run is the double-click's.
        if (sends && FoundationCards(after) > FoundationCards(t) &&
            (from == kWastePile || t.OpenCount(from) == 1)) {
            if (from != kWastePile && t.TurnPending(from)) {
                out.push_back({Gesture::Kind::Step, {Action::ClickColumn, step.index}, 0, 0, 0});
            }
            out.push_back(
                {Gesture::Kind::DragToFoundation, {}, from, 1 + static_cast<int>(i % 8), i + 1});
        } else {
            out.push_back({Gesture::Kind::Step, step, 0, 0, i + 1});
        }
        t = after;
    }
    return out;
}

// The stored game up to its last step, which would win it.
constexpr std::size_t kStepsBeforeWin = winnable_deal::kSteps.size() - 1;

TEST(Drag, TheWinnableDealPlayedByDraggingShowsTheTableOfClicks) {
    // The table after each step, played by clicks.
    std::vector<std::string> byClicks;
    const std::vector<Gesture> gestures = AsDrags(kStepsBeforeWin);
    {
        GameWindow w;
        w.Deal(kDraws);
        for (std::size_t i = 0; i < kStepsBeforeWin; ++i) {
            w.Play(winnable_deal::kSteps[i]);
            byClicks.push_back(Seen(w));
        }
    }
    int drags[3] = {0, 0, 0};
    GameWindow w;
    w.Deal(kDraws);
    for (const Gesture& g : gestures) {
        switch (g.kind) {
            case Gesture::Kind::Step:
                w.Play(g.step);
                break;
            case Gesture::Kind::DragToColumn:
                ++drags[g.from == kWastePile ? 1 : 0];
                Drag(w, g.from, OverColumn(w, g.to));
                break;
            case Gesture::Kind::DragToFoundation:
                ++drags[2];
                Drag(w, g.from, OverFoundation(w, g.to));
                break;
        }
        ASSERT_EQ(w.m().form.Carrying(), false);
        if (g.through > 0) {
            ASSERT_EQ(Differences(Seen(w), byClicks[g.through - 1]), "")
                << "after step " << g.through;
        }
    }
    // Runs and waste cards onto columns, cards onto foundations: all three kinds.
    EXPECT_GT(drags[0], 10);
    EXPECT_GT(drags[1], 3);
    EXPECT_GT(drags[2], 10);
}

// Column 1 holds Herz 6 and Pik 5 over two face-down cards, Karo 7, Kreuz 7
// and Herz 3 lie alone in columns 2 to 4, the waste shows Kreuz 6 over Herz 9,
// and foundation 1 holds the Herz ace.
void SetTable(GameWindow& w) {
    w.Deal(kDraws);
    w.t() = table_text::TableFromText(R"(
        Waste: 9H 6C
        F1: AH
        C1: #4D #5D 6H 5S
        C2: 7D
        C3: 7C
        C4: 3H
    )");
    w.m().RefreshTable();
}

TEST(Drag, DropsThatTheRulesRefuseOrThatMissPutTheCardsBackWithNothingSelected) {
    struct Case {
        const char* name;
        int from;
        std::function<QPoint(GameWindow&)> to;
        bool selectFirst;  // the waste selected by a click before the drag
    };
    const Case cases[] = {
        // Herz 6 does not go onto Karo 7: same colour.
        {"run onto a column that refuses", 1, [](GameWindow& w) { return OverColumn(w, 2); },
         false},
        {"run of two onto a foundation", 1, [](GameWindow& w) { return OverFoundation(w, 1); },
         false},
        {"waste card onto a column that refuses", kWastePile,
         [](GameWindow& w) { return OverColumn(w, 3); }, false},
        // Kreuz 6 fits no foundation yet: the double-click leaves it.
        {"waste card onto a foundation that refuses", kWastePile,
         [](GameWindow& w) { return OverFoundation(w, 4); }, false},
        {"run back onto its own column", 1, [](GameWindow& w) { return OverColumn(w, 1); }, false},
        {"run onto the stock", 1, [](GameWindow& w) { return w.PointIn(w.m().Source_Hide); },
         false},
        {"run onto the bare table below the buttons' row", 1,
         [](GameWindow&) { return QPoint(400, 515); }, false},
        {"run released outside the window", 1, [](GameWindow&) { return QPoint(-40, 900); }, false},
        {"run onto a column that refuses, the waste selected before", 1,
         [](GameWindow& w) { return OverColumn(w, 2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow w;
        SetTable(w);
        const std::string before = Shown(w);
        const std::string tableBefore = table_text::DumpTable(w.t());
        if (c.selectFirst) w.Click(w.m().Source);
        Drag(w, c.from, c.to(w));
        EXPECT_FALSE(w.m().form.Carrying());
        EXPECT_EQ(table_text::DumpTable(w.t()), tableBefore);
        for (int i = 0; i <= rules::kColumns; ++i) EXPECT_FALSE(w.t().Selected(i)) << i;
        EXPECT_EQ(Differences(Shown(w), before), "");
    }
}

TEST(Drag, FittingDropsAreTheMovesOfTheClicks) {
    struct Case {
        const char* name;
        int from;
        std::function<QPoint(GameWindow&)> to;
        std::vector<player::Step> clicks;
    };
    using player::Action;
    const Case cases[] = {
        // Herz 6 and Pik 5 onto Kreuz 7; column 1's face-down card comes up as a back.
        {"run onto a fitting column",
         1,
         [](GameWindow& w) { return OverColumn(w, 3); },
         {{Action::ClickColumn, 0}, {Action::ClickColumn, 2}}},
        {"run dropped between its target's cards and the next column's gap",
         1,
         [](GameWindow& w) { return OverColumn(w, 3) + QPoint(-38, 300); },
         {{Action::ClickColumn, 0}, {Action::ClickColumn, 2}}},
        {"waste card onto a fitting column",
         kWastePile,
         [](GameWindow& w) { return OverColumn(w, 2) + QPoint(0, 200); },
         {{Action::ClickWaste, 0}, {Action::ClickColumn, 1}}},
        // The Herz 3 waits for the two, so it stays.
        {"single card onto a foundation that refuses",
         4,
         [](GameWindow& w) { return OverFoundation(w, 7); },
         {{Action::DoubleClickColumn, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string byClicks;
        {
            GameWindow w;
            SetTable(w);
            for (const player::Step& s : c.clicks) w.Play(s);
            byClicks = Seen(w);
        }
        GameWindow w;
        SetTable(w);
        Drag(w, c.from, c.to(w));
        EXPECT_EQ(Differences(Seen(w), byClicks), "");
    }
}

TEST(Drag, ACardFittingAFoundationGoesThereWhicheverFoundationItIsDroppedOn) {
    GameWindow w;
    SetTable(w);
    w.t().WastePile(2) = 2;  // Herz 2, onto the Herz ace of foundation 1
    w.m().RefreshTable();
    Drag(w, kWastePile, OverFoundation(w, 6));
    EXPECT_EQ(w.t().FoundationCount(1), 2);
    EXPECT_EQ(w.t().WasteCount, 1);
    EXPECT_EQ(gamewindow::FileOf(w.m().Stapel(0).GetPicture()), gamewindow::FileOfCard(2));
    EXPECT_EQ(gamewindow::FileOf(w.m().Source.GetPicture()), gamewindow::FileOfCard(9));
}

TEST(Drag, AMoveShorterThanTheDragDistanceIsTheClick) {
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    GameWindow w;
    SetTable(w);
    QWidget* canvas = w.m().form.Canvas();
    const QPoint at = w.PointIn(w.m().Iv1(0));
    testinput::Pause();
    Send(canvas, QEvent::MouseButtonPress, at);
    Send(canvas, QEvent::MouseMove, at + QPoint(distance - 1, 0));
    EXPECT_FALSE(w.m().form.Carrying());
    Send(canvas, QEvent::MouseButtonRelease, at + QPoint(distance - 1, 0));
    EXPECT_TRUE(w.t().Selected(1));
    EXPECT_TRUE(w.m().zeiger.Visible());
}

TEST(Drag, WhileCarriedThePileShowsWhatIsLeftAndThePointerMarksAColumnThatTakesThem) {
    GameWindow w;
    SetTable(w);
    QWidget* canvas = w.m().form.Canvas();
    const QPoint start = w.PointIn(w.m().Iv(2)(0));
    testinput::Pause();
    Send(canvas, QEvent::MouseButtonPress, start);
    Send(canvas, QEvent::MouseMove, start + QPoint(0, 30));
    ASSERT_TRUE(w.m().form.Carrying());
    // Column 1 shows one face-down strip and its next card as a whole back.
    EXPECT_TRUE(w.m().Ih(1)(0).Visible());
    EXPECT_FALSE(w.m().Ih(2)(0).Visible());
    EXPECT_FALSE(w.m().Iv(2)(0).Visible());
    EXPECT_EQ(gamewindow::FileOf(w.m().Iv1(0).GetPicture()), "Back_ganz.bmp");
    EXPECT_EQ(w.m().Iv1(0).Top(), 1800 + 120);
    // Over Karo 7, which refuses Herz 6: no pointer.
    Send(canvas, QEvent::MouseMove, OverColumn(w, 2));
    EXPECT_FALSE(w.m().zeiger.Visible());
    // Over Kreuz 7, which takes it: the pointer over column 3.
    Send(canvas, QEvent::MouseMove, OverColumn(w, 3));
    EXPECT_TRUE(w.m().zeiger.Visible());
    EXPECT_EQ(w.m().zeiger.Left(), display::ColumnLeft(3) + 210);
    EXPECT_EQ(w.m().zeiger.Top(), 1440);
    // Escape puts them back.
    QTest::keyClick(w.Focused(), Qt::Key_Escape);
    EXPECT_FALSE(w.m().form.Carrying());
    EXPECT_FALSE(w.m().zeiger.Visible());
    EXPECT_EQ(gamewindow::FileOf(w.m().Iv1(0).GetPicture()), gamewindow::FileOfCard(18));
    // The release that follows is nothing.
    const std::string back = Shown(w);
    Send(canvas, QEvent::MouseButtonRelease, OverColumn(w, 3));
    EXPECT_EQ(Differences(Shown(w), back), "");
    EXPECT_EQ(w.t().OpenCount(3), 1);

    // The waste shows the card below the one carried.
    Send(canvas, QEvent::MouseButtonPress, w.PointIn(w.m().Source));
    Send(canvas, QEvent::MouseMove, w.PointIn(w.m().Source) + QPoint(-30, 30));
    ASSERT_TRUE(w.m().form.Carrying());
    EXPECT_EQ(gamewindow::FileOf(w.m().Source.GetPicture()), gamewindow::FileOfCard(9));
    Send(canvas, QEvent::MouseButtonRelease, w.PointIn(w.m().Source) + QPoint(-30, 30));
    EXPECT_EQ(gamewindow::FileOf(w.m().Source.GetPicture()), gamewindow::FileOfCard(45));
}

TEST(Drag, AMessageBoxOrAKeyThatChangesTheTableEndsTheCarrying) {
    struct Case {
        const char* name;
        std::function<void(GameWindow&)> during;
        bool column1Selected;  // what the key itself did
    };
    const Case cases[] = {
        {"F2, its question answered No",
         [](GameWindow& w) {
             w.boxes.newGame = tk::vbNo;
             w.Key(Qt::Key_F2);
         },
         false},
        {"the cursor's click on column 1",
         [](GameWindow& w) {
             w.Key(Qt::Key_1);
             w.Key(Qt::Key_K);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow w;
        SetTable(w);
        const std::string before = table_text::DumpTable(w.t());
        QWidget* canvas = w.m().form.Canvas();
        const QPoint start = w.PointIn(w.m().Iv1(0));
        testinput::Pause();
        Send(canvas, QEvent::MouseButtonPress, start);
        Send(canvas, QEvent::MouseMove, OverColumn(w, 3));
        ASSERT_TRUE(w.m().form.Carrying());
        c.during(w);
        EXPECT_FALSE(w.m().form.Carrying());
        // The cards are back in column 1; the release over column 3 is nothing.
        EXPECT_EQ(gamewindow::FileOf(w.m().Iv1(0).GetPicture()), gamewindow::FileOfCard(18));
        Send(canvas, QEvent::MouseButtonRelease, OverColumn(w, 3));
        EXPECT_EQ(w.t().OpenCount(3), 1);
        EXPECT_EQ(w.t().Selected(1), c.column1Selected);
        w.t().Selected(1) = false;
        EXPECT_EQ(table_text::DumpTable(w.t()), before);
    }
}

TEST(Drag, NothingLiftsAWaitingCardAnEmptyPlaceOrTheTableDuringTheNameEntry) {
    GameWindow w;
    SetTable(w);
    w.t().TurnPending(4) = true;
    w.m().RefreshTable();
    const std::string before = Shown(w);
    // The waiting Herz 3, dropped on a foundation: the press lifted nothing,
    // so the release is no click either.
    Drag(w, 4, OverFoundation(w, 1));
    Drag(w, 5, OverColumn(w, 6));  // column 5 is empty
    EXPECT_EQ(Differences(Shown(w), before), "");
    w.t().NameWait = true;
    Drag(w, 1, OverColumn(w, 3));
    Drag(w, kWastePile, OverColumn(w, 2));
    EXPECT_EQ(Differences(Shown(w), before), "");
    w.t().NameWait = false;
}

TEST(Drag, TheLastCardDraggedOntoAFoundationWinsAsItsDoubleClickDoes) {
    gamewindow::GermanDay day;
    GameWindow w;
    w.Deal(kDraws);
    gamewindow::SetNearlyWon(w.t(), 95);
    w.m().RefreshTable();
    gamewindow::WhileWaiting typing(w, [&w] {
        w.TypeName("Ziehende");
        w.PressEnter();
    });
    Drag(w, 1, OverFoundation(w, 2));
    EXPECT_TRUE(w.t().GameWon);
    EXPECT_EQ(w.t().FoundationCount(8), 13);
    const besttimes::BestTimeList file = w.FileList();
    EXPECT_EQ(file.BestSeconds(1), 95);
    EXPECT_EQ(file.BestName(1), "Ziehende");
    EXPECT_EQ(file.WinsTotal, 1);
}

TEST(Drag, AtThePlayersSizeTheCardsGoWhereThePointerIsOverTheTable) {
    GameWindow w;
    SetTable(w);
    struct Size {
        Size() { tk::SetZoom(1.75); }
        ~Size() { tk::SetZoom(1); }
    } size;
    // A place of the table (twips) in the canvas's pixels at that size.
    const auto at = [](int x, int y) {
        return QPoint(static_cast<int>(x * 1.75 / tk::kTwipsPerPixel),
                      static_cast<int>(y * 1.75 / tk::kTwipsPerPixel));
    };
    QWidget* canvas = w.m().form.Canvas();
    // Herz 6's strip in column 1, carried to Kreuz 7 in column 3.
    const QPoint start = at(display::ColumnLeft(1) + 540, 2040 + 120);
    const QPoint over = at(display::ColumnLeft(3) + 540, 2600);
    testinput::Pause();
    Send(canvas, QEvent::MouseButtonPress, start);
    Send(canvas, QEvent::MouseMove, (start + over) / 2);
    Send(canvas, QEvent::MouseMove, over);
    EXPECT_TRUE(w.m().form.Carrying());
    EXPECT_TRUE(w.m().zeiger.Visible());
    EXPECT_EQ(w.m().zeiger.Left(), display::ColumnLeft(3) + 210);
    Send(canvas, QEvent::MouseButtonRelease, over);
    EXPECT_EQ(table_text::DumpColumns(w.t()), "C1: ## (5D)\nC2: 7D\nC3: 7C 6H 5S\nC4: 3H\n");
}

// Paint events on the canvas, with the region each repaints.
struct PaintRecorder : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST(Drag, AMotionStepDrawsOnlyTheCarriedCardsOldAndNewPlaces) {
    GameWindow w;
    SetTable(w);
    QWidget* canvas = w.m().form.Canvas();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
    const QPoint start = w.PointIn(w.m().Iv(2)(0));
    testinput::Pause();
    Send(canvas, QEvent::MouseButtonPress, start);
    Send(canvas, QEvent::MouseMove, start + QPoint(0, 20));
    ASSERT_TRUE(w.m().form.Carrying());
    QApplication::processEvents();
    // The run, Herz 6's strip and Pik 5 whole, in the window's pixels,
    // where the pointer has carried it.
    QPoint at = start + QPoint(0, 20);
    QRect from = QRect(8, 136, 72, 16 + 96).translated(0, 20);
    PaintRecorder recorder;
    canvas->installEventFilter(&recorder);
    // Three steps within column 1, where the pointer marks nothing.
    for (const QPoint step : {QPoint(3, 4), QPoint(7, 1), QPoint(-2, 9)}) {
        recorder.painted = QRegion();
        at += step;
        Send(canvas, QEvent::MouseMove, at);
        QApplication::processEvents();
        const QRect to = from.translated(step);
        EXPECT_TRUE((QRegion(to) - recorder.painted).isEmpty()) << "the new place is not drawn";
        EXPECT_TRUE((recorder.painted - (QRegion(from) | QRegion(to))).isEmpty())
            << "drawn beyond the carried cards' places";
        from = to;
    }
    canvas->removeEventFilter(&recorder);
    Send(canvas, QEvent::MouseButtonRelease, start + QPoint(0, 20));
}

TEST(Drag, ATouchDragMovesAsTheMouseDoes) {
    GameWindow w;
    SetTable(w);
    QWidget* canvas = w.m().form.Canvas();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
    // Made once for the run, as Qt keeps its devices to the end.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    const QPoint start = w.PointIn(w.m().Iv(2)(0));
    const QPoint to = OverColumn(w, 3);
    QTest::touchEvent(canvas, screen).press(0, start, canvas);
    for (int i = 1; i <= 5; ++i) {
        QTest::touchEvent(canvas, screen).move(0, start + (to - start) * i / 5, canvas);
    }
    QTest::touchEvent(canvas, screen).release(0, to, canvas);
    EXPECT_EQ(w.t().OpenCount(3), 3);
    EXPECT_EQ(w.t().OpenCount(1), 1);
    EXPECT_TRUE(w.t().TurnPending(1));
}

}  // namespace
