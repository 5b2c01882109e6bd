// Playing from the keyboard, through real key events sent to the control that
// has the focus: the cursor's path over the table, the click and double-click
// keys against what the mouse does on the same table, F2 and F1, the keys the
// buttons keep, the keys during the name entry, and a whole game won without
// the mouse.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game_window.h"
#include "shell/form2.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;
using gamewindow::Snapshot;
using Place = shell::KeyboardCursor::Place;

// The scripted deal as a vector, so that Deal, RandomsFor and the steps of the whole game all work
// from the same cards.
const std::vector<int> kDraws(winnable_deal::kDraws.begin(), winnable_deal::kDraws.end());

// Left, top, width, height in twips.
using Rect = std::array<int, 4>;

// Gives left, top, width and height in the order Around uses, so the two can be compared directly.
Rect FrameOf(GameWindow& w) {
    const tk::Shape& f = w.m().keys.cursor.Frame();
    return {f.Left(), f.Top(), f.Width(), f.Height()};
}
// The frame stands 5 pixels outside the place it marks.
Rect Around(int left, int top, int width, int height) {
    // 75 twips are 5 pixels of 15 twips each. Width and height grow by 150 because the frame
    // stands out on both sides: a place at 1320, 1800 of 1080 by 1440 gives 1245, 1725, 1230,
    // 1590.
    return {left - 75, top - 75, width + 150, height + 150};
}
// On a column (whose slots lie from 1800 twips down) it stands around the
// whole column, from its first strip to the exposed card's lower edge.
Rect Around(const tk::Image& slot) {
    // The slot passed in is the exposed card, which lies lower the more cards are above it. With
    // its top at 2880 and a height of 1440 the marked area runs from 1800 for 2520 twips, and the
    // frame is 2670 high.
    if (slot.Top() >= 1800) {
        return Around(slot.Left(), 1800, slot.Width(), slot.Top() + slot.Height() - 1800);
    }
    return Around(slot.Left(), slot.Top(), slot.Width(), slot.Height());
}
// Where an image is drawn, in the window's pixels.
QRect PixelsOf(const tk::Image& slot) {
    return {slot.Left() / tk::kTwipsPerPixel, slot.Top() / tk::kTwipsPerPixel,
            slot.Width() / tk::kTwipsPerPixel, slot.Height() / tk::kTwipsPerPixel};
}
// Qt's isVisible is true only while the parent widgets are shown too, so this asks for more than
// the control's own flag.
bool FrameShown(GameWindow& w) {
    return w.m().keys.cursor.Frame().Visible() && w.m().keys.cursor.Frame().Native()->isVisible();
}

// The place's slot; column is the column's or the foundation's number.
tk::Image& SlotOf(GameWindow& w, Place place, int column) {
    // Columns and foundations count from 1 here and from 0 in the control arrays. For the stock
    // and the waste the number is ignored. The result is the live control, so its position is the
    // one after the latest redraw.
    if (place == Place::Stock) return w.m().Source_Hide;
    if (place == Place::Waste) return w.m().Source;
    if (place == Place::Foundation) return w.m().Stapel(column - 1);
    return w.m().Iv1(column - 1);
}

// The arrow keys that bring the cursor to a place, the short way round.
void GoTo(GameWindow& w, Place place, int column = 0) {
    // A live reference: column and row are read again after the keys have moved the cursor. The
    // assertions below leave only this function on failure, so a caller that must stop has to
    // check for failures itself.
    const shell::KeyboardCursor& cursor = w.m().keys.cursor;
    // While the cursor is hidden the first arrow key only shows it where it stands. It is spent
    // here, before the distance is worked out, or the walk would end one place short.
    if (!cursor.Shown()) w.Key(Qt::Key_Right);
    // In the upper row the stock and the waste follow the eight foundations as places 9 and 10, so
    // the caller's column does not matter for them.
    if (place == Place::Stock) column = 9;
    if (place == Place::Waste) column = 10;
    // Steps to the right round a ring of ten; the added 10 keeps the remainder from going
    // negative. From 9 to 2 it is 3, so three steps right; from 2 to 9 it is 7, so three steps
    // left.
    const int right = (column - cursor.Column() + 10) % 10;
    for (int i = 0; i < std::min(right, 10 - right); ++i)
        w.Key(right <= 5 ? Qt::Key_Right : Qt::Key_Left);
    // The row changes last. Up and Down keep the column number, so the sideways walk works the
    // same in either row.
    if (place == Place::Column && cursor.At() != Place::Column) w.Key(Qt::Key_Down);
    if (place != Place::Column && cursor.At() == Place::Column) w.Key(Qt::Key_Up);
    ASSERT_TRUE(FrameShown(w));
    ASSERT_EQ(FrameOf(w), Around(SlotOf(w, place, column)))
        << "the frame is not around the place to click";
}

