// The main window on a disk that takes its time to flush the best-time list:
// the table answers every click while a write is under way, the results made
// meanwhile are all stored once the disk is done, and "Beenden" waits for the
// write and says why. And on a share that hangs while the list is read at
// start: the window opens and plays, and takes the list when it comes.
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <utility>

#include "shell/form_highscore.h"

#include "besttimes/best_time_rank.h"
#include "game_window.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;

// Where the list's file work waits, on the worker's thread, until the test
// opens it; the arrivals are counted, so that the test knows work is held.
class Gate {
  public:
    void Pass() {
        std::unique_lock lock(mutex_);
        ++arrivals_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // Until something waits at the gate (at most 10 s).
    bool Reached() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return arrivals_ > 0; });
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrivals_ = 0;
    bool open_ = false;
};

// Each flush of the list's file waits until the test opens the disk, as a
// slow disk or a busy share keeps a write; the flushes begun are counted.
// Made before the window and gone after it, so that no write of the window
// is inside the hook when it goes.
class SlowDisk {
  public:
    SlowDisk() {
        besttimes::SetWriteFaultHook([this](besttimes::WriteStep step) {
            if (step == besttimes::WriteStep::Sync) gate_.Pass();
            return 0;
        });
    }
    ~SlowDisk() { besttimes::SetWriteFaultHook({}); }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    // Until a flush has begun (at most 10 s): a write is under way then.
    bool FlushBegun() { return gate_.Reached(); }
    void Open() { gate_.Open(); }

  private:
    Gate gate_;
};

// Each read of the list's file waits until the test opens the share, as a
// hung network mount keeps it; the first read let through then fails with
// `error` where one is given (an I/O error of the disk). Made before the
// window and gone after it.
class HeldRead {
  public:
    explicit HeldRead(int error = 0) : error_(error) {
        // Only the worker's thread reads, so `error_` needs no lock.
        besttimes::SetReadFaultHook([this] {
            gate_.Pass();
            return std::exchange(error_, 0);
        });
    }
    ~HeldRead() { besttimes::SetReadFaultHook({}); }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;

    // Until a read has begun (at most 10 s).
    bool ReadBegun() { return gate_.Reached(); }
    void Open() { gate_.Open(); }

  private:
    Gate gate_;
    int error_;
};

// Opens the share when the test leaves, before the window goes: the window
// waits for the read in hand as it closes, so a test that fails early ends
// all the same.
struct OpenWhenLeaving {
    HeldRead& read;
    ~OpenWhenLeaving() { read.Open(); }
};

// Short enough that the start's own wait decides how long the window waits.
constexpr std::chrono::milliseconds kClickPatience(20);

besttimes::BestTimeList ListOf3() {
    besttimes::BestTimeList list = besttimes::EmptyBestTimes();
    for (int k = 1; k <= 3; ++k) {
        list.BestSeconds(k) = 100 + k;
        list.BestName(k) = "Andere " + std::to_string(k);
        list.BestDate(k) = "1. Jan 2020 10:00";
    }
    list.GamesTotal = 10;
    list.WinsTotal = 3;
    return list;
}

void NewGame(GameWindow& w) {
    w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
}

// The game's writes answered, at most 10 s.
void Settle(GameWindow& w) {
    for (int i = 0; i < 1000 && w.m().BestTimesPending(); ++i) QTest::qWait(10);
}

