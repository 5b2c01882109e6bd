// The main window as laid out, before start-up changes anything.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "shell/form_main.h"

namespace {

// Builds a fresh main window in each test and compares its controls with expected values, without
// calling Form_Load, so what is measured is the state the constructor leaves. Positions and sizes
// read through the toolkit are in twips, fifteen to a pixel, while native widgets and grabbed
// images are measured in pixels. Tables of rows such as this one drive loops that run the same
// checks on control after control. Two tests also show the window, because focus and tabbing need
// it on screen.
struct Place {
    const char* name;
    const tk::Widget* control;
    int left, top, width, height;
};

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

TEST(Layout, WindowHasItsSizeColourAndTitle) {
    shell::Form_Main main;
    QWidget* w = main.form.Native();
    // Pixels here, not twips: the corners probed below are therefore 0 and 821 across, 0 and 519
    // down.
    EXPECT_EQ(w->size(), QSize(822, 520));
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test
    // and the caption may go on after the version.
    EXPECT_EQ(main.form.Caption().rfind("Doppelpatience V1.6", 0), 0u);
    const QImage shown = w->grab().toImage();
    for (QPoint corner : {QPoint(0, 0), QPoint(821, 0), QPoint(0, 519), QPoint(821, 519)}) {
        EXPECT_EQ(shown.pixelColor(corner), Rgb(0, 64, 0)) << corner.x() << "," << corner.y();
    }
}

TEST(Layout, ControlsStandAtTheirPlaces) {
    shell::Form_Main main;
    // The last three rows are children of the frame and their places count from the frame's
    // corner: InName's left of 600 would lie outside a frame that starts at 2640 if it counted
    // from the window.
    const Place places[] = {
        {"Command1", &main.Command1, 120, 7440, 1215, 255},
        {"Comm_highscore", &main.Comm_highscore, 1920, 7440, 1215, 255},
        {"Command3", &main.Command3, 3840, 7440, 735, 255},
        {"Command_Beenden", &main.Command_Beenden, 8880, 7440, 1095, 255},
        {"Status", &main.Status, 5160, 7440, 3135, 255},
        {"Zeitanzeige", &main.Zeitanzeige, 10440, 7320, 1695, 375},
        {"Diddle", &main.Diddle, 4080, 960, 3420, 3630},
        {"Scull", &main.Scull, 4560, 720, 2820, 2100},
        {"FrBestzeiteintrag", &main.FrBestzeiteintrag, 2640, 4680, 6135, 1455},
        {"Label1", &main.Label1, 600, 240, 4935, 1455},
        {"InName", &main.InName, 600, 480, 4935, 420},
        {"Platz", &main.Platz, 1680, 960, 2655, 375},
    };
    for (const Place& p : places) {
        // The rows share the same check lines, so the control's name has to be added to a failure
        // message to tell which one is off.
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->Left(), p.left);
        EXPECT_EQ(p.control->Top(), p.top);
        EXPECT_EQ(p.control->Width(), p.width);
        EXPECT_EQ(p.control->Height(), p.height);
        // Show is not called here, so this reads the control's own setting and not whether it is
        // on screen. Form_Load later hides some of these controls.
        EXPECT_TRUE(p.control->Visible());
        EXPECT_TRUE(p.control->Enabled());
    }
    // The parent matters beyond the coordinates: hiding or disabling the frame takes its children
    // with it.
    EXPECT_EQ(main.Label1.Native()->parentWidget(), main.FrBestzeiteintrag.Native());
    EXPECT_EQ(main.InName.Native()->parentWidget(), main.FrBestzeiteintrag.Native());
    EXPECT_EQ(main.Platz.Native()->parentWidget(), main.FrBestzeiteintrag.Native());
}

