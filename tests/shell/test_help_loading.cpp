// A long help file: the help window opens at once and shows the file's
// start first, and the game answers its clicks while the rest is read and
// shown; and the help read ahead of the click.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "shell/form2.h"
#include "shell/form_main.h"
#include "toolkit/rich_text.h"
#include "support/input.h"
#include "support/picture_file.h"
#include "support/program_folder.h"

namespace {

using testpictures::FileOf;

QPoint Centre(const tk::Image& slot) {
    return {(slot.Left() + slot.Width() / 2) / tk::kTwipsPerPixel,
            (slot.Top() + slot.Height() / 2) / tk::kTwipsPerPixel};
}

// Runs the events until done() holds; false when ten minutes were not enough.
template <typename Done>
bool RunEventsUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 600000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The help read after the first paint: "Hilfe" shows it, or the file as it
// is now when it changed since; closed, it is read again for the next click.
TEST(HelpLoading, HelpReadBeforeTheClickShowsTheFileAsItIsAtTheClick) {
    testfolder::ProgramFolder folder;
    folder.write("Help.rtf", "{\\rtf1\\ansi Ziel des Spiels\\par}");
    shell::Form_Main main;
    main.Form_Load();
    main.PreloadHelp();
    shell::Form2* help = main.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->form.Visible()) << "read, not shown";
    EXPECT_EQ(help->RichTextBox1.PlainText(), "Ziel des Spiels");

    main.Command3_Click();
    EXPECT_EQ(main.helpWindow(), help);
    EXPECT_TRUE(help->form.Visible());
    EXPECT_EQ(help->RichTextBox1.PlainText(), "Ziel des Spiels");
    EXPECT_EQ(help->form.Native()->size(), QSize(668, 444));

    folder.write("Help.rtf", "{\\rtf1\\ansi Neue Fassung\\par}");
    main.Command3_Click();
    EXPECT_EQ(help->RichTextBox1.PlainText(), "Neue Fassung");

    help->form.Native()->close();
    QApplication::processEvents();
    shell::Form2* again = main.helpWindow();
    ASSERT_NE(again, nullptr) << "read again for the next click";
    EXPECT_FALSE(again->form.Visible());
    EXPECT_EQ(again->RichTextBox1.PlainText(), "Neue Fassung");
    main.Command3_Click();
    EXPECT_TRUE(again->form.Visible());
    auto* view = static_cast<QTextEdit*>(again->RichTextBox1.Native());
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

TEST(HelpLoading, GameAnswersItsClicksWhileALongHelpFileLoads) {
    testfolder::ProgramFolder folder;
    testfolder::Answers answers;
    answers.answer = tk::vbYes;
    // A file long enough to be read on the worker and shown in some dozens
    // of steps; the load is paced as a slow machine reads a file a hundred
    // times as long, so that the clicks below come while it goes on.
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (int i = 0; rtf.size() < (1u << 20); ++i) {
        rtf +=
            "Zeile " + std::to_string(i) + " der langen Hilfe, die niemand zu Ende liest.\\par\n";
    }
    rtf += "Ende der Hilfe}";
    folder.write("Help.rtf", rtf);
    tk::SetViewLoadPace(20);
    struct PaceBack {
        ~PaceBack() { tk::SetViewLoadPace(0); }
    } paceBack;

    shell::Form_Main main;
    main.Form_Load();
    main.Show();
    QTest::mouseClick(main.Command3.Native(), Qt::LeftButton);
    shell::Form2* help = main.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->form.Visible());
    auto* view = static_cast<QTextEdit*>(help->RichTextBox1.Native());
    auto endShown = [view] { return view->document()->lastBlock().text() == "Ende der Hilfe"; };

    // While the file is read, a new game is asked for and dealt.
    QTest::mouseClick(main.Command1.Native(), Qt::LeftButton);
    EXPECT_EQ(answers.asked, std::vector<std::string>{"Neues Spiel?"});
    EXPECT_EQ(main.Status.Caption(), "1.Runde: 3 Karten heben");
    EXPECT_EQ(FileOf(main.Source.GetPicture()), "Leer.bmp");
    EXPECT_TRUE(help->RichTextBox1.Loading());
    EXPECT_FALSE(endShown());

    // The start shows first; while the rest is filled in, the stock turns.
    ASSERT_TRUE(RunEventsUntil([view] { return view->document()->blockCount() > 1; }));
    EXPECT_EQ(view->document()->begin().text().toStdString(),
              "Zeile 0 der langen Hilfe, die niemand zu Ende liest.");
    testinput::Click(main.form.Canvas(), Centre(main.Source_Hide));
    EXPECT_EQ(main.table.WasteCount, 3);
    EXPECT_NE(FileOf(main.Source.GetPicture()), "Leer.bmp") << "the waste shows its card";
    EXPECT_TRUE(help->RichTextBox1.Loading());
    EXPECT_FALSE(endShown());

    // In the end the view holds the whole text, from its beginning.
    ASSERT_TRUE(RunEventsUntil([help] { return !help->RichTextBox1.Loading(); }));
    EXPECT_TRUE(endShown());
    EXPECT_TRUE(view->document()->lastBlock().previous().text().contains("Zeile "));
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(answers.asked.size(), 1u) << "no message about the help file";
}

}  // namespace
