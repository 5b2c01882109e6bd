// A confirmed click on "neues Spiel" as the player makes it: the deal, the
// refresh of the table, the event loop painting it and the write of the
// best-time list, with the lock, the read and the merge; once with the list
// to itself and once with a second game storing a new game between any two
// clicks, so that every write merges. The program folder is a folder of its
// own under $TMPDIR (/tmp without it), with the game's pictures.
//   bench_new_game --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_shared.h"
#include "shell/form_main.h"

namespace {

namespace fs = std::filesystem;

class ProgramFolder {
  public:
    ProgramFolder() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/bench-new-game-XXXXXX";
        path_ = mkdtemp(pattern.data());
        for (const auto& e : fs::directory_iterator(DOPPEL_DATA)) {
            if (e.is_regular_file()) fs::create_symlink(e.path(), path_ / e.path().filename());
        }
        tk::testing::SetAppPath(path_.string());
        tk::testing::SetMsgBoxAnswerer([](const std::string&, int buttons) {
            return buttons == tk::vbYesNo ? tk::vbYes : tk::vbOK;
        });
    }
    ~ProgramFolder() {
        tk::testing::SetMsgBoxAnswerer(nullptr);
        tk::testing::SetAppPath(std::nullopt);
        fs::remove_all(path_);
    }
    std::string List() const { return (path_ / besttimes::kFileName).string(); }

  private:
    fs::path path_;
};

void NewGameClicks(benchmark::State& state, bool otherGame) {
    const ProgramFolder folder;
    shell::Form_Main main;
    main.Form_Load();
    main.Timer1.SetEnabled(false);
    main.Show();
    QApplication::processEvents();
    besttimes::SharedBestTimes other(folder.List(), "");
    besttimes::BestTimeList otherList = other.ReadList().outcome.list;
    for (auto _ : state) {
        main.Command1_Click();
        QApplication::processEvents();
        if (otherGame) {
            state.PauseTiming();
            ++otherList.GamesTotal;
            otherList = other.WriteList(otherList).list;
            state.ResumeTiming();
        }
    }
    const std::int64_t games = state.iterations() * (otherGame ? 2 : 1);
    if (besttimes::ReadBestTimeFile(folder.List()).GamesTotal != games) {
        state.SkipWithError("a game was lost");
    }
}

void BM_NewGameClick_Alone(benchmark::State& state) { NewGameClicks(state, false); }
BENCHMARK(BM_NewGameClick_Alone)->Unit(benchmark::kMicrosecond);

void BM_NewGameClick_OtherGameBetween(benchmark::State& state) { NewGameClicks(state, true); }
BENCHMARK(BM_NewGameClick_OtherGameBetween)->Unit(benchmark::kMicrosecond);

}  // namespace