TEST(Layout, CardSlotsStandInTheirColumnsAndRows) {
    shell::Form_Main main;
    // Slots are numbered from 1 in the formulas but indexed from 0, hence the f - 1. The pitch is
    // 1200 twips and a slot is 1080 wide, which leaves 120 between neighbours; the eighth starts
    // at 8520.
    for (int f = 1; f <= 8; ++f) {
        const tk::Image& s = main.Stapel(f - 1);
        EXPECT_EQ(s.Left(), 120 + 1200 * (f - 1));
        EXPECT_EQ(s.Top(), 120);
        EXPECT_EQ(s.Width(), 1080);
        EXPECT_EQ(s.Height(), 1440);
    }
    EXPECT_EQ(main.Source_Hide.Left(), 9960);
    EXPECT_EQ(main.Source.Left(), 11160);
    EXPECT_EQ(main.Source.Top(), 120);
    EXPECT_EQ(main.zeiger.Left(), 9720);
    EXPECT_EQ(main.zeiger.Top(), 1440);
    EXPECT_EQ(main.zeiger.Width(), 675);
    EXPECT_EQ(main.zeiger.Height(), 360);
    for (int c = 1; c <= 10; ++c) {
        const int left = 120 + 1200 * (c - 1);
        // The nine strips of a column join without gaps: the last starts at 1800 + 8 * 120 = 2760
        // and ends at 2880, where Iv(2) begins.
        for (int k = 1; k <= 9; ++k) {
            const tk::Image& s = main.Ih(k)(c - 1);
            EXPECT_EQ(s.Left(), left);
            EXPECT_EQ(s.Top(), 1800 + 120 * (k - 1));
            EXPECT_EQ(s.Height(), 120);
        }
        // Row 1 stands lowest, not first: rows 2 to 13 run down from 2880, and row 13, at 3120 +
        // 10 * 240 = 5520, ends at 5760 in the first column, exactly where row 1 starts.
        EXPECT_EQ(main.Iv(1)(c - 1).Top(), 5760);
        EXPECT_EQ(main.Iv(2)(c - 1).Top(), 2880);
        EXPECT_EQ(main.Iv(2)(c - 1).Height(), 240);
        for (int r = 3; r <= 13; ++r) {
            const tk::Image& s = main.Iv(r)(c - 1);
            EXPECT_EQ(s.Left(), left);
            EXPECT_EQ(s.Top(), 3120 + 240 * (r - 3));
            EXPECT_EQ(s.Width(), 1095);
            // Outside the first column the rows are 255 high at a pitch of 240, so each reaches 15
            // twips, one pixel, into the row below.
            EXPECT_EQ(s.Height(), c == 1 ? 240 : 255);
        }
    }
    // The pointer stands in front of every card slot: a click where it
    // covers the first foundation's lower edge reaches the pointer.
    main.zeiger.SetLeft(330);
    // The point lies in both images: the pointer now covers 330 to 1005 across and 1440 to 1800
    // down, the first foundation 120 to 1200 and 120 to 1560. Only the stacking order decides
    // which is returned.
    EXPECT_EQ(main.form.ImageAt(400, 1500), &main.zeiger);
}

TEST(Layout, TextsColoursAndFonts) {
    shell::Form_Main main;
    EXPECT_EQ(main.Command1.Caption(), "neues Spiel");
    EXPECT_EQ(main.Comm_highscore.Caption(), "Bestzeiten");
    EXPECT_EQ(main.Command3.Caption(), "Hilfe");
    EXPECT_EQ(main.Command_Beenden.Caption(), "Beenden");
    EXPECT_EQ(main.Status.Caption(), "");
    EXPECT_EQ(main.Zeitanzeige.Caption(), "");
    EXPECT_EQ(main.FrBestzeiteintrag.Caption(), "Eintrag in die Bestzeitliste");
    EXPECT_EQ(main.Label1.Caption(), "Gratulation, bitte geben Sie Ihren Namen ein:");
    EXPECT_EQ(main.Platz.Caption(), "Platz:");
    EXPECT_EQ(main.InName.Text(), "");

    // Expected look of one label. An empty back means that the label's ground is not checked.
    struct Look {
        const char* name;
        const tk::Widget* control;
        QColor text;
        std::optional<QColor> back;
        double points;
        bool bold;
        Qt::Alignment align;
    };
    const Look looks[] = {
        {"Status", &main.Status, Rgb(0, 192, 192), Rgb(0, 64, 0), 8.25, false, Qt::AlignLeft},
        {"Zeitanzeige", &main.Zeitanzeige, Rgb(0, 128, 128), Rgb(0, 64, 0), 12, true,
         Qt::AlignRight},
        {"Label1", &main.Label1, Rgb(0, 0, 255), std::nullopt, 9.75, true, Qt::AlignHCenter},
        {"Platz", &main.Platz, Rgb(192, 0, 192), std::nullopt, 13.5, true, Qt::AlignHCenter},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        // The cast gives null for a widget that is no QLabel, and the assertion then ends the test
        // before the pointer is used.
        auto* label = qobject_cast<QLabel*>(l.control->Native());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), l.text);
        if (l.back) {
            // Qt paints the palette's Window colour behind a label only with this flag set; the
            // colour alone would not show.
            EXPECT_TRUE(label->autoFillBackground());
            EXPECT_EQ(label->palette().color(QPalette::Window), *l.back);
        }
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), l.points);
        EXPECT_EQ(label->font().bold(), l.bold);
        EXPECT_FALSE(label->font().italic());
        // The mask drops the vertical alignment bits, which would otherwise make the comparison
        // fail.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, l.align);
        // QFont::family gives the requested name, even where the system substitutes another font,
        // so this holds on machines without it.
        EXPECT_EQ(label->font().family(), "MS Sans Serif") << "asked for by name";
    }
    EXPECT_DOUBLE_EQ(main.InName.Native()->font().pointSizeF(), 12);
    EXPECT_TRUE(main.InName.Native()->font().bold());
}

