// The best-time window, the help window and the end of the program, as the
// player meets them.
#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>

#include "besttimes/best_time_file.h"
#include "shell/form_highscore.h"
#include "shell/form2.h"
#include "shell/form_main.h"
#include "support/program_folder.h"

namespace {

using testfolder::Answers;
using testfolder::ProgramFolder;

class WindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        main = std::make_unique<shell::Form_Main>();
        // The file is read right after a click: the click waits for its write.
        main->SetBestTimesPatience(std::chrono::minutes(1));
        main->Form_Load();
    }
    void TearDown() override {
        main.reset();
        QLocale::setDefault(QLocale::c());
        QApplication::processEvents();
    }
    std::string Shown() { return main->highscoreWindow()->RTB1.PlainText(); }

    // Members are destroyed in reverse order, so the folder and the answers outlive the form even
    // if TearDown did not run.
    ProgramFolder folder;
    Answers answers;
    std::unique_ptr<shell::Form_Main> main;
};

TEST_F(WindowsTest, BestTimesShowFilledPlacesAndStatistics) {
    rules::TableState& t = main->table;
    // 125 seconds must read 2:05. The 3600 of the second place must read 60:00, as minutes are not
    // carried into hours.
    t.BestSeconds(1) = 125;
    t.BestName(1) = "Hans";
    t.BestDate(1) = "22. Apr 2007 14:05";
    t.BestSeconds(2) = 3600;
    // The brace and \par would end a group and start a paragraph if they reached the rich text
    // unescaped; they must show as typed. The ü makes the name 15 characters in 16 bytes, and the
    // ten spaces expected after it fill 25 characters, so padding goes by characters.
    t.BestName(2) = "a}\\par{b J\xC3\xBCrgen";
    t.BestDate(2) = "3. Dez 2026 9:07";
    // The shares are rounded to two places: 2 of 7 is 28,57% and 1 of 3 is 33,33%.
    t.GamesTotal = 7;
    t.WinsTotal = 2;
    t.GamesSinceStart = 3;
    t.WinsSinceStart = 1;
    main->Comm_highscore_Click();
    main->Comm_highscore_Click();  // shown once, not twice
    EXPECT_EQ(Shown(),
              " 1:   2:05  Hans                       22. Apr 2007 14:05\n"
              " 2:  60:00  a}\\par{b J\xC3\xBCrgen" +
                  std::string(10, ' ') +
                  "  3. Dez 2026 9:07\n"
                  "\n"
                  "Spiele 7 Gewonnen: 2 [28,57%]  Seit Spielstart 3 Gewonnen: 1 [33,33%]");
    besttimes::Form_Highscore& w = *main->highscoreWindow();
    EXPECT_TRUE(w.form.Visible());
    EXPECT_EQ(w.form.Caption(), "Highscores - Top 30");
    EXPECT_EQ(w.form.Native()->size(), QSize(722, 468));
    EXPECT_EQ(w.RTB1.Width(), 10815);
    EXPECT_EQ(w.Command_Ok.Caption(), "Ok");
    EXPECT_EQ(w.Comm_clear_highscore.Caption(), "L\xC3\xB6schen");
    EXPECT_EQ(w.Command_Ok.Left(), 4320);
    EXPECT_EQ(w.Comm_clear_highscore.Top(), 6600);
    const QFont font = w.RTB1.Native()->font();
    EXPECT_EQ(font.family(), "Courier New");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 11.25);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(static_cast<QTextEdit*>(w.RTB1.Native())->isReadOnly());

    // Modeless: the table plays on; the text keeps the moment it was filled.
    t.GamesTotal = 8;
    // The space after the number keeps a longer one, such as 70, from matching.
    EXPECT_NE(Shown().find("Spiele 7 "), std::string::npos);
    // Ok only hides the window, so the reference w stays valid; the next click fills the same list
    // again and picks up the 8.
    w.Command_Ok_Click();
    EXPECT_FALSE(w.form.Visible());
    main->Comm_highscore_Click();
    EXPECT_NE(Shown().find("Spiele 8 "), std::string::npos);
}