// While the first new game's write waits at its flush, the stock turns, a
// second game is dealt and won and its name entered: each answered at once,
// nothing in the file yet; once the disk is done the file holds both games,
// the win and its place, and the player was asked nothing else.
TEST(SlowDisk, TheTableAnswersWhileTheListIsFlushedAndEveryResultIsStored) {
    const gamewindow::GermanDay day;
    const besttimes::BestTimeList start = ListOf3();
    SlowDisk disk;
    GameWindow w(&start);
    w.m().SetBestTimesPatience(std::chrono::milliseconds(20));
    const std::string before = w.File();

    NewGame(w);
    ASSERT_TRUE(disk.FlushBegun());
    w.Click(w.m().Source_Hide);
    EXPECT_EQ(w.t().WasteCount, 3) << "the stock answers during the flush";
    NewGame(w);
    gamewindow::SetNearlyWon(w.t(), 90);
    w.m().RefreshTable();
    const gamewindow::WhileWaiting wait(w, [&] {
        w.TypeName("Sieger");
        w.PressEnter();
    });
    w.DoubleClick(w.m().Iv1(0));
    EXPECT_FALSE(w.t().NameWait);
    EXPECT_EQ(w.File(), before) << "nothing lands before the disk is done";
    EXPECT_TRUE(w.m().BestTimesPending());

    disk.Open();
    Settle(w);
    besttimes::BestTimeList expected = start;
    expected.GamesTotal = 12;
    expected.WinsTotal = 4;
    besttimes::InsertBestTime(expected, 1, 90, "Sieger", gamewindow::kDayText);
    EXPECT_FALSE(w.m().BestTimesPending());
    EXPECT_EQ(w.FileList(), expected);
    EXPECT_EQ(static_cast<const besttimes::BestTimeList&>(w.t()), expected);
    EXPECT_EQ(w.boxes.asked, (std::vector<std::string>{gamewindow::kNewGameQuestion,
                                                       gamewindow::kNewGameQuestion}));
}

// "Beenden" while the new game's write is still flushed: the game waits, then
// asks whether to wait on, naming the list; "Ja" waits until it is written,
// and the game ends with the count stored.
TEST(SlowDisk, BeendenWaitsForASlowWriteAndAsks) {
    const besttimes::BestTimeList start = ListOf3();
    SlowDisk disk;
    GameWindow w(&start);
    w.m().SetBestTimesPatience(std::chrono::milliseconds(20));
    const std::string question =
        "Die Bestzeitliste " + w.folder.file(besttimes::kFileName) +
        " wird noch gespeichert; der Datentr\xC3\xA4ger antwortet langsam.\nWeiter warten? Mit "
        "\"Nein\" endet das Spiel, sobald das laufende Speichern fertig ist; sp\xC3\xA4tere "
        "Ergebnisse dieses Spiels fehlen dann.";
    NewGame(w);
    ASSERT_TRUE(disk.FlushBegun());
    int ended = 0;
    tk::testing::SetEndProgramHook([&ended] { ++ended; });
    std::vector<std::string> asked;
    w.boxes.whileOpen = [&](const std::string& text) {
        asked.push_back(text);
        EXPECT_EQ(ended, 0);
        if (text == question) disk.Open();
    };
    QTest::mouseClick(w.m().Command_Beenden.Native(), Qt::LeftButton);
    tk::testing::SetEndProgramHook(nullptr);
    tk::testing::ResetProgramEnding();
    EXPECT_EQ(asked, std::vector<std::string>{question});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.FileList().GamesTotal, 11);
}

