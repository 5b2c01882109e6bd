// The main window on a disk that takes its time to flush the best-time list:
// the table answers every click while a write is under way, the results made
// meanwhile are all stored once the disk is done, and "Beenden" waits for the
// write and says why.
#include <QTest>

#include <condition_variable>
#include <mutex>

#include "besttimes/best_time_rank.h"
#include "game_window.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;

// Each flush of the list's file waits until the test opens the disk, as a
// slow disk or a busy share keeps a write; the flushes begun are counted.
// Made before the window and gone after it, so that no write of the window
// is inside the hook when it goes.
class SlowDisk {
  public:
    SlowDisk() {
        besttimes::SetWriteFaultHook([this](besttimes::WriteStep step) {
            if (step != besttimes::WriteStep::Sync) return 0;
            std::unique_lock lock(mutex_);
            ++flushes_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return 0;
        });
    }
    ~SlowDisk() { besttimes::SetWriteFaultHook({}); }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    // Until a flush has begun (at most 10 s): a write is under way then.
    bool FlushBegun() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return flushes_ > 0; });
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int flushes_ = 0;
    bool open_ = false;
};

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

}  // namespace