// A screen reader reads the line the caret enters: both texts have a caret
// that the arrow keys and Page Up and Down move, and they stay read-only.
TEST_F(WindowsTest, TheBestTimeListAndTheHelpHaveACaretTheKeysMove) {
    rules::TableState& t = main->table;
    for (int i = 1; i <= 30; ++i) {
        t.BestSeconds(i) = 60 + i;
        t.BestName(i) = "P" + std::to_string(i);
        t.BestDate(i) = "1. Jan 2026 9:00";
    }
    main->Comm_highscore_Click();
    main->Command3_Click();
    ASSERT_NE(main->helpWindow(), nullptr);
    for (tk::RichTextView* view : {&main->highscoreWindow()->RTB1, &main->helpWindow()->RichTextBox1}) {
        auto* edit = static_cast<QTextEdit*>(view->Native());
        edit->window()->activateWindow();
        edit->setFocus();
        const std::string text = view->PlainText();
        ASSERT_EQ(edit->textCursor().position(), 0);
        QTest::keyClick(edit, Qt::Key_Down);
        const int line = edit->textCursor().blockNumber();
        EXPECT_GE(line, 1) << "Down moves the caret to the next line";
        QTest::keyClick(edit, Qt::Key_PageDown);
        // The help's Page Down stops at its next heading (below).
        EXPECT_GT(edit->textCursor().blockNumber(), view == &main->helpWindow()->RichTextBox1 ? line : line + 3)
            << "Page Down moves it on";
        QTest::keyClick(edit, Qt::Key_PageUp);
        EXPECT_LE(edit->textCursor().blockNumber(), line);
        QTest::keyClicks(edit, QStringLiteral("xy"));
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(view->PlainText(), text) << "the text stays as it is";
    }
}