// A face-down card of this code, in the stock or a column, to swap into a
// place a case needs.
rules::Integer& FaceDown(rules::TableState& t, int code) {
    // The reference lets a case swap the card with another, which keeps each card on the table
    // once. A card already lying face up is not found and ends in the exception.
    for (int i = 1; i <= t.DeckCount; ++i)
        if (t.Deck(i) == code) return t.Deck(i);
    for (int c = 1; c <= 10; ++c)
        for (int d = 1; d <= t.HiddenCount(c); ++d)
            if (t.HiddenCards(c, d) == code) return t.HiddenCards(c, d);
    throw std::logic_error("no face-down card " + std::to_string(code));
}

TEST(KeyboardCursor, NothingOnTheTableDiffersUntilTheFirstArrowKey) {
    struct Row {
        const char* name;
        Qt::Key first;
    };
    for (const Row& row : {Row{"an arrow key", Qt::Key_Left}, Row{"the click key", Qt::Key_K},
                           Row{"the double-click key", Qt::Key_D}}) {
        SCOPED_TRACE(row.name);
        GameWindow w;
        w.Deal(kDraws);
        const rules::TableState before = w.t();
        const std::string shown = Snapshot(w.m());
        EXPECT_FALSE(FrameShown(w));
        // The first key shows it where it stands, on column 1, and acts on
        // no place: the click keys click only on a place the player sees.
        w.Key(row.first);
        EXPECT_TRUE(FrameShown(w));
        EXPECT_EQ(FrameOf(w), Around(w.m().Iv1(0)));
        EXPECT_TRUE(w.t() == before);
        EXPECT_EQ(Snapshot(w.m()), shown);
        EXPECT_TRUE(w.m().Command1.HasFocus()) << "the keys no longer walk the buttons";
    }
}

TEST(KeyboardCursor, ArrowKeysGoRoundTheRowsAndUpAndDownBetweenThem) {
    GameWindow w;
    w.Deal(kDraws);
    struct Step {
        Qt::Key key;
        Place place;
        int column;
        const char* why;
    };
    // One continuous walk: each row starts where the row before it ended, so a row cannot be moved
    // or dropped without changing the expectations after it.
    const Step path[] = {
        {Qt::Key_Right, Place::Column, 1, "the first arrow key shows it on column 1"},
        {Qt::Key_Left, Place::Column, 10, "left of column 1 is column 10"},
        {Qt::Key_Right, Place::Column, 1, "right of column 10 is column 1"},
        {Qt::Key_Right, Place::Column, 2, "one column right"},
        {Qt::Key_Down, Place::Column, 2, "nothing below the columns"},
        {Qt::Key_Up, Place::Foundation, 2, "up from column 2 is foundation 2 above it"},
        {Qt::Key_Up, Place::Foundation, 2, "nothing above the foundations"},
        {Qt::Key_Left, Place::Foundation, 1, "foundation 1 beside it"},
        {Qt::Key_Left, Place::Waste, 10, "left of foundation 1 is the waste, round the row"},
        {Qt::Key_Left, Place::Stock, 9, "the stock beside it"},
        {Qt::Key_Left, Place::Foundation, 8, "left of the stock is foundation 8"},
        {Qt::Key_Right, Place::Stock, 9, "and back"},
        {Qt::Key_Down, Place::Column, 9, "down from the stock is column 9"},
        {Qt::Key_Right, Place::Column, 10, "column 10"},
        {Qt::Key_Up, Place::Waste, 10, "up from column 10 is the waste above it"},
        {Qt::Key_Right, Place::Foundation, 1, "right of the waste is foundation 1"},
        {Qt::Key_Down, Place::Column, 1, "down from foundation 1 is column 1"},
        {Qt::Key_7, Place::Column, 7, "7 jumps to column 7"},
        {Qt::Key_Up, Place::Foundation, 7, "foundation 7 above it"},
        {Qt::Key_0, Place::Column, 10, "0 jumps down to column 10"},
        {Qt::Key_1, Place::Column, 1, "1 to column 1"},
        {Qt::Key_9, Place::Column, 9, "9 to column 9"},
        {Qt::Key_T, Place::Column, 9, "T reads the table and moves nothing"},
    };
    const rules::TableState before = w.t();
    for (const Step& s : path) {
        SCOPED_TRACE(s.why);
        w.Key(s.key);
        EXPECT_EQ(w.m().keys.cursor.At(), s.place);
        // SlotOf ignores the number for the stock and the waste; there it is the following steps,
        // such as Down from the stock to column 9, that prove the column.
        EXPECT_EQ(FrameOf(w), Around(SlotOf(w, s.place, s.column)));
        EXPECT_TRUE(FrameShown(w));
    }
    EXPECT_TRUE(w.t() == before) << "moving the cursor changes nothing on the table";
    // The pointer appears with a selection, so its absence shows that none of the keys selected
    // anything.
    EXPECT_FALSE(w.m().zeiger.Visible());
}

