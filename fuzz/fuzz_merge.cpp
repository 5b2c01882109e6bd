// Games open at once on one list, driven by any bytes: three games deal, win,
// open "Bestzeiten", click "Löschen", while another game holds the lock or
// not, and the list is removed now and then. Every write merges; at the end,
// once the lock is free and every game has written what it held back, the file
// (a removed one put back) must hold exactly the results that no clear took away: every deal and
// win after the clears, and the places of those wins in the order of their times.
//
// A clear takes away what its game had read of the file when its player
// clicked (the list its window showed) and that game's own results until
// then; a result another game stored after that read stays.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_lock.h"
#include "besttimes/best_time_rank.h"
#include "besttimes/best_time_shared.h"

namespace {

using namespace besttimes;
namespace fs = std::filesystem;

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "merge broken: %s\n", what);
    std::abort();
}

// A result: a deal, or a win with its time (each win's time its own).
struct Result {
    int id;
    bool win;
    int seconds;
};

// One game and what the model knows of it: the results its list holds and
// the results of the file as it last read or wrote it.
struct Game {
    explicit Game(const std::string& file) : store(file, ""), list(store.ReadList().outcome.list) {}
    SharedBestTimes store;
    BestTimeList list;
    std::set<int> holds;
    std::set<int> read;
    // A clear of its own waits for its write: it reads nothing afresh.
    bool clearing = false;
    // The clears made so far when it last read or wrote the file.
    int clearsRead = 0;
};

struct Model {
    std::vector<Result> results;
    std::set<int> inFile;
    std::set<int> cleared;
    int clears = 0;
};

// The game's write, and what the model learns of it.
void Write(Game& g, Model& m) {
    g.store.WriteList(g.list);
    if (g.store.Pending()) return;
    g.clearing = false;
    for (const int id : g.holds) {
        if (!m.cleared.count(id)) m.inFile.insert(id);
    }
    g.holds = m.inFile;
    g.read = m.inFile;
    g.clearsRead = m.clears;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200) return 0;
    char pattern[] = "/tmp/fuzz-merge-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 0;
    const fs::path folder = pattern;
    const std::string file = (folder / kFileName).string();
    {
        Model m;
        std::vector<std::unique_ptr<Game>> games;
        for (int i = 0; i < 3; ++i) games.push_back(std::make_unique<Game>(file));
        std::unique_ptr<BestTimeLock> other;
        int wins = 0;
        for (std::size_t at = 0; at < size; ++at) {
            Game& g = *games[data[at] % 3];
            const int op = (data[at] / 3) % 7;
            const int id = static_cast<int>(m.results.size());
            if (op == 0) {
                m.results.push_back({id, false, 0});
                g.holds.insert(id);
                ++g.list.GamesTotal;
                Write(g, m);
            } else if (op == 1 && wins < kPlaces) {
                ++wins;
                const int seconds = 100 + id;
                m.results.push_back({id, true, seconds});
                g.holds.insert(id);
                InsertBestTime(g.list, FindRank(g.list, seconds), seconds, "S" + std::to_string(id),
                               "d");
                ++g.list.WinsTotal;
                Write(g, m);
            } else if (op == 2) {
                // "Bestzeiten": read afresh where the lock is free.
                if (!other && !g.clearing) {
                    g.store.ReadAfresh(g.list);
                    for (const int r : m.inFile) g.holds.insert(r);
                    g.read = m.inFile;
                    g.clearsRead = m.clears;
                }
            } else if (op == 3 && ((!other && !g.clearing) || g.clearsRead == m.clears)) {
                // Left out: a clear made with the lock held (the list not read
                // afresh) after another game's clear that this game has not
                // read. The file has no mark of a clear, so its merge cannot
                // tell a list cleared and counted up again from the one it
                // read when the counters say the same.
                if (!other && !g.clearing) {
                    g.store.ReadAfresh(g.list);
                    for (const int r : m.inFile) g.holds.insert(r);
                    g.read = m.inFile;
                    g.clearsRead = m.clears;
                }
                ++m.clears;
                for (const int r : g.read) m.cleared.insert(r);
                for (const int r : g.holds) m.cleared.insert(r);
                for (const int r : m.cleared) m.inFile.erase(r);
                g.holds.clear();
                g.list = EmptyBestTimes();
                g.store.Cleared();
                g.clearing = true;
                Write(g, m);
            } else if (op == 4) {
                other = other ? nullptr : std::make_unique<BestTimeLock>(file);
            } else if (op == 5) {
                std::error_code ignored;
                fs::remove(file, ignored);
            } else if (g.store.Pending() && !other) {
                Write(g, m);
            }
        }
        // The lock free, every game writes once more: what it held back, and a
        // list removed last is put back.
        other.reset();
        for (auto& g : games) Write(*g, m);
        // Every result no clear took away, each counted once.
        const std::set<int> kept = [&] {
            std::set<int> all;
            for (const auto& g : games) {
                for (const int r : g->holds) {
                    if (!m.cleared.count(r)) all.insert(r);
                }
            }
            for (const int r : m.inFile) all.insert(r);
            return all;
        }();
        std::int32_t deals = 0, won = 0;
        std::vector<int> times;
        for (const int r : kept) {
            if (m.results[static_cast<std::size_t>(r)].win) {
                ++won;
                times.push_back(m.results[static_cast<std::size_t>(r)].seconds);
            } else {
                ++deals;
            }
        }
        std::sort(times.begin(), times.end());
        const BestTimeList stored = LoadBestTimeFile(file).list;
        Check(stored.GamesTotal == deals, "every deal no clear took away, once");
        Check(stored.WinsTotal == won, "every win no clear took away, once");
        for (int i = 1; i <= kPlaces; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            Check(stored.BestSeconds(i) == (k < times.size() ? times[k] : 0),
                  "the places of those wins in the order of their times");
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
