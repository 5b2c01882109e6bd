// The game's main window in a program folder a test has laid out, run as
// whichever user the test starts it as: it starts up as the game does, plays
// the steps it is given and prints each message box it shows, one line each
// with its line breaks as " | " (the questions it answers as "asked:"). Started by the set-up test,
// not a test itself.
//   best_time_setup_run PROGRAM_FOLDER STEP...
// Steps: "deal" (a new game, answered Yes); "win:SECONDS:NAME" (the last card
// of a game SECONDS long onto its foundation, NAME pasted into the name box and
// Enter pressed); "read-fault:ERRNO" (before the others: reading the best-time
// file fails with ERRNO, as a disk's I/O error).
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "besttimes/best_time_file.h"
#include "game_window.h"
#include "shell/form_main.h"

namespace {

std::string OneLine(std::string text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string(" | ") : std::string(1, c);
    return out;
}

void Win(shell::Form_Main& main, int seconds, const std::string& name) {
    gamewindow::SetNearlyWon(main.table, seconds);
    main.RefreshTable();
    QTimer::singleShot(0, [&main, name] {
        QApplication::clipboard()->setText(QString::fromStdString(name));
        QWidget* box = main.InName.Native();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        std::printf("name box: %s\n", OneLine(main.InName.Text()).c_str());
        QTest::keyClick(box, Qt::Key_Return);
    });
    main.Iv1_DblClick(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER STEP...\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    // A German system on a fixed day, so the date of a win is known.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tk::testing::SetNow(tk::DateTime{2026, 12, 3, 9, 7, 30});
    tk::testing::SetAppPath(std::string(argv[1]));
    tk::testing::SetMsgBoxAnswerer([](const std::string& text, int buttons) {
        // The questions the steps answer are no messages to the player.
        const bool question = buttons == tk::vbYesNo || buttons == tk::vbOKCancel;
        std::printf("%s: %s\n", question ? "asked" : "box", OneLine(text).c_str());
        std::fflush(stdout);
        return buttons == tk::vbYesNo ? tk::vbYes : tk::vbOK;
    });
    int step = 2;
    int readFault = 0;
    if (step < argc && std::string(argv[step]).starts_with("read-fault:")) {
        readFault = std::atoi(argv[step] + 11);
        besttimes::SetReadFaultHook([readFault] { return readFault; });
        ++step;
    }
    shell::Form_Main main;
    main.Form_Load();
    besttimes::SetReadFaultHook({});
    main.Timer1.SetEnabled(false);
    for (; step < argc; ++step) {
        const std::string s = argv[step];
        if (s == "deal") {
            main.Command1_Click();
        } else if (s.starts_with("win:")) {
            const std::size_t colon = s.find(':', 4);
            Win(main, std::atoi(s.substr(4, colon - 4).c_str()), s.substr(colon + 1));
        } else {
            std::fprintf(stderr, "unknown step %s\n", s.c_str());
            return 2;
        }
    }
    std::fflush(stdout);
    return 0;
}