TEST(KeyboardCursor, ADigitShowsItOnItsColumnAndAFoundationTakesNoClick) {
    GameWindow w;
    w.Deal(kDraws);
    // Forget what was asked up to here, so that the check at the end covers only the keys of this
    // test.
    w.boxes.asked.clear();
    const rules::TableState before = w.t();
    const std::string shown = Snapshot(w.m());
    // Unlike an arrow key, a digit pressed while the cursor is hidden shows it and moves it at
    // once.
    w.Key(Qt::Key_4);
    EXPECT_TRUE(FrameShown(w));
    EXPECT_EQ(FrameOf(w), Around(w.m().Iv1(3)));
    // The foundations are only read: K and D there change nothing.
    w.Key(Qt::Key_Up);
    EXPECT_EQ(FrameOf(w), Around(w.m().Stapel(3)));
    w.Key(Qt::Key_K);
    w.Key(Qt::Key_D);
    w.Key(Qt::Key_T);
    EXPECT_TRUE(w.t() == before);
    w.m().keys.cursor.Hide();
    EXPECT_EQ(Snapshot(w.m()), shown);
    EXPECT_TRUE(w.boxes.asked.empty());
}

TEST(KeyboardCursor, BeforeTheFirstDealItFramesTheEmptyPlaceAndClicksNothing) {
    GameWindow w;
    const std::string shown = Snapshot(w.m());
    // The first press shows the cursor on column 1, the second moves it to column 2, whose empty
    // place starts at 1320 twips from the left.
    w.Key(Qt::Key_Right);
    w.Key(Qt::Key_Right);
    EXPECT_EQ(FrameOf(w), Around(1320, 1800, 1080, 1440));
    w.Key(Qt::Key_K);
    w.Key(Qt::Key_D);
    w.Key(Qt::Key_Up);
    w.Key(Qt::Key_K);
    EXPECT_EQ(Snapshot(w.m()), shown);
    EXPECT_TRUE(w.boxes.asked.empty());
}

