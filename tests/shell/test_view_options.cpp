// The player's looks on the real main window, offscreen: high contrast (the
// table black, its texts at 4.5:1 or more, the selected run marked on its
// cards), four colours on the cards shown, each kept for the next start; and
// a size never larger than the screen's free area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "shell/form_highscore.h"
#include "shell/form_main.h"
#include "shell/player_options.h"
#include "support/program_folder.h"
#include "support/contrast.h"

namespace {

using testfolder::Answers;
using testfolder::ProgramFolder;

using testcontrast::Contrast;

class ViewOptionsTest : public ::testing::Test {
  protected:
    void Start() {
        main = std::make_unique<shell::Form_Main>();
        main->Form_Load();
        main->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->form.Native()));
    }
    void TearDown() override {
        main.reset();
        tk::SetZoom(1);
        QApplication::processEvents();
    }
    // The window as the screen shows it, at 1x.
    QImage Grab() {
        QApplication::processEvents();
        return main->form.Native()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The strongest contrast of any pixel of a label's place (twips) against
    // the ground at its top-left corner: its text against its ground.
    double TextContrast(const QImage& shot, const tk::Label& label) {
        const QRect r(label.Left() / 15, label.Top() / 15, label.Width() / 15, label.Height() / 15);
        const QRgb ground = shot.pixel(r.topLeft());
        double best = 1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                best = std::max(best, Contrast(shot.pixel(x, y), ground));
            }
        }
        return best;
    }
    std::string Kept() {
        std::ifstream in(folder.optionsFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ProgramFolder folder;
    Answers answers;
    std::unique_ptr<shell::Form_Main> main;
};

TEST_F(ViewOptionsTest, HighContrastBlackensTheTableAndKeepsItsTextsReadable) {
    Start();
    main->Zeitanzeige.SetCaption("12:34");
    main->Status.SetCaption("1.Runde: 3 Karten heben");
    const QImage before = Grab();
    EXPECT_EQ(before.pixel(1, 1), qRgb(0, 64, 0)) << "the layout's green without the option";
    const double clockBefore = TextContrast(before, main->Zeitanzeige);

    main->view.SetHighContrast(true);
    const QImage after = Grab();
    EXPECT_EQ(after.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_GE(TextContrast(after, main->Zeitanzeige), 4.5) << "before: " << clockBefore;
    EXPECT_GE(TextContrast(after, main->Status), 4.5);
    EXPECT_NE(Kept().find("HoherKontrast=1"), std::string::npos) << Kept();

    // Kept for the next start, and off again gives the layout's colours.
    main.reset();
    Start();
    EXPECT_TRUE(main->view.Look().highContrast);
    main->view.SetHighContrast(false);
    EXPECT_EQ(Grab().pixel(1, 1), qRgb(0, 64, 0));
}

// The magenta of the mark somewhere along the run's left edge.
bool Marked(const QImage& shot, int column, int top, int bottom) {
    const int x = 8 + 80 * (column - 1);
    for (int y = top; y < bottom; ++y) {
        for (int dx = 0; dx < 4; ++dx) {
            if (shot.pixel(x + dx, y) == qRgb(255, 0, 255)) return true;
        }
    }
    return false;
}

TEST_F(ViewOptionsTest, InHighContrastTheSelectedRunIsMarkedOnItsCards) {
    Start();
    rules::TableState& t = main->table;
    t.HiddenCount(3) = 2;
    t.HiddenCards(3, 1) = 40;
    t.HiddenCards(3, 2) = 41;
    t.OpenCount(3) = 2;
    t.OpenCards(3, 2) = 13;  // the king of hearts on the face-down cards
    t.OpenCards(3, 1) = 25;  // the queen of spades exposed
    t.DrawCount = 3;
    t.Selected(3) = true;
    main->zeiger.SetVisible(true);
    main->RefreshTable();
    // The run: from y 136 (below two strips) to the foot of the exposed card.
    EXPECT_FALSE(Marked(Grab(), 3, 136, 248)) << "marked only by the pointer without the option";
    main->view.SetHighContrast(true);
    EXPECT_TRUE(Marked(Grab(), 3, 136, 248));
    t.Selected(3) = false;
    main->RefreshTable();
    EXPECT_FALSE(Marked(Grab(), 3, 136, 248)) << "the mark goes with the selection";
}

TEST_F(ViewOptionsTest, FourColoursShowOnTheCardsOfTheTableAndAreKept) {
    Start();
    rules::TableState& t = main->table;
    t.FoundationCount(1) = 1;
    t.FoundationCards(1, 1) = 27;  // the ace of diamonds
    t.FoundationCount(2) = 1;
    t.FoundationCards(2, 1) = 40;  // the ace of clubs
    t.DrawCount = 3;
    main->RefreshTable();
    // The middle of each ace's large pip.
    const QPoint karo(8 + 36, 8 + 50), kreuz(88 + 36, 8 + 50);
    QImage shot = Grab();
    EXPECT_EQ(shot.pixel(karo), qRgb(206, 0, 0));
    EXPECT_EQ(shot.pixel(kreuz), qRgb(16, 16, 16));
    main->view.SetFourColour(true);
    shot = Grab();
    EXPECT_EQ(shot.pixel(karo), qRgb(80, 0, 208)) << "Karo blue";
    EXPECT_EQ(shot.pixel(kreuz), qRgb(12, 132, 120)) << "Kreuz green";
    EXPECT_NE(Kept().find("VierfarbigesBlatt=1"), std::string::npos) << Kept();
}

TEST_F(ViewOptionsTest, TheSizeNeverPassesTheScreensFreeArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The largest of the sizes whose window fits on this screen.
    double fits = 1;
    for (const double size : shell::kTableSizes) {
        if (std::lround(822 * size) <= area.width() && std::lround(520 * size) <= area.height()) {
            fits = size;
        }
    }
    // A kept size of 4 opens at the largest that fits.
    ASSERT_TRUE(shell::WritePlayerOptions(folder.optionsFile(), {4, false, {}}));
    Start();
    EXPECT_EQ(tk::Zoom(), fits);
    EXPECT_EQ(main->form.Native()->width(), std::lround(822 * fits));
    for (int i = 0; i < 10; ++i) main->view.Bigger();
    EXPECT_EQ(tk::Zoom(), fits) << "Ctrl+Plus stops where the window would leave the screen";
    main->view.NormalSize();
    EXPECT_EQ(tk::Zoom(), 1.0);
    EXPECT_EQ(main->form.Native()->size(), QSize(822, 520));
    main->view.Smaller();
    EXPECT_EQ(tk::Zoom(), 1.0) << "nothing smaller than the layout";
}

// "An Fenster anpassen": the window's size decides the table's. The whole
// layout at the largest size that fits, centred; a click lands on what shows
// under it; a legible smallest size; without the choice resizing moves nothing.
TEST_F(ViewOptionsTest, ChosenTheWholeTableFollowsTheWindowsSize) {
    Start();
    QWidget* window = main->form.Native();
    tk::Button& newGame = main->Command1;
    rules::TableState& t = main->table;
    t.OpenCount(3) = 1;
    t.OpenCards(3, 1) = 25;  // the queen of spades exposed in column 3
    t.DrawCount = 3;
    main->RefreshTable();

    window->resize(1844, 1200);
    QApplication::processEvents();
    EXPECT_EQ(main->form.Scale(), 1.0) << "without the choice the size follows the zoom";
    EXPECT_EQ(newGame.Native()->geometry(), QRect(8, 496, 81, 17)) << "and nothing moves";
    EXPECT_EQ(window->minimumSize(), QSize(822, 520)) << "no smaller than the table";

    main->view.SetFitToWindow(true);
    EXPECT_NE(Kept().find("AnFensterAnpassen=1"), std::string::npos) << Kept();
    window->resize(1844, 1040);
    QApplication::processEvents();
    // Twice the layout's 822 x 520 fills the height of 1844 x 1040, with 100
    // pixels of table to each side.
    ASSERT_DOUBLE_EQ(main->form.Scale(), 2.0);
    EXPECT_EQ(newGame.Native()->geometry(), QRect(100 + 16, 992, 162, 34));
    EXPECT_DOUBLE_EQ(newGame.Native()->font().pointSizeF(), 8.25 * 2);
    const QImage shot = Grab();
    EXPECT_EQ(shot.pixel(50, 600), qRgb(0, 64, 0)) << "the margin is the table's green";
    // The queen at twice her size, at the top of her column.
    const QPoint queen(100 + 2 * 168 + 72, 2 * 120 + 96);
    // Her face 144 pixels wide, from x 436 on: the table's green either side.
    const int y = queen.y();
    EXPECT_EQ(shot.pixel(432, y), qRgb(0, 64, 0));
    EXPECT_EQ(shot.pixel(446, y), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(570, y), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(584, y), qRgb(0, 64, 0));
    QTest::mouseClick(window, Qt::LeftButton, {}, queen);
    EXPECT_TRUE(t.Selected(3)) << "the click finds the column where it shows";

    // Smaller than the smallest legible size the window does not go.
    window->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(617, 390));
    EXPECT_DOUBLE_EQ(main->form.Scale(), 0.75);

    // Kept for the next start; off again, the window takes the table's size.
    main.reset();
    Start();
    EXPECT_TRUE(main->form.FitsToWindow());
    main->view.SetFitToWindow(false);
    QApplication::processEvents();
    EXPECT_EQ(main->form.Native()->size(), QSize(822, 520));
    EXPECT_EQ(Kept().find("AnFensterAnpassen"), std::string::npos) << Kept();
}

// The best-time list's window, its text and the font the layout names grow
// with the size the player chose, and shrink back.
TEST_F(ViewOptionsTest, TheTextWindowsGrowWithTheChosenSize) {
    Start();
    main->Comm_highscore_Click();
    besttimes::Form_Highscore* window = main->highscoreWindow();
    ASSERT_NE(window, nullptr);
    auto* view = static_cast<QTextEdit*>(window->RTB1.Native());
    // The size of the list's first character as the view lays it out.
    auto textSize = [view] {
        QTextCursor cursor(view->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        const QFont font = cursor.charFormat().font();
        return font.pointSizeF() > 0 ? font.pointSizeF() : view->font().pointSizeF();
    };
    const QSize window1 = window->form.Native()->size();
    const double text1 = textSize();
    const double font1 = view->font().pointSizeF();
    tk::SetZoom(1.5);
    EXPECT_EQ(window->form.Native()->size(), QSize(std::lround(window1.width() * 1.5),
                                                   std::lround(window1.height() * 1.5)));
    EXPECT_DOUBLE_EQ(view->font().pointSizeF(), font1 * 1.5) << "Courier New 11.25 at 1.5";
    EXPECT_DOUBLE_EQ(textSize(), text1 * 1.5);
    tk::SetZoom(1);
    EXPECT_EQ(window->form.Native()->size(), window1);
    EXPECT_DOUBLE_EQ(textSize(), text1);
}

}  // namespace