// The help is skimmed by its headings: H and Shift+H go from heading to
// heading, round past either end, and Page Down and Page Up, turning a page
// at a time, stop at every heading on the way, in either direction.
TEST_F(WindowsTest, TheHelpIsSkimmedByItsHeadings) {
    main->Command3_Click();
    ASSERT_NE(main->helpWindow(), nullptr);
    auto* edit = static_cast<QTextEdit*>(main->helpWindow()->RichTextBox1.Native());
    edit->window()->activateWindow();
    edit->setFocus();
    auto at = [edit] { return edit->textCursor().block(); };
    std::vector<int> headings;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0) headings.push_back(b.blockNumber());
    ASSERT_GE(headings.size(), 10u);
    EXPECT_EQ(headings[0], 0) << "the title is the first heading";
    EXPECT_EQ(edit->document()->findBlockByNumber(headings[1]).text().toStdString(),
              "Die Tasten in K\xC3\xBCrze")
        << "the key summary comes first";

    for (std::size_t i = 1; i < headings.size(); ++i) {
        QTest::keyClick(edit, Qt::Key_H);
        EXPECT_EQ(at().blockNumber(), headings[i]);
        EXPECT_EQ(edit->textCursor().positionInBlock(), 0);
    }
    QTest::keyClick(edit, Qt::Key_H);
    EXPECT_EQ(at().blockNumber(), headings.front()) << "past the last heading, the first";
    QTest::keyClick(edit, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(at().blockNumber(), headings.back()) << "before the first, the last";
    QTest::keyClick(edit, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(at().blockNumber(), headings[headings.size() - 2]);
    // The heading stands at the top of the view.
    EXPECT_LT(edit->cursorRect().top(), edit->viewport()->height() / 4);

    // Page by page through the whole text and back: every heading is a stop.
    auto pageThrough = [&](Qt::Key key) {
        std::vector<int> stops;
        for (int guard = 0; guard < 500; ++guard) {
            const int before = edit->textCursor().position();
            QTest::keyClick(edit, key);
            if (edit->textCursor().position() == before) break;
            if (at().blockFormat().headingLevel() > 0) stops.push_back(at().blockNumber());
        }
        return stops;
    };
    edit->moveCursor(QTextCursor::Start);
    EXPECT_EQ(pageThrough(Qt::Key_PageDown), std::vector<int>(headings.begin() + 1, headings.end()));
    std::vector<int> back(headings.rbegin(), headings.rend());
    if (at().blockNumber() == headings.back()) back.erase(back.begin());
    EXPECT_EQ(pageThrough(Qt::Key_PageUp), back);
}

// A screen reader finds the help as a read-only text whose lines are the
// lines the view shows, wrapped at its edge, stepped through forwards and
// back alike, with the section titles as heading objects inside it.
TEST_F(WindowsTest, TheHelpTellsAScreenReaderItsShownLinesAndItsHeadings) {
    main->Command3_Click();
    ASSERT_NE(main->helpWindow(), nullptr);
    auto* edit = static_cast<QTextEdit*>(main->helpWindow()->RichTextBox1.Native());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->state().readOnly);
    QAccessibleTextInterface* text = view->textInterface();
    ASSERT_NE(text, nullptr);

    std::vector<QString> shown;  // the lines as the layout wraps them
    std::vector<QString> titles;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        edit->document()->documentLayout()->blockBoundingRect(b);  // laid out by now
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            shown.push_back(b.text().mid(b.layout()->lineAt(i).textStart(), b.layout()->lineAt(i).textLength()));
        if (b.blockFormat().headingLevel() > 0) titles.push_back(b.text());
    }
    ASSERT_GT(shown.size(), titles.size() + 20) << "the help wraps into many lines";

    std::vector<QString> forwards;
    int start = 0, end = 0;
    forwards.push_back(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end));
    for (std::size_t guard = 0; guard < shown.size() + 5; ++guard) {
        const QString line = text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        if (start >= text->characterCount()) break;
        forwards.push_back(line);
    }
    auto same = [](const std::vector<QString>& got, const std::vector<QString>& want) {
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
            if (got[i] != want[i])
                return "line " + std::to_string(i) + ": \"" + got[i].toStdString() + "\" instead of \"" +
                       want[i].toStdString() + "\"";
        return got.size() == want.size() ? std::string() : "lines: " + std::to_string(got.size());
    };
    EXPECT_EQ(same(forwards, shown), "");
    std::vector<QString> backwards;
    text->textAtOffset(text->characterCount(), QAccessible::LineBoundary, &start, &end);
    backwards.push_back(text->text(start, end));
    while (start > 0) backwards.push_back(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end));
    EXPECT_EQ(same(std::vector<QString>(backwards.rbegin(), backwards.rend()), shown), "");

    ASSERT_EQ(view->childCount(), static_cast<int>(titles.size()));
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* heading = view->child(i);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->role(), QAccessible::Heading);
        EXPECT_EQ(heading->text(QAccessible::Name), titles[static_cast<std::size_t>(i)]);
        EXPECT_EQ(heading->parent(), view);
        EXPECT_EQ(view->indexOfChild(heading), i);
    }
}

