// The main window on a best-time list that other open games write as well:
// the win's place found in the file at the win, a list that cannot be read at
// a write left as it is, and a write that finds the lock held done later, or
// at "Beenden" by the player's choice.
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "besttimes/best_time_lock.h"
#include "game_window.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;

besttimes::BestTimeList ListOf(int firstSeconds, int places, int games, int wins) {
    besttimes::BestTimeList list = besttimes::EmptyBestTimes();
    for (int k = 1; k <= places; ++k) {
        list.BestSeconds(k) = firstSeconds + k - 1;
        list.BestName(k) = "Andere " + std::to_string(k);
        list.BestDate(k) = "1. Jan 2020 10:00";
    }
    list.GamesTotal = games;
    list.WinsTotal = wins;
    return list;
}

void NewGame(GameWindow& w) {
    w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
}

void NearlyWin(GameWindow& w, rules::Long seconds) {
    NewGame(w);
    gamewindow::SetNearlyWon(w.t(), seconds);
    w.m().RefreshTable();
}

std::string ListPath(GameWindow& w) { return w.folder.file(besttimes::kFileName); }

// Between this game's deal and its win another game cleared the list, or
// filled it with 30 better times: the place is the one the time has in the
// file then, shown in the name box, and nothing the other game stored is lost.
TEST(SharedList, TheWinsPlaceIsFoundInTheFileAsItStandsAtTheWin) {
    struct Case {
        const char* name;
        besttimes::BestTimeList other;
        const char* platz;  // nullptr: no place, the congratulation
        int placeInFile;
    };
    const std::vector<Case> cases = {
        {"cleared by the other", besttimes::EmptyBestTimes(), "Platz: 1", 1},
        {"30 better times", ListOf(10, 30, 40, 30), nullptr, 0},
        {"29 better times", ListOf(10, 29, 40, 29), "Platz: 30", 30},
    };
    const gamewindow::GermanDay day;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const besttimes::BestTimeList start = ListOf(100, 5, 10, 5);
        GameWindow w(&start);
        NearlyWin(w, 90);
        w.folder.write(besttimes::kFileName, besttimes::FormatBestTimes(c.other));
        std::vector<std::string> shown;
        w.boxes.whileOpen = [&](const std::string& text) { shown.push_back(text); };
        std::unique_ptr<gamewindow::WhileWaiting> wait;
        if (c.platz != nullptr) {
            wait = std::make_unique<gamewindow::WhileWaiting>(w, [&] {
                shown.push_back(w.m().Platz.Caption());
                w.TypeName("Sieger");
                w.PressEnter();
            });
        }
        w.DoubleClick(w.m().Iv1(0));
        EXPECT_EQ(shown, std::vector<std::string>{
                             c.platz != nullptr ? c.platz : gamewindow::kCongratulation});
        besttimes::BestTimeList expected = c.other;
        expected.WinsTotal += 1;
        if (c.placeInFile > 0) {
            expected.BestSeconds(c.placeInFile) = 90;
            expected.BestName(c.placeInFile) = "Sieger";
            expected.BestDate(c.placeInFile) = gamewindow::kDayText;
        }
        EXPECT_EQ(w.FileList(), expected);
    }
}

// Made unreadable while the game runs (as mode 0200 does to an ordinary
// player): the list is never replaced by this game's own, the player hears of
// it once, and once it can be read again the next write stores every game.
TEST(SharedList, AListThatCannotBeReadAtAWriteIsKeptByteForByteAndSaidOnce) {
    const besttimes::BestTimeList start = ListOf(100, 3, 10, 3);
    GameWindow w(&start);
    const std::string before = w.File();
    besttimes::SetReadFaultHook([] { return EACCES; });
    NewGame(w);
    NewGame(w);
    besttimes::SetReadFaultHook({});
    EXPECT_EQ(w.File(), before);
    const std::vector<std::string> said = {
        gamewindow::kNewGameQuestion,
        "Die Bestzeitliste konnte nicht gelesen werden: Keine Leseberechtigung\nDatei: " +
            ListPath(w) +
            "\nSie bleibt, wie sie ist; die neuen Ergebnisse werden gespeichert, sobald sie "
            "wieder lesbar ist.",
        gamewindow::kNewGameQuestion};
    EXPECT_EQ(w.boxes.asked, said);
    NewGame(w);
    besttimes::BestTimeList expected = start;
    expected.GamesTotal = 13;
    EXPECT_EQ(w.FileList(), expected);
}

// Another game holds the lock: the new game is dealt and played at once, its
// count written once the lock is free, without another click.
TEST(SharedList, AWriteThatFindsTheLockHeldIsDoneOnceTheLockIsFree) {
    const besttimes::BestTimeList start = ListOf(100, 3, 10, 3);
    GameWindow w(&start);
    const std::string before = w.File();
    auto other = std::make_unique<besttimes::BestTimeLock>(ListPath(w));
    ASSERT_TRUE(other->Held());
    NewGame(w);
    EXPECT_TRUE(w.m().BestTimesPending());
    EXPECT_EQ(w.t().GamesTotal, 11);
    w.Click(w.m().Source_Hide);
    EXPECT_EQ(w.t().WasteCount, 3) << "the game plays on";
    QTest::qWait(250);
    EXPECT_EQ(w.File(), before) << "nothing written while the other holds the lock";
    other.reset();
    for (int i = 0; i < 100 && w.m().BestTimesPending(); ++i) QTest::qWait(10);
    EXPECT_FALSE(w.m().BestTimesPending());
    EXPECT_EQ(w.FileList().GamesTotal, 11);
    EXPECT_EQ(w.FileList().BestName(1), start.BestName(1));
}

// "Beenden" with the count still waiting for the lock: the game waits, then
// asks, naming the process that holds the lock (here the test's own, which
// plays the other game); "Nein" ends it without the count, "Ja" waits on
// until it is written.
TEST(SharedList, BeendenWaitsForTheLockAndLetsThePlayerChoose) {
    const std::string question =
        "Die Bestzeitliste ist gerade von einem anderen Spiel (Prozess " +
        std::to_string(getpid()) +
        ") gesperrt; die letzten Ergebnisse dieses Spiels sind noch nicht gespeichert.\nWeiter "
        "warten? Mit \"Nein\" endet das Spiel ohne sie.";
    for (const bool waitOn : {false, true}) {
        SCOPED_TRACE(waitOn ? "wait on" : "end now");
        const besttimes::BestTimeList start = ListOf(100, 3, 10, 3);
        GameWindow w(&start);
        auto other = std::make_unique<besttimes::BestTimeLock>(ListPath(w));
        NewGame(w);
        int ended = 0;
        tk::testing::SetEndProgramHook([&ended] { ++ended; });
        std::vector<std::string> asked;
        w.boxes.whileOpen = [&](const std::string& text) {
            asked.push_back(text);
            if (text != question) return;
            EXPECT_EQ(ended, 0);
            // Asked once; "Ja" with the other game done meanwhile.
            w.boxes.newGame = waitOn ? tk::vbYes : tk::vbNo;
            if (waitOn) other.reset();
        };
        QTest::mouseClick(w.m().Command_Beenden.Native(), Qt::LeftButton);
        tk::testing::SetEndProgramHook(nullptr);
        tk::testing::ResetProgramEnding();
        EXPECT_EQ(asked, std::vector<std::string>{question});
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(w.FileList().GamesTotal, waitOn ? 11 : 10);
    }
}

}  // namespace
