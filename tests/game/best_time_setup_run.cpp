// The game's main window in a program folder a test has laid out, run as
// whichever user the test starts it as: it starts up as the game does, plays
// the steps it is given and prints each message box it shows, one line each
// with its line breaks as " | " (the questions it answers as "asked:"). Started by the set-up test,
// not a test itself.
//   best_time_setup_run PROGRAM_FOLDER STEP...
// Steps: "language:LANG" (first: the game in LANG, whose translation lies in
// the program folder); "deal" (a new game, answered Yes); "win:SECONDS:NAME" (the last card
// of a game SECONDS long onto its foundation, NAME pasted into the name box and
// Enter pressed); "read-fault:ERRNO" (before the others: reading the best-time
// file fails with ERRNO, as a disk's I/O error); "winnable:SECONDS:NAME" (a
// click on "neues Spiel" dealing the winnable deal, played to its win with the
// mouse, the clock ticking SECONDS times before the last card, NAME entered);
// "bestzeiten" (a click on "Bestzeiten"; each line the window shows is printed
// as "shown: LINE"); "loeschen" (a click on "Löschen" there, answered OK);
// "stop-at-rename" (the next write of the list stops the game with SIGSTOP
// right before its rename, holding the lock); "settle" (the game plays on
// until a write held back by another game's lock is done, at most 20 s;
// prints "pending" if it is not); "beenden" (a click on "Beenden", which
// waits for such a write; its question is answered Yes the first time, No
// after; prints "ended");
// "win-open:SECONDS:NAME" (as "win", but NAME only typed: the name box waits,
// and "name box open: NAME" is printed); "idle" (the game waits for events
// until it ends, at most 20 s; prints "still running" if it does not); a step
// after which the game is ending (a SIGTERM, say) ends the runner;
// "-" (last: the further steps come from standard input, one a line, each
// answered with a line "done" once played, so that a test can take turns
// between two games open at once).
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "besttimes/best_time_file.h"
#include "shell/form_highscore.h"
#include "game_window.h"
#include "shell/form_main.h"
#include "toolkit/language.h"
#include "winnable_deal.h"