TEST_F(WindowsTest, ClearAsksAndOnOkEmptiesListCountersAndFile) {
    rules::TableState& t = main->table;
    t.BestSeconds(1) = 99;
    t.BestName(1) = "Eva";
    t.BestDate(1) = "1. Jan 2026 0:00";
    t.GamesTotal = 4;
    t.WinsTotal = 1;
    t.GamesSinceStart = 2;
    // Puts the list on disk first, so that Cancel can be shown to leave the file byte for byte the
    // same.
    main->write_Highscore();
    const std::string before = folder.read("highscore.scr");
    main->Comm_highscore_Click();
    besttimes::Form_Highscore& w = *main->highscoreWindow();

    // The reply has to be set before the click, because the question is asked and answered while
    // the click is handled.
    answers.answer = tk::vbCancel;
    QTest::mouseClick(w.Comm_clear_highscore.Native(), Qt::LeftButton);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], "Soll die Highscore-Liste wirklich gel\xC3\xB6scht werden?");
    EXPECT_EQ(t.BestSeconds(1), 99);
    EXPECT_EQ(folder.read("highscore.scr"), before);
    EXPECT_NE(Shown().find("Eva"), std::string::npos);

    answers.answer = tk::vbOK;
    QTest::mouseClick(w.Comm_clear_highscore.Native(), Qt::LeftButton);
    EXPECT_EQ(t.BestSeconds(1), 0);
    // An empty place holds a single space as its name, not an empty string.
    EXPECT_EQ(t.BestName(1), " ");
    EXPECT_EQ(t.GamesTotal, 0);
    EXPECT_EQ(t.GamesSinceStart, 0);
    // With no games played the share is 0,00% instead of a division by zero. The text starts with
    // the blank line because no place is filled.
    EXPECT_EQ(Shown(), "\nSpiele 0 Gewonnen: 0 [0,00%]  Seit Spielstart 0 Gewonnen: 0 [0,00%]");
    EXPECT_TRUE(main->highscoreWindow()->form.Visible());
    const std::string after = folder.read("highscore.scr");
    // Clearing does not delete the file: it is rewritten as the formatted empty list.
    EXPECT_EQ(after.size(), 335u);
    EXPECT_EQ(after, besttimes::FormatBestTimes(besttimes::EmptyBestTimes()));
}

// The window's own part, the strip under the list around "Löschen" and "Ok",
// has the system's window colour like any dialog, not the table's green.
TEST_F(WindowsTest, BestTimeWindowHasTheSystemsWindowColour) {
    main->Comm_highscore_Click();
    QWidget* window = main->highscoreWindow()->form.Native();
    const QColor system = window->palette().color(QPalette::Window);
    // If the system colour were this green, the pixel checks below could not tell the two apart.
    ASSERT_NE(system, QColor(0, 64, 0));
    const QImage shown = window->grab().toImage();
    // Left of "Löschen", between the buttons, right of "Ok", and under them.
    for (QPoint p : {QPoint(3, 450), QPoint(200, 450), QPoint(700, 450), QPoint(360, 466)}) {
        EXPECT_EQ(shown.pixelColor(p), system) << p.x() << "," << p.y();
    }
}

TEST_F(WindowsTest, BestTimeWindowCloseBoxUnloadsIt) {
    main->Comm_highscore_Click();
    // Closing the native widget takes the close box's path. Unlike Ok, it unloads the window, so
    // references to it must not be used afterwards.
    main->highscoreWindow()->form.Native()->close();
    QApplication::processEvents();
    EXPECT_EQ(main->highscoreWindow(), nullptr);
    main->Comm_highscore_Click();
    ASSERT_NE(main->highscoreWindow(), nullptr);
    EXPECT_TRUE(main->highscoreWindow()->form.Visible());
}

// A key as the player presses it in a window: to the control with the focus.
void KeyIn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Qt remembers the focused child of each window even while another window is active. Where
    // there is none, the key goes to the window itself.
    QWidget* focused = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(focused, key, modifiers);
}

