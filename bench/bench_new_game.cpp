// A confirmed click on "neues Spiel" as the player makes it: the deal, the
// refresh of the table, the event loop painting it and the write of the
// best-time list, with the lock, the read and the merge; once with the list
// to itself and once with a second game storing a new game between any two
// clicks, so that every write merges. The program folder is a folder of its
// own under $TMPDIR (/tmp without it), with the game's pictures. Then a click
// on the stock right after a new game, with the lock free and with another
// process holding it (util-linux's flock(1) on the lock file), whose write
// then waits without holding up the click. Last, the same with each fsync of
// the write taking 3 s, as a slow disk or a busy share has it: how long the
// stock takes to answer a click made right after the new game. And the start
// with the list's read taking 3 s, as a share that answers slowly has it: how
// long until the window is loaded, shown and painted.
//   bench_new_game --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_lock.h"
#include "besttimes/best_time_shared.h"
#include "bench/program_folder.h"
#include "shell/form_main.h"

namespace {

using benchfolder::ProgramFolder;
using benchfolder::ShowStill;

// The list's writes are done on their own thread: the game's last one
// answered, or at most 20 s.
void Settle(shell::Form_Main& main) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (main.BestTimesPending() && std::chrono::steady_clock::now() < until) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void NewGameClicks(benchmark::State& state, bool otherGame) {
    const ProgramFolder folder;
    shell::Form_Main main;
    ShowStill(main);
    besttimes::SharedBestTimes other(folder.List(), "");
    besttimes::BestTimeList otherList = other.ReadList().outcome.list;
    for (auto _ : state) {
        main.Command1_Click();
        QApplication::processEvents();
        if (otherGame) {
            state.PauseTiming();
            ++otherList.GamesTotal;
            other.WriteList(otherList);
            state.ResumeTiming();
        }
    }
    Settle(main);
    const std::int64_t games = state.iterations() * (otherGame ? 2 : 1);
    if (besttimes::LoadBestTimeFile(folder.List()).list.GamesTotal != games) {
        state.SkipWithError("a game was lost");
    }
}

void BM_NewGameClick_Alone(benchmark::State& state) { NewGameClicks(state, false); }
BENCHMARK(BM_NewGameClick_Alone)->Unit(benchmark::kMicrosecond);

void BM_NewGameClick_OtherGameBetween(benchmark::State& state) { NewGameClicks(state, true); }
BENCHMARK(BM_NewGameClick_OtherGameBetween)->Unit(benchmark::kMicrosecond);

extern "C" char** environ;

// Another game's process holding the list's lock, as long as this lives.
class OtherProcessHoldsTheLock {
  public:
    explicit OtherProcessHoldsTheLock(const std::string& list) {
        std::string lockFile = besttimes::LockFileOf(list);
        // Without a fork of its own, so the process that holds the lock is
        // the one ended here; its output goes nowhere.
        std::string flock = "/usr/bin/flock", x = "-x", noFork = "--no-fork", sleep = "sleep",
                    hour = "3600";
        char* argv[] = {flock.data(), x.data(),    noFork.data(), lockFile.data(),
                        sleep.data(), hour.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Until the lock is taken.
        for (int i = 0; i < 500 && pid_ > 0; ++i) {
            if (besttimes::BestTimeLock(list).Busy()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~OtherProcessHoldsTheLock() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool Holding(const std::string& list) const {
        return pid_ > 0 && besttimes::BestTimeLock(list).Busy();
    }
    OtherProcessHoldsTheLock(const OtherProcessHoldsTheLock&) = delete;
    OtherProcessHoldsTheLock& operator=(const OtherProcessHoldsTheLock&) = delete;

  private:
    pid_t pid_ = -1;
};

// A new game, then a click on the stock, each answered and painted.
void NewGameThenStockClick(benchmark::State& state, bool lockHeld) {
    const ProgramFolder folder;
    shell::Form_Main main;
    ShowStill(main);
    main.Command1_Click();
    std::unique_ptr<OtherProcessHoldsTheLock> other;
    if (lockHeld) {
        other = std::make_unique<OtherProcessHoldsTheLock>(folder.List());
        if (!other->Holding(folder.List())) state.SkipWithError("the other process has no lock");
    }
    for (auto _ : state) {
        main.Command1_Click();
        QApplication::processEvents();
        main.Source_Hide_Click();
        QApplication::processEvents();
    }
    if (!lockHeld) Settle(main);
    if (lockHeld != main.BestTimesPending()) state.SkipWithError("the write did not wait");
}

void BM_NewGameThenStockClick_LockFree(benchmark::State& state) {
    NewGameThenStockClick(state, false);
}
BENCHMARK(BM_NewGameThenStockClick_LockFree)->Unit(benchmark::kMicrosecond);

void BM_NewGameThenStockClick_LockHeldByAnotherProcess(benchmark::State& state) {
    NewGameThenStockClick(state, true);
}
BENCHMARK(BM_NewGameThenStockClick_LockHeldByAnotherProcess)->Unit(benchmark::kMicrosecond);

// Each fsync of the list's write taking this long (the write's fault hook
// waits at its flush), as long as this lives.
class SlowFsync {
  public:
    explicit SlowFsync(std::chrono::milliseconds pause) {
        besttimes::SetWriteFaultHook([pause](besttimes::WriteStep step) {
            if (step == besttimes::WriteStep::Sync) std::this_thread::sleep_for(pause);
            return 0;
        });
    }
    ~SlowFsync() { besttimes::SetWriteFaultHook({}); }
    SlowFsync(const SlowFsync&) = delete;
    SlowFsync& operator=(const SlowFsync&) = delete;
};

// A new game, and a click on the stock right after it: the time until the
// stock has answered, while the new game's write flushes for 3 s.
void BM_StockClickWhileFsyncTakes3s(benchmark::State& state) {
    const ProgramFolder folder;
    shell::Form_Main main;
    ShowStill(main);
    main.Command1_Click();
    const SlowFsync slow(std::chrono::milliseconds(3000));
    for (auto _ : state) {
        main.Command1_Click();
        QApplication::processEvents();
        main.Source_Hide_Click();
        QApplication::processEvents();
    }
    if (main.table.DeckCount != 49 - 3) state.SkipWithError("the stock did not turn");
    // Every new game stored in the end (untimed), before the disk is quick again.
    Settle(main);
    if (besttimes::LoadBestTimeFile(folder.List()).list.GamesTotal != state.iterations() + 1) {
        state.SkipWithError("a game was lost");
    }
}
BENCHMARK(BM_StockClickWhileFsyncTakes3s)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The next read of the list's file taking 3 s once it has begun (the read's
// fault hook waits before its first chunk), each time it is armed, as long as
// this lives.
class SlowRead {
  public:
    SlowRead() {
        besttimes::SetReadFaultHook([this] {
            if (armed_.exchange(false)) std::this_thread::sleep_for(std::chrono::seconds(3));
            return 0;
        });
    }
    ~SlowRead() { besttimes::SetReadFaultHook({}); }
    SlowRead(const SlowRead&) = delete;
    SlowRead& operator=(const SlowRead&) = delete;
    void Arm() { armed_ = true; }

  private:
    std::atomic<bool> armed_{false};
};

// The game started on a list whose read takes 3 s: from the main window's
// making to its first paint. The list's answer is taken afterwards (untimed),
// and its counters must be the file's.
void BM_StartWhileReadTakes3s(benchmark::State& state) {
    const ProgramFolder folder;
    besttimes::BestTimeList list = besttimes::EmptyBestTimes();
    list.GamesTotal = 41;
    list.WinsTotal = 7;
    if (!besttimes::WriteBestTimeFile(folder.List(), list).ok) state.SkipWithError("no list");
    SlowRead slow;
    for (auto _ : state) {
        slow.Arm();
        auto main = std::make_unique<shell::Form_Main>();
        ShowStill(*main);
        state.PauseTiming();
        Settle(*main);
        if (main->table.GamesTotal != 41 || main->table.WinsTotal != 7) {
            state.SkipWithError("the list's counters did not come");
        }
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartWhileReadTakes3s)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
