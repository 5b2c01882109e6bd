// What the lock and the merge add to a write of the best-time list, the write
// that follows a confirmed new game, a win and a clear: the write alone as a
// lone game makes it, against two games taking turns on one list, each write
// taking the lock, reading the file, merging the other game's new game into
// its own and writing. The files lie in a folder of their own under $TMPDIR
// (/tmp without it): point TMPDIR at the disk to measure.
//   bench_best_times --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_lock.h"
#include "besttimes/best_time_merge.h"
#include "besttimes/best_time_shared.h"

namespace {

namespace fs = std::filesystem;
using besttimes::BestTimeList;

// Thirty places with names and dates as long as players' are.
BestTimeList FullList() {
    BestTimeList list = besttimes::EmptyBestTimes();
    for (int i = 0; i < besttimes::kPlaces; ++i) {
        list.BestSeconds(i + 1) = 200 + 7 * i;
        list.BestName(i + 1) = "Spielerin Nummer " + std::to_string(i + 1);
        list.BestDate(i + 1) = "18. Dez 2026 23:5" + std::to_string(i % 10);
    }
    list.GamesTotal = 1000;
    list.WinsTotal = 300;
    return list;
}

class Folder {
  public:
    Folder() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") +
                              "/bench-best-times-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path_); }
    std::string File() const { return (path_ / besttimes::kFileName).string(); }

  private:
    fs::path path_;
};

// The write of today's lone game: the whole list replaced.
void BM_WriteAlone(benchmark::State& state) {
    const Folder folder;
    BestTimeList list = FullList();
    for (auto _ : state) {
        ++list.GamesTotal;
        if (!besttimes::WriteBestTimeFile(folder.File(), list).ok) state.SkipWithError("write");
    }
}
BENCHMARK(BM_WriteAlone)->Unit(benchmark::kMicrosecond);

// Two games on one list in turn: each write locks, reads the other's new game,
// merges and writes.
void BM_WriteLockedAndMerged(benchmark::State& state) {
    const Folder folder;
    besttimes::WriteBestTimeFile(folder.File(), FullList());
    besttimes::SharedBestTimes games[2] = {{folder.File(), ""}, {folder.File(), ""}};
    BestTimeList lists[2] = {games[0].ReadList().outcome.list, games[1].ReadList().outcome.list};
    int turn = 0;
    for (auto _ : state) {
        ++lists[turn].GamesTotal;
        const besttimes::SharedBestTimes::Written written = games[turn].WriteList(lists[turn]);
        if (!written.written.outcome.ok) state.SkipWithError("write");
        turn ^= 1;
    }
    const BestTimeList file = besttimes::LoadBestTimeFile(folder.File()).list;
    if (file.GamesTotal != FullList().GamesTotal + static_cast<int>(state.iterations())) {
        state.SkipWithError("a game was lost");
    }
}
BENCHMARK(BM_WriteLockedAndMerged)->Unit(benchmark::kMicrosecond);

// The parts: the lock taken and let go, and the merge of two full lists.
void BM_LockOnly(benchmark::State& state) {
    const Folder folder;
    besttimes::WriteBestTimeFile(folder.File(), FullList());
    for (auto _ : state) {
        const besttimes::BestTimeLock lock(folder.File());
        if (!lock.Held()) state.SkipWithError("no lock");
    }
}
BENCHMARK(BM_LockOnly)->Unit(benchmark::kMicrosecond);

void BM_MergeOnly(benchmark::State& state) {
    const BestTimeList base = FullList();
    BestTimeList mine = base;
    mine.BestSeconds(1) = 150;
    mine.BestName(1) = "Neu hier";
    BestTimeList file = base;
    file.BestSeconds(6) = 230;
    file.BestName(6) = "Neu dort";
    for (auto _ : state) {
        benchmark::DoNotOptimize(besttimes::MergeBestTimes(base, mine, file, false));
    }
}
BENCHMARK(BM_MergeOnly)->Unit(benchmark::kMicrosecond);

// "Bestzeiten": the file read afresh under the lock and merged.
void BM_ReadAfresh(benchmark::State& state) {
    const Folder folder;
    besttimes::WriteBestTimeFile(folder.File(), FullList());
    besttimes::SharedBestTimes game(folder.File(), "");
    BestTimeList mine = game.ReadList().outcome.list;
    for (auto _ : state) {
        game.ReadAfresh(mine);
        benchmark::DoNotOptimize(mine);
    }
}
BENCHMARK(BM_ReadAfresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