// Esc in the help window and in the best-time window closes it as its close
// box does: unloaded, and the next click builds it anew. With Ctrl it is the
// desktop's. A held Esc closes that window only.
TEST_F(WindowsTest, EscClosesTheHelpAndTheBestTimeWindowAsTheirCloseBox) {
    struct Case {
        const char* name;
        void (shell::Form_Main::*open)();
        // Looks the window up afresh on each call, giving null once it is unloaded, so no stale
        // pointer is kept across the Esc.
        tk::Form* (*window)(shell::Form_Main&);
    };
    const Case cases[] = {
        {"help", &shell::Form_Main::Command3_Click,
         [](shell::Form_Main& m) { return m.helpWindow() ? &m.helpWindow()->form : nullptr; }},
        {"best times", &shell::Form_Main::Comm_highscore_Click,
         [](shell::Form_Main& m) {
             return m.highscoreWindow() ? &m.highscoreWindow()->form : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (main.get()->*c.open)();
        ASSERT_NE(c.window(*main), nullptr);
        KeyIn(c.window(*main)->Native(), Qt::Key_Escape, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_NE(c.window(*main), nullptr);
        EXPECT_TRUE(c.window(*main)->Visible()) << "Ctrl+Esc is the desktop's";

        KeyIn(c.window(*main)->Native(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(c.window(*main), nullptr);
        (main.get()->*c.open)();
        ASSERT_NE(c.window(*main), nullptr);
        EXPECT_TRUE(c.window(*main)->Visible());
        c.window(*main)->Hide();
    }
}

// F1 and F2 in the help and best-time windows do what they do in the main
// window: F1 shows the help file as it is now, F2 asks and deals. While a name
// is awaited they do nothing there either.
TEST_F(WindowsTest, F1AndF2ActFromTheHelpAndTheBestTimeWindow) {
    auto helpText = [this] { return main->helpWindow()->RichTextBox1.PlainText(); };
    main->Comm_highscore_Click();
    main->Command3_Click();
    // These native pointers stay valid through the loop because neither window is closed in it.
    QWidget* const windows[] = {main->highscoreWindow()->form.Native(),
                                main->helpWindow()->form.Native()};
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        answers.asked.clear();
        answers.answer = tk::vbYes;
        // Read anew for each window, since the deal in the first pass has already raised the
        // count.
        const rules::Long games = main->table.GamesSinceStart;
        KeyIn(window, Qt::Key_F2);
        EXPECT_EQ(answers.asked, std::vector<std::string>{"Neues Spiel?"});
        EXPECT_EQ(main->table.GamesSinceStart, games + 1) << "a new game is dealt";
        EXPECT_EQ(main->table.DeckCount, 49);

        folder.write("Help.rtf", "{\\rtf1\\ansi Neue Hilfe\\par}");
        KeyIn(window, Qt::Key_F1);
        EXPECT_TRUE(main->helpWindow()->form.Visible());
        EXPECT_EQ(helpText(), "Neue Hilfe");

        main->table.NameWait = true;
        answers.asked.clear();
        // The file now differs from what is shown, so an unchanged help text proves that F1 did
        // not read it again.
        folder.write("Help.rtf", "{\\rtf1\\ansi Noch neuer\\par}");
        KeyIn(window, Qt::Key_F2);
        KeyIn(window, Qt::Key_F1);
        EXPECT_TRUE(answers.asked.empty());
        EXPECT_EQ(helpText(), "Neue Hilfe");
        // Left set, this would make F2 and F1 do nothing in the next window's pass.
        main->table.NameWait = false;
    }
}

// The help opens over the game, wherever the game stands, and whole on the
// screen's free area where the game stands at its edge.
TEST_F(WindowsTest, HelpOpensOverTheGame) {
    main->Show();
    QWidget* game = main->form.Native();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint at : {QPoint(700, 300), QPoint(area.right() - 830, area.bottom() - 530)}) {
        SCOPED_TRACE(at.x());
        game->move(at);
        QApplication::processEvents();
        main->Command3_Click();
        QWidget* help = main->helpWindow()->form.Native();
        QApplication::processEvents();
        const QRect frame = help->frameGeometry();
        EXPECT_LE((frame.center() - game->frameGeometry().center()).manhattanLength(), 2)
            << "help at " << frame.x() << "," << frame.y();
        EXPECT_TRUE(area.contains(frame));
        help->close();
        QApplication::processEvents();
    }
}

TEST_F(WindowsTest, HelpShowsTheFileAsItIsNowInOneWindow) {
    folder.write("Help.rtf",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Ziel} des Spiels\\par}");
    main->Command3_Click();
    shell::Form2* help = main->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->RichTextBox1.PlainText(), "Ziel des Spiels");
    EXPECT_EQ(help->form.Caption(), "Hilfe");
    EXPECT_EQ(help->form.Native()->size(), QSize(668, 444));

    // \'f6 is the RTF escape for the byte F6, ö in the ANSI code page, expected back as the UTF-8
    // bytes C3 B6.
    folder.write("Help.rtf", "{\\rtf1\\ansi Neue Fassung: K\\'f6nig\\par}");
    main->Command3_Click();
    EXPECT_EQ(main->helpWindow(), help) << "one help window";
    EXPECT_EQ(help->RichTextBox1.PlainText(), "Neue Fassung: K\xC3\xB6nig");

    // A long help text opens at its beginning, with a scroll bar to read on.
    std::string longText = "{\\rtf1\\ansi ";
    for (int i = 0; i < 200; ++i) longText += "Zeile " + std::to_string(i) + "\\par ";
    folder.write("Help.rtf", longText + "}");
    main->Command3_Click();
    auto* view = static_cast<QTextEdit*>(help->RichTextBox1.Native());
    // Lays the text out now, as the scroll bar's range depends on the height of the document.
    view->document()->adjustSize();
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);

    help->form.Native()->close();
    QApplication::processEvents();
    EXPECT_EQ(main->helpWindow(), nullptr) << "the close box unloads it";
    main->Command3_Click();
    ASSERT_NE(main->helpWindow(), nullptr);
    EXPECT_TRUE(main->helpWindow()->form.Visible());
    // The file still holds the long text, and its first seven characters show that the new window
    // has loaded it from the start.
    EXPECT_EQ(main->helpWindow()->RichTextBox1.PlainText().substr(0, 7), "Zeile 0");
}