// What the frame changes on the screen: every pixel that differs from the
// table without it lies outside every card, strip and pile the table shows,
// and outside the opaque part of the pointer, which stays whole in front of the
// frame. The frame itself shows, in light blue, beside its place.
TEST(KeyboardCursor, TheFrameCoversNoStripNoCardAndNotThePointer) {
    struct Case {
        const char* name;
        std::function<void(shell::Form_Main&)> setUp;
        Place place;
        int column;
        // Asserted before the pixels are compared, so a set-up that fails to bring up the pointer
        // cannot pass unnoticed.
        bool pointerShown;
    };
    const Case cases[] = {
        {"Herz 4 on Kreuz 5 below face-down cards",
         [](shell::Form_Main& m) {
             // Index 1 is the exposed card and index 2 the one above it on the screen. The state
             // is written directly, so RefreshTable has to carry it to the controls. The cards are
             // overwritten, not swapped, which may leave duplicates; this test looks only at the
             // drawing.
             m.table.OpenCount(3) = 2;
             m.table.OpenCards(3, 2) = 44;
             m.table.OpenCards(3, 1) = 4;
             m.RefreshTable();
         },
         Place::Column, 3, false},
        {"a selected column without face-down cards, the pointer above it",
         [](shell::Form_Main& m) { m.Iv1_Click(9); }, Place::Column, 10, true},
        {"the selected waste, the pointer over its top",
         [](shell::Form_Main& m) {
             // The waste is empty after the deal, so the stock has to be turned before there is a
             // card to select.
             m.Source_Hide_Click();
             m.Source_Click();
         },
         Place::Waste, 0, true},
    };
    // The pointer's own bitmap is needed for its alpha values: the frame may show through its
    // transparent pixels but not over its opaque ones.
    const QImage pointer =
        QImage(QStringLiteral(DOPPEL_DATA "/zeiger.bmp")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(pointer.isNull());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow w;
        w.Deal(kDraws);
        c.setUp(w.m());
        QWidget* window = w.m().form.Native();
        // Taken after the set-up and before the cursor moves, so every difference between the two
        // pictures comes from the cursor. Both are converted to one format to make the pixel
        // values comparable.
        const QImage before = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        GoTo(w, c.place, c.column);
        const QImage after = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(before.size(), after.size());

        std::vector<QRect> cards;
        // Hidden slots are left out, because the frame may be drawn where no card is showing.
        auto add = [&cards](const tk::Image& slot) {
            if (slot.Visible()) cards.push_back(PixelsOf(slot));
        };
        for (int i = 0; i < 10; ++i) {
            for (int k = 1; k <= 9; ++k) add(w.m().Ih(k)(i));
            for (int r = 1; r <= 13; ++r) add(w.m().Iv(r)(i));
        }
        for (int f = 0; f < 8; ++f) add(w.m().Stapel(f));
        add(w.m().Source);
        add(w.m().Source_Hide);
        const tk::Image& zeiger = w.m().zeiger;
        ASSERT_EQ(zeiger.Visible(), c.pointerShown);
        const QRect pointerAt = PixelsOf(zeiger);

        int changed = 0, covered = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y)) continue;
                ++changed;
                const QPoint p(x, y);
                const bool onCard = std::any_of(cards.begin(), cards.end(),
                                                [p](const QRect& r) { return r.contains(p); });
                // The order of the conditions matters: the bitmap is read only once the point is
                // known to lie inside the pointer's rectangle, and so within the image.
                const bool onArrow = zeiger.Visible() && pointerAt.contains(p) &&
                                     qAlpha(pointer.pixel(p - pointerAt.topLeft())) == 255;
                // The counter goes up only for a covered pixel, since the left side is evaluated
                // first. The first five are reported one by one; the rest are just counted.
                if ((onCard || onArrow) && covered++ < 5) {
                    ADD_FAILURE() << "the frame covers " << (onArrow ? "the pointer" : "a card")
                                  << " at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(covered, 0);
        const Rect f = FrameOf(w);
        // Two pixels in from the frame's left edge, at half its height. For column 2 the frame
        // starts at 1245 / 15 = 83, so pixel 85 is read, inside the band that ends before the card
        // at 88.
        EXPECT_EQ(QColor(after.pixel(f[0] / 15 + 2, (f[1] + f[3] / 2) / 15)), QColor(0, 224, 255))
            << "the frame's band on the left";
        // Without this, a frame that was never drawn would pass the check for covered pixels.
        EXPECT_GT(changed, 0);
    }
}

