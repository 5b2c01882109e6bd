#include "best_time_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace besttimes {
namespace {

bool SamePlace(const BestTimeList& a, int i, const BestTimeList& b, int k) {
    return a.seconds[i] == b.seconds[k] && a.names[i] == b.names[k] && a.dates[i] == b.dates[k];
}

// The places of `mine` that this game stored since `base`: its filled places
// less those the base already held, each place of the base matching one only.
std::vector<int> StoredSince(const BestTimeList& base, const BestTimeList& mine) {
    std::array<bool, kPlaces> matched{};
    std::vector<int> stored;
    for (int i = 0; i < kPlaces; ++i) {
        if (mine.seconds[i] <= 0) continue;
        bool found = false;
        for (int k = 0; k < kPlaces && !found; ++k) {
            if (!matched[k] && SamePlace(mine, i, base, k)) found = matched[k] = true;
        }
        if (!found) stored.push_back(i);
    }
    return stored;
}

// The place a time earns in `list`, as the name entry finds it: the first
// place with a slower time or none; kPlaces when there is none.
int RankIn(const BestTimeList& list, std::int32_t seconds) {
    for (int k = 0; k < kPlaces; ++k) {
        if (seconds < list.seconds[k] || list.seconds[k] == 0) return k;
    }
    return kPlaces;
}

void InsertPlace(BestTimeList& list, int rank, const BestTimeList& from, int i) {
    for (int k = kPlaces - 1; k > rank; --k) {
        list.seconds[k] = list.seconds[k - 1];
        list.names[k] = std::move(list.names[k - 1]);
        list.dates[k] = std::move(list.dates[k - 1]);
    }
    list.seconds[rank] = from.seconds[i];
    list.names[rank] = from.names[i];
    list.dates[rank] = from.dates[i];
}

// The file's counter with this game's own count since the base added: a count
// that went down here (only a clear does that) adds nothing.
std::int32_t AddOwnCount(std::int32_t inFile, std::int32_t base, std::int32_t mine) {
    const std::int64_t own = std::max<std::int64_t>(0, std::int64_t{mine} - base);
    const std::int64_t sum = std::int64_t{inFile} + own;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

BestTimeList MergeBestTimes(const BestTimeList& base, const BestTimeList& mine,
                            const BestTimeList& file, bool clearedHere) {
    if (clearedHere) return mine;
    BestTimeList merged = file;
    for (const int i : StoredSince(base, mine)) {
        const int rank = RankIn(merged, mine.seconds[i]);
        if (rank < kPlaces) InsertPlace(merged, rank, mine, i);
    }
    merged.gamesTotal = AddOwnCount(file.gamesTotal, base.gamesTotal, mine.gamesTotal);
    merged.winsTotal = AddOwnCount(file.winsTotal, base.winsTotal, mine.winsTotal);
    return merged;
}

}  // namespace besttimes