TEST_F(WindowsTest, MissingOrNonRichTextHelpNamesTheFile) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
    };
    const Case cases[] = {{"missing", nullptr}, {"plain text", "Nur Text, kein RTF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed in both cases, so the first finds no file and the second only its own plain
        // text.
        folder.remove("Help.rtf");
        if (c.content != nullptr) folder.write("Help.rtf", c.content);
        main->Command3_Click();
        const std::string shown = main->helpWindow()->RichTextBox1.PlainText();
        // The message stands in the help window itself and must give the file's full path.
        EXPECT_NE(shown.find(folder.file("Help.rtf")), std::string::npos) << shown;
        EXPECT_NE(shown.find("Hilfedatei"), std::string::npos) << shown;
    }
    EXPECT_TRUE(answers.asked.empty()) << "the game goes on without a question";
}

TEST_F(WindowsTest, BeendenClosesEveryWindowAndWritesNothing) {
    main->write_Highscore();
    const std::string before = folder.read("highscore.scr");
    bool ended = false;
    // The hook records the end of the program, so the test can go on and look at the windows
    // afterwards.
    tk::testing::SetEndProgramHook([&] { ended = true; });
    main->Show();
    main->Comm_highscore_Click();
    main->Command3_Click();
    QTest::mouseClick(main->Command_Beenden.Native(), Qt::LeftButton);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(main->form.Visible());
    // Ending hides the two windows without unloading them, so their pointers can still be followed
    // here.
    EXPECT_FALSE(main->highscoreWindow()->form.Visible());
    EXPECT_FALSE(main->helpWindow()->form.Visible());
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(folder.read("highscore.scr"), before);
    tk::testing::ResetProgramEnding();

    // The main window's close box ends the game the same way.
    ended = false;
    main->Show();
    main->form.Native()->close();
    EXPECT_TRUE(ended);
    tk::testing::ResetProgramEnding();
    // The hook holds a reference to the local flag, so it must be gone before this function
    // returns.
    tk::testing::SetEndProgramHook(nullptr);
}

}  // namespace