TEST(Layout, StackingPutsButtonsFrameAndPictureBoxesInFrontOfLabels) {
    shell::Form_Main main;
    // Qt keeps sibling widgets in stacking order, the later child in front, so a higher index
    // means nearer to the viewer.
    const QObjectList& children = main.form.Native()->children();
    auto z = [&](const tk::Widget& w) { return children.indexOf(w.Native()); };
    for (const tk::Widget* front : std::initializer_list<const tk::Widget*>{
             &main.Command1, &main.FrBestzeiteintrag, &main.Diddle, &main.Scull}) {
        EXPECT_GT(z(*front), z(main.Status));
        EXPECT_GT(z(*front), z(main.Zeitanzeige));
    }
    // Order counts only among siblings, so the frame's children need their own list. Label1 spans
    // 240 to 1695 down and would cover InName at 480 and Platz at 960 if it stood in front.
    const QObjectList& inFrame = main.FrBestzeiteintrag.Native()->children();
    EXPECT_GT(inFrame.indexOf(main.Platz.Native()), inFrame.indexOf(main.Label1.Native()));
    EXPECT_GT(inFrame.indexOf(main.InName.Native()), inFrame.indexOf(main.Label1.Native()));
}

TEST(Layout, TabOrderAndFirstFocus) {
    shell::Form_Main main;
    main.Show();
    EXPECT_TRUE(main.Command1.HasFocus());
    std::vector<QWidget*> visited;
    QWidget* w = main.Command1.Native();
    for (int i = 0; i < 6; ++i) {
        // The focus chain is a ring through the window's widgets, including those Tab does not
        // stop at; these are skipped to get the real stops.
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        visited.push_back(w);
    }
    // The name field comes directly after the first button because the frame around it is still
    // visible and enabled here.
    EXPECT_EQ(visited[0], main.InName.Native());
    EXPECT_EQ(visited[1], main.Comm_highscore.Native());
    EXPECT_EQ(visited[2], main.Command3.Native());
    EXPECT_EQ(visited[3], main.Command_Beenden.Native());
    EXPECT_EQ(visited[4], main.Scull.Native());
    EXPECT_EQ(visited[5], main.Diddle.Native());
    main.form.Hide();
}

// Contrast ratio of two colours as the accessibility guidelines reckon it.
double Contrast(QColor a, QColor b) {
    // Relative luminance, from 0 for black to 1 for white: each channel is made linear first, then
    // weighted. The table green, 0, 64, 0, comes to about 0.037.
    auto luminance = [](QColor c) {
        auto lin = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker, so the order of arguments does not matter, and 0.05 keeps black from
    // dividing by zero. White on the table green gives 1.05 / 0.087, about 12.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The keyboard focus stands out on the green table: once Tab has moved it,
// the focused button's edge contrasts with the table, and the pixels just
// inside change against the unfocused button by at least 3:1; the button that
// lost the focus looks as before.
TEST(Layout, KeyboardFocusIsVisibleOnTheGreenTable) {
    shell::Form_Main main;
    // As start-up leaves it: the best-time entry hidden, so Tab goes on to "Bestzeiten".
    main.FrBestzeiteintrag.SetEnabled(false);
    main.FrBestzeiteintrag.SetVisible(false);
    main.Show();
    QWidget* window = main.form.Native();
    // Keyboard focus is only effective in an active window, so the key press has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QImage before = window->grab().toImage();
    QTest::keyClick(main.Command1.Native(), Qt::Key_Tab);
    ASSERT_TRUE(main.Comm_highscore.HasFocus());
    const QImage after = window->grab().toImage();
    const QColor green(0, 64, 0);

    const QRect b = main.Comm_highscore.Native()->geometry();
    // midX is four pixels from the left edge, not the middle of the button; midY is the true
    // middle.
    const int midX = b.left() + 4, midY = b.center().y();
    struct Side {
        const char* name;
        QPoint edge, inside;  // the outermost pixel, and one two pixels in
    };
    // QRect's right() and bottom() are the last pixels inside the rectangle, so all four edge
    // points lie on the button itself.
    const Side sides[] = {
        {"left", {b.left(), midY}, {b.left() + 2, midY}},
        {"right", {b.right(), midY}, {b.right() - 2, midY}},
        {"top", {midX, b.top()}, {midX, b.top() + 2}},
        {"bottom", {midX, b.bottom()}, {midX, b.bottom() - 2}},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        // Black against this green reaches only about 1.7, so the edge passes only by being
        // clearly lighter than the table.
        EXPECT_GE(Contrast(after.pixelColor(s.edge), green), 3.0);
        EXPECT_GE(Contrast(after.pixelColor(s.inside), before.pixelColor(s.inside)), 3.0);
    }
    const QRect lost = main.Command1.Native()->geometry();
    // In the first grab this button still held its initial focus, so equality also requires that
    // this focus, not yet moved by a key, looks like no focus.
    EXPECT_EQ(after.copy(lost), before.copy(lost)) << "the ring went with the focus";
    main.form.Hide();
}

TEST(Layout, TimerTicksEverySecondFromTheStart) {
    shell::Form_Main main;
    // In milliseconds. The timer already runs on a window for which Form_Load was not called.
    EXPECT_EQ(main.Timer1.Interval(), 1000);
    EXPECT_TRUE(main.Timer1.Enabled());
}

}  // namespace