// Each case once with the mouse and once with the keys on the same table: the
// same handlers run, so table, slots and messages come out the same.
TEST(KeyboardCursor, ClickAndDoubleClickKeysDoWhatTheMouseDoes) {
    struct Case {
        const char* name;
        std::function<void(shell::Form_Main&)> setUp;
        Place place;
        int column;
        bool doubleClick;
        // What the action must have done to the table, judged apart from the comparison with the
        // mouse.
        std::function<bool(const rules::TableState&)> expect;
    };
    const auto none = [](shell::Form_Main&) {};
    const auto stockTurned = [](shell::Form_Main& m) { m.Source_Hide_Click(); };
    const Case cases[] = {
        {"click on a column selects it", none, Place::Column, 5, false,
         [](const rules::TableState& t) { return t.Selected(5); }},
        {"click on the stock turns three cards", none, Place::Stock, 0, false,
         [](const rules::TableState& t) { return t.WasteCount == 3 && t.DeckCount == 46; }},
        {"click on the waste selects its top card", stockTurned, Place::Waste, 0, false,
         [](const rules::TableState& t) { return t.Selected(rules::kWaste); }},
        {"click on a waiting card turns it",
         [](shell::Form_Main& m) {
             // Set by hand and then redrawn, so that the click meets a column whose next card
             // waits to be turned.
             m.table.TurnPending(4) = true;
             m.RefreshTable();
         },
         Place::Column, 4, false, [](const rules::TableState& t) { return !t.TurnPending(4); }},
        {"click on an empty column while the waste is selected moves nothing",
         [](shell::Form_Main& m) {
             m.table.OpenCount(10) = 0;
             m.Source_Hide_Click();
             m.Source_Click();
         },
         Place::Column, 10, false,
         [](const rules::TableState& t) { return t.OpenCount(10) == 0 && t.Selected(0); }},
        {"double-click on a column sends its ace up",
         [](shell::Form_Main& m) {
             // Brings card 1 to the exposed place by a swap, so the deck stays complete.
             std::swap(FaceDown(m.table, 1), m.table.OpenCards(3, 1));
             m.RefreshTable();
         },
         Place::Column, 3, true,
         [](const rules::TableState& t) {
             return t.FoundationCount(1) == 1 && t.TurnPending(3) && t.OpenCount(3) == 1;
         }},
        {"double-click on the waste sends its ace up",
         [](shell::Form_Main& m) {
             // The stock is turned first, because only then does the waste have a top card to
             // swap. That card is at index WasteCount, the end of the pile, while a column's
             // exposed card is at index 1.
             m.Source_Hide_Click();
             std::swap(FaceDown(m.table, 14), m.table.WastePile(m.table.WasteCount));
             m.RefreshTable();
         },
         Place::Waste, 0, true,
         [](const rules::TableState& t) { return t.FoundationCount(2) == 1 && t.WasteCount == 2; }},
        {"double-click on the stock turns twice", none, Place::Stock, 0, true,
         [](const rules::TableState& t) { return t.WasteCount == 6; }},
        {"double-click on a card that fits nowhere drops the selection",
         [](shell::Form_Main& m) { m.Iv1_Click(6); }, Place::Column, 2, true,
         [](const rules::TableState& t) {
             // Index 0 is the waste and 1 to 10 are the columns, so nothing at all may remain
             // selected, including column 7 from the set-up.
             for (int i = 0; i <= 10; ++i)
                 if (t.Selected(i)) return false;
             return t.OpenCount(2) == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow mouse;
        mouse.Deal(kDraws);
        // The same set-up runs on both windows after the same deal, so any later difference can
        // only come from the way of clicking.
        c.setUp(mouse.m());
        tk::Image& target = SlotOf(mouse, c.place, c.column);
        if (c.doubleClick) {
            mouse.DoubleClick(target);
        } else {
            mouse.Click(target);
        }

        GameWindow keys;
        keys.Deal(kDraws);
        c.setUp(keys.m());
        // Only after the set-up, since that may move the exposed card and with it the frame that
        // GoTo checks.
        GoTo(keys, c.place, c.column);
        keys.Key(c.doubleClick ? Qt::Key_D : Qt::Key_K);

        // Needed beside the comparison below: two tables on which nothing happened would be equal
        // as well.
        EXPECT_TRUE(c.expect(keys.t()));
        EXPECT_TRUE(keys.t() == mouse.t());
        EXPECT_EQ(Snapshot(keys.m()), Snapshot(mouse.m()));
        EXPECT_EQ(keys.boxes.asked, mouse.boxes.asked);
        // The frame follows the place: a column's exposed card moves as it changes.
        EXPECT_TRUE(FrameShown(keys));
        EXPECT_EQ(FrameOf(keys), Around(SlotOf(keys, c.place, c.column)));
    }
}

TEST(KeyboardCursor, AHeldClickKeyClicksOnce) {
    GameWindow w;
    w.Deal(kDraws);
    GoTo(w, Place::Stock);
    QWidget* focused = w.Focused();
    QTest::sendKeyEvent(QTest::KeyAction::Press, focused, Qt::Key_K, 'k', Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as auto-repeat, as a held key sends it. The event is
        // built by hand to set that flag.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"), true);
        QApplication::sendEvent(focused, &repeat);
    }
    QTest::sendKeyEvent(QTest::KeyAction::Release, focused, Qt::Key_K, 'k', Qt::NoModifier);
    // One click turns three cards. If the three repeats counted too, the waste would hold twelve.
    EXPECT_EQ(w.t().WasteCount, 3);
}

TEST(KeyboardCursor, AMouseClickPutsItAwayUntilTheNextArrowKey) {
    GameWindow w;
    w.Deal(kDraws);
    GoTo(w, Place::Column, 4);
    w.Click(w.m().Iv1(6));
    EXPECT_FALSE(FrameShown(w));
    EXPECT_TRUE(w.t().Selected(7)) << "the click itself acts as always";
    // Nothing is clicked on the hidden cursor's place: the click key shows
    // it again where it stood.
    w.Key(Qt::Key_K);
    EXPECT_TRUE(w.t().Selected(7));
    EXPECT_TRUE(FrameShown(w));
    EXPECT_EQ(FrameOf(w), Around(w.m().Iv1(3))) << "it shows again where it stood";
    w.Key(Qt::Key_Up);
    EXPECT_EQ(FrameOf(w), Around(w.m().Stapel(3)));
    // A click on a button puts it away too.
    QTest::mouseClick(w.m().Comm_highscore.Native(), Qt::LeftButton);
    EXPECT_FALSE(FrameShown(w));
}

TEST(Shortcuts, F2AndF1WhicheverButtonHasTheFocus) {
    GameWindow w;
    tk::Button* const buttons[] = {&w.m().Command1, &w.m().Comm_highscore, &w.m().Command3,
                                   &w.m().Command_Beenden};
    for (tk::Button* b : buttons) {
        SCOPED_TRACE(b->Caption());
        // The previous button's pass left its questions in the list.
        w.boxes.asked.clear();
        b->SetFocus();
        // The answer must be in place before the key, because the question is answered while the
        // key is being handled.
        w.boxes.newGame = tk::vbNo;
        const rules::TableState before = w.t();
        w.Key(Qt::Key_F2);
        EXPECT_EQ(w.boxes.asked, std::vector<std::string>{gamewindow::kNewGameQuestion});
        EXPECT_TRUE(w.t() == before) << "No keeps the table";

        w.boxes.newGame = tk::vbYes;
        const rules::Long games = w.t().GamesSinceStart;
        w.Key(Qt::Key_F2);
        EXPECT_EQ(w.t().GamesSinceStart, games + 1);
        EXPECT_EQ(w.FileList().GamesTotal, games + 1);

        // The help window stays from the previous pass. Hiding it makes the visibility check below
        // prove this press of F1; on the first pass there may be none yet.
        if (w.m().helpWindow() != nullptr) w.m().helpWindow()->form.Hide();
        b->SetFocus();
        w.Key(Qt::Key_F1);
        ASSERT_NE(w.m().helpWindow(), nullptr);
        EXPECT_TRUE(w.m().helpWindow()->form.Visible());
        w.m().form.Show();
    }
    // With Ctrl or Alt the keys are the desktop's, not the game's.
    w.boxes.asked.clear();
    w.m().Command1.SetFocus();
    w.Key(Qt::Key_F2, Qt::ControlModifier);
    w.Key(Qt::Key_F2, Qt::AltModifier);
    EXPECT_TRUE(w.boxes.asked.empty());
}

TEST(Shortcuts, F2DealsUnderTheCursorAndTheFrameFollows) {
    GameWindow w;
    w.Key(Qt::Key_Right);
    EXPECT_EQ(FrameOf(w), Around(120, 1800, 1080, 1440));
    // Set before F2 because the deal draws from it, and emptied afterwards because it is not tied
    // to the window and would carry over to later deals.
    tk::testing::SetRandomSequence(gamewindow::RandomsFor(kDraws));
    w.Key(Qt::Key_F2);
    tk::testing::SetRandomSequence({});
    // Column 1 has nine face-down cards; its exposed card lies below them.
    EXPECT_EQ(w.m().Iv1(0).Top(), 1800 + 9 * 120);
    EXPECT_EQ(FrameOf(w), Around(w.m().Iv1(0)));
}

TEST(Keyboard, TabEnterAndSpaceStayWithTheButtons) {
    GameWindow w;
    ASSERT_TRUE(w.m().Command1.HasFocus());
    // With No as the answer each press only adds a question, so presses can be counted without a
    // deal in between.
    w.boxes.newGame = tk::vbNo;
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.boxes.asked, std::vector<std::string>{gamewindow::kNewGameQuestion});

    // The cursor shown: Enter still presses the focused button.
    w.Key(Qt::Key_Right);
    ASSERT_TRUE(FrameShown(w));
    w.Key(Qt::Key_Return);
    w.Key(Qt::Key_Space);
    // One question from the first Enter, one from Enter with the cursor shown and one from Space.
    EXPECT_EQ(w.boxes.asked.size(), 3u);
    EXPECT_EQ(w.t().GamesSinceStart, 0);

    // Tab walks the buttons in the layout's order; the name box is disabled.
    tk::Button* const order[] = {&w.m().Comm_highscore, &w.m().Command3, &w.m().Command_Beenden,
                                 &w.m().Command1};
    for (tk::Button* b : order) {
        w.Key(Qt::Key_Tab);
        EXPECT_TRUE(b->HasFocus()) << b->Caption();
    }
    w.Key(Qt::Key_Backtab);
    EXPECT_TRUE(w.m().Command_Beenden.HasFocus());
    // The second step back reaches Command3, the button that opens the help.
    w.Key(Qt::Key_Backtab);
    w.Key(Qt::Key_Space);
    ASSERT_NE(w.m().helpWindow(), nullptr) << "Space pressed \"Hilfe\"";
    EXPECT_TRUE(w.m().helpWindow()->form.Visible());
}

TEST(Keyboard, WhileTheNameIsAwaitedEveryKeyBelongsToTheNameBox) {
    // Stands for the whole test, so that the date written with the entry is the known kDayText.
    gamewindow::GermanDay day;
    GameWindow w;
    w.Deal(kDraws);
    // Leaves the game one move from its end with 75 on the clock, the number the entry in the file
    // must begin with.
    gamewindow::SetNearlyWon(w.t(), 75);
    w.m().RefreshTable();
    GoTo(w, Place::Column, 1);

    Rect frameDuring{};
    std::string textDuring;
    // Must be set up before the winning key: the handling of that key does not return until the
    // name is entered, and this block runs in the meantime.
    gamewindow::WhileWaiting wait(w, [&] {
        ASSERT_TRUE(w.t().NameWait);
        ASSERT_TRUE(w.m().InName.HasFocus());
        // The frame marks the place of the last card, now empty.
        EXPECT_EQ(FrameOf(w), Around(w.m().Iv1(0)));
        frameDuring = FrameOf(w);
        QTest::keyClicks(w.Focused(), QStringLiteral("Ki"));
        // Of these only Left has an effect: it moves the text cursor between "K" and "i", so the
        // following "D" lands there and gives "KDi".
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F1, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left}) w.Key(k);
        QTest::keyClicks(w.Focused(), QStringLiteral("D"));
        textDuring = w.m().InName.Text();
        w.Key(Qt::Key_Return);
    });
    w.Key(Qt::Key_D);
    // "K" and "D" were letters of the name, the arrow moved in it, F1 and F2 did nothing.
    EXPECT_EQ(textDuring, "KDi");
    // The one question comes from the deal at the start; F2 during the entry added none.
    EXPECT_EQ(w.boxes.asked, std::vector<std::string>{gamewindow::kNewGameQuestion});
    EXPECT_EQ(w.m().helpWindow(), nullptr);
    EXPECT_EQ(w.m().keys.cursor.At(), Place::Column);
    EXPECT_FALSE(w.t().NameWait);
    const std::string bytes = w.File();
    // Only the first line of the file is compared, up to its line end; the new entry stands there.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              std::string("75,\"KDi\",\"") + gamewindow::kDayText + "\"");
    // After the entry the keys are the game's again.
    w.Key(Qt::Key_Right);
    EXPECT_EQ(FrameOf(w), Around(w.m().Iv1(1)));
}