// The start's read hangs: the window is shown all the same, a game is dealt,
// the stock turns and "Bestzeiten" opens, on no list yet. Once the share
// answers, that window shows the file's list, and the file and the table hold
// it with the deal, counted once.
TEST(SlowDisk, TheWindowOpensAndPlaysWhileTheStartReadHangs) {
    const besttimes::BestTimeList start = ListOf3();
    HeldRead read;
    GameWindow w(&start, true, kClickPatience);
    const OpenWhenLeaving opener{read};
    ASSERT_TRUE(read.ReadBegun());
    EXPECT_TRUE(w.m().form.Visible());
    EXPECT_EQ(w.t().GamesTotal, 0) << "the list is not in yet";

    NewGame(w);
    w.Click(w.m().Source_Hide);
    EXPECT_EQ(w.t().WasteCount, 3) << "the stock answers while the list is read";
    QTest::mouseClick(w.m().Comm_highscore.Native(), Qt::LeftButton);
    ASSERT_NE(w.m().highscoreWindow(), nullptr);
    EXPECT_EQ(w.m().highscoreWindow()->RTB1.PlainText().find("Andere 1"), std::string::npos);
    EXPECT_EQ(w.File(), besttimes::FormatBestTimes(start));

    read.Open();
    Settle(w);
    besttimes::BestTimeList expected = start;
    expected.GamesTotal = 11;
    EXPECT_EQ(w.FileList(), expected);
    EXPECT_EQ(static_cast<const besttimes::BestTimeList&>(w.t()), expected);
    EXPECT_EQ(w.t().GamesSinceStart, 1);
    const std::string shown = w.m().highscoreWindow()->RTB1.PlainText();
    EXPECT_NE(shown.find("Andere 1"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Spiele 11 Gewonnen: 3"), std::string::npos) << shown;
    EXPECT_EQ(w.boxes.asked, std::vector<std::string>{gamewindow::kNewGameQuestion});
}

// A game won while the start's read hangs: the name box offers the place the
// time has in no list yet. The file's list comes while the name is typed, the
// place shown follows it (behind the two times the win does not beat), and
// the win is stored there, counted once.
TEST(SlowDisk, AWinWhileTheStartReadHangsTakesItsPlaceInTheListThatComes) {
    const gamewindow::GermanDay day;
    const besttimes::BestTimeList start = ListOf3();
    HeldRead read;
    GameWindow w(&start, true, kClickPatience);
    const OpenWhenLeaving opener{read};
    ASSERT_TRUE(read.ReadBegun());
    NewGame(w);
    gamewindow::SetNearlyWon(w.t(), 102);
    w.m().RefreshTable();
    std::string placeBefore, placeAfter;
    const gamewindow::WhileWaiting wait(w, [&] {
        placeBefore = w.m().Platz.Caption();
        read.Open();
        for (int i = 0; i < 1000 && w.t().GamesTotal < 10; ++i) QTest::qWait(10);
        placeAfter = w.m().Platz.Caption();
        w.TypeName("Sieger");
        w.PressEnter();
    });
    w.DoubleClick(w.m().Iv1(0));
    Settle(w);
    EXPECT_EQ(placeBefore, "Platz: 1");
    EXPECT_EQ(placeAfter, "Platz: 3");
    besttimes::BestTimeList expected = start;
    expected.GamesTotal = 11;
    expected.WinsTotal = 4;
    besttimes::InsertBestTime(expected, 3, 102, "Sieger", gamewindow::kDayText);
    EXPECT_EQ(w.FileList(), expected);
    EXPECT_EQ(static_cast<const besttimes::BestTimeList&>(w.t()), expected);
    EXPECT_EQ(w.boxes.asked, std::vector<std::string>{gamewindow::kNewGameQuestion});
}

// The start's read hangs and then fails, as a disk's I/O error: the player is
// told once, when the answer comes, and the game dealt meanwhile is merged
// into the file by the write that follows, which reads it again.
TEST(SlowDisk, AStartReadThatHangsAndFailsIsToldWhenItAnswers) {
    const besttimes::BestTimeList start = ListOf3();
    HeldRead read(5 /* EIO */);
    GameWindow w(&start, true, kClickPatience);
    const OpenWhenLeaving opener{read};
    ASSERT_TRUE(read.ReadBegun());
    EXPECT_TRUE(w.boxes.asked.empty()) << "nothing to tell before the list answers";
    NewGame(w);

    read.Open();
    Settle(w);
    besttimes::BestTimeList expected = start;
    expected.GamesTotal = 11;
    EXPECT_EQ(w.FileList(), expected);
    EXPECT_EQ(static_cast<const besttimes::BestTimeList&>(w.t()), expected);
    const std::string unread =
        "Die Bestzeitliste konnte nicht gelesen werden: Fehler beim Lesen vom Datentr\xC3\xA4ger\n"
        "Datei: " +
        w.folder.file(besttimes::kFileName) +
        "\nSie bleibt, wie sie ist; die neuen Ergebnisse werden gespeichert, sobald sie wieder "
        "lesbar ist.";
    EXPECT_EQ(w.boxes.asked, (std::vector<std::string>{gamewindow::kNewGameQuestion, unread}));
}

// "Beenden" while only the start's read hangs: no result of this game waits,
// so the game ends at once, without asking to wait for a slow disk.
TEST(SlowDisk, BeendenWithOnlyTheStartReadUnderWayAsksNothing) {
    const besttimes::BestTimeList start = ListOf3();
    HeldRead read;
    GameWindow w(&start, true, kClickPatience);
    const OpenWhenLeaving opener{read};
    ASSERT_TRUE(read.ReadBegun());
    int ended = 0;
    tk::testing::SetEndProgramHook([&ended] { ++ended; });
    QTest::mouseClick(w.m().Command_Beenden.Native(), Qt::LeftButton);
    tk::testing::SetEndProgramHook(nullptr);
    tk::testing::ResetProgramEnding();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(w.boxes.asked.empty());
    read.Open();
    Settle(w);
    EXPECT_EQ(w.File(), besttimes::FormatBestTimes(start));
}

}  // namespace