namespace {

std::string OneLine(std::string text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string(" | ") : std::string(1, c);
    return out;
}

// NAME pasted into the name box and Enter pressed, once the entry waits.
void EnterNameWhenAsked(shell::Form_Main& main, const std::string& name) {
    QTimer::singleShot(0, [&main, name] {
        QApplication::clipboard()->setText(QString::fromStdString(name));
        QWidget* box = main.InName.Native();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        std::printf("name box: %s\n", OneLine(main.InName.Text()).c_str());
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// NAME typed into the name box, which then waits for Enter.
void TypeNameWhenAsked(shell::Form_Main& main, const std::string& name) {
    QTimer::singleShot(0, [&main, name] {
        QApplication::clipboard()->setText(QString::fromStdString(name));
        QWidget* box = main.InName.Native();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        std::printf("name box open: %s\n", OneLine(main.InName.Text()).c_str());
        std::fflush(stdout);
    });
}

void Win(shell::Form_Main& main, int seconds, const std::string& name) {
    gamewindow::SetNearlyWon(main.table, seconds);
    main.RefreshTable();
    EnterNameWhenAsked(main, name);
    main.Iv1_DblClick(0);
}

void PlayWinnableDeal(shell::Form_Main& main, int seconds, const std::string& name) {
    tk::testing::SetRandomSequence(
        gamewindow::RandomsFor(winnable_deal::kDraws));
    QTest::mouseClick(main.Command1.Native(), Qt::LeftButton);
    tk::testing::SetRandomSequence({});
    const std::size_t last = winnable_deal::kSteps.size() - 1;
    for (std::size_t i = 0; i < last; ++i) gamewindow::PlayStep(main, winnable_deal::kSteps[i]);
    for (int tick = 0; tick < seconds; ++tick) main.Timer1_Timer();
    EnterNameWhenAsked(main, name);
    gamewindow::PlayStep(main, winnable_deal::kSteps[last]);
}

void PrintBestzeiten(shell::Form_Main& main) {
    QTest::mouseClick(main.Comm_highscore.Native(), Qt::LeftButton);
    const std::string text = main.highscoreWindow()->RTB1.PlainText();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::printf("shown: %s\n", text.substr(start, end - start).c_str());
    }
    std::printf("shown: %s\n", text.substr(start).c_str());
}

// Plays one step; false for a step it does not know.
bool PlayStep(shell::Form_Main& main, const std::string& s) {
    const std::size_t colon = s.find(':', s.find(':') + 1);
    if (s == "deal") {
        main.Command1_Click();
    } else if (s.starts_with("win:")) {
        Win(main, std::atoi(s.substr(4, colon - 4).c_str()), s.substr(colon + 1));
    } else if (s.starts_with("win-open:")) {
        gamewindow::SetNearlyWon(main.table, std::atoi(s.substr(9, colon - 9).c_str()));
        main.RefreshTable();
        TypeNameWhenAsked(main, s.substr(colon + 1));
        main.Iv1_DblClick(0);
    } else if (s == "idle") {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!tk::ProgramEnding() && std::chrono::steady_clock::now() < until) {
            QTest::qWait(20);
        }
        if (!tk::ProgramEnding()) std::printf("still running\n");
    } else if (s.starts_with("winnable:")) {
        PlayWinnableDeal(main, std::atoi(s.substr(9, colon - 9).c_str()), s.substr(colon + 1));
    } else if (s == "bestzeiten") {
        PrintBestzeiten(main);
    } else if (s == "stop-at-rename") {
        besttimes::SetWriteFaultHook([](besttimes::WriteStep step) {
            if (step != besttimes::WriteStep::Rename) return 0;
            besttimes::SetWriteFaultHook({});
            std::fflush(stdout);
            raise(SIGSTOP);
            return 0;
        });
    } else if (s == "settle") {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (main.BestTimesPending() && std::chrono::steady_clock::now() < until) {
            QTest::qWait(20);
        }
        if (main.BestTimesPending()) std::printf("pending\n");
    } else if (s == "beenden") {
        main.Command_Beenden_Click();
        std::printf("ended\n");
    } else if (s == "loeschen" && main.highscoreWindow() != nullptr) {
        QTest::mouseClick(main.highscoreWindow()->Comm_clear_highscore.Native(), Qt::LeftButton);
    } else {
        std::fprintf(stderr, "unknown step %s\n", s.c_str());
        return false;
    }
    std::fflush(stdout);
    return true;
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
        // "Beenden" while another game holds the lock: wait on once, then not.
        static bool waitedOnce = false;
        if (text.starts_with("Die Bestzeitliste ist gerade")) {
            return std::exchange(waitedOnce, true) ? tk::vbNo : tk::vbYes;
        }
        return buttons == tk::vbYesNo ? tk::vbYes : tk::vbOK;
    });
    int step = 2;
    if (step < argc && std::string(argv[step]).starts_with("language:")) {
        if (!tk::LoadLanguage(argv[step] + 9)) return 2;
        ++step;
    }
    int readFault = 0;
    if (step < argc && std::string(argv[step]).starts_with("read-fault:")) {
        readFault = std::atoi(argv[step] + 11);
        besttimes::SetReadFaultHook([readFault] { return readFault; });
        ++step;
    }
    shell::Form_Main main;
    // The test reads the files after each step: each step waits for its
    // writes as long as the disk takes.
    main.SetBestTimesPatience(std::chrono::minutes(1));
    main.Form_Load();
    besttimes::SetReadFaultHook({});
    main.Timer1.SetEnabled(false);
    for (; step < argc; ++step) {
        if (std::string(argv[step]) == "-") {
            for (std::string line; std::getline(std::cin, line);) {
                if (!PlayStep(main, line)) return 2;
                std::printf("done\n");
                std::fflush(stdout);
                if (tk::ProgramEnding()) return 0;
            }
        } else if (!PlayStep(main, argv[step])) {
            return 2;
        }
    }
    std::fflush(stdout);
    return 0;
}