// The winnable deal played to its end from the keyboard alone: F2 deals, the
// arrow keys go to each place, K and D click there, and the name is typed.
TEST(WholeGame, WinnableDealWonFromTheKeyboardAndEnteredInTheList) {
    gamewindow::GermanDay day;
    besttimes::BestTimeList file = besttimes::EmptyBestTimes();
    // Two earlier games, so that the deal must raise the total to 3 and the win must leave it
    // there.
    file.GamesTotal = 2;
    GameWindow w(&file);
    // A reference to the live state, so the checks below see the table after each step.
    rules::TableState& t = w.t();
    tk::testing::SetRandomSequence(gamewindow::RandomsFor(kDraws));
    w.Key(Qt::Key_F2);
    tk::testing::SetRandomSequence({});
    ASSERT_EQ(w.boxes.asked, std::vector<std::string>{gamewindow::kNewGameQuestion});
    ASSERT_EQ(w.FileList().GamesTotal, 3);

    // Turns a recorded step into keys: the arrows to the place, then D or K. The steps count
    // columns from 0, GoTo from 1.
    auto play = [&w](player::Step step) {
        bool doubleClick = false;
        switch (step.action) {
            case player::Action::DoubleClickColumn:
                doubleClick = true;
                [[fallthrough]];
            case player::Action::ClickColumn:
                GoTo(w, Place::Column, step.index + 1);
                break;
            case player::Action::ClickStock:
                GoTo(w, Place::Stock);
                break;
            case player::Action::DoubleClickWaste:
                doubleClick = true;
                [[fallthrough]];
            case player::Action::ClickWaste:
                GoTo(w, Place::Waste);
                break;
        }
        w.Key(doubleClick ? Qt::Key_D : Qt::Key_K);
    };
    // The last step is held back, because it wins the game and needs the name entry prepared
    // first.
    const std::size_t last = winnable_deal::kSteps.size() - 1;
    int ticks = 0;
    for (std::size_t i = 0; i < last; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        play(winnable_deal::kSteps[i]);
        // The clock is moved by hand at steps 0, 40, 80 and so on, so its final value is known
        // exactly; 100 steps would give 3 ticks.
        if (i % 40 == 0) {
            w.m().Timer1_Timer();
            ++ticks;
        }
        ASSERT_FALSE(t.GameWon);
        // A failed assertion in GoTo leaves only GoTo, and the step would still press its key.
        // This stops the game at the first wrong step.
        ASSERT_FALSE(HasFailure());
    }
    ASSERT_EQ(rules::CardsRemaining(t), 1);

    bool typed = false;
    gamewindow::WhileWaiting wait(w, [&] {
        // Proves that the entry was really awaited; otherwise the checks in this block would be
        // skipped without notice.
        typed = true;
        EXPECT_TRUE(w.m().InName.HasFocus());
        EXPECT_EQ(w.m().Platz.Caption(), "Platz: 1");
        QTest::keyClicks(w.Focused(), QStringLiteral("Tastatur"));
        w.Key(Qt::Key_Return);
    });
    // Returns only after the block above has typed the name and pressed Enter.
    play(winnable_deal::kSteps[last]);
    ASSERT_TRUE(typed);
    EXPECT_TRUE(t.GameWon);
    EXPECT_EQ(rules::CardsRemaining(t), 0);
    EXPECT_FALSE(t.NameWait);
    EXPECT_EQ(w.m().Zeitanzeige.Caption(), rules::ClockCaption(ticks));
    EXPECT_EQ(w.boxes.asked.size(), 1u) << "no message besides the new-game question";
    const std::string bytes = w.File();
    // The ticks counted in the loop are the time of the entry, so the clock and the file are
    // checked against the same number.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              std::to_string(ticks) + ",\"Tastatur\",\"" + gamewindow::kDayText + "\"");
    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(after.GamesTotal, 3);
    EXPECT_EQ(after.WinsTotal, 1);
}

}  // namespace
