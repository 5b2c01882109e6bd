#include "best_time_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "best_time_rank.h"

namespace besttimes {
namespace {

bool SamePlace(const BestTimeList& a, int i, const BestTimeList& b, int k) {
    return a.BestSeconds(i) == b.BestSeconds(k) && a.BestName(i) == b.BestName(k) &&
           a.BestDate(i) == b.BestDate(k);
}

// The places of `mine` that this game stored since `base`: its filled places
// less those the base already held, each place of the base matching one only.
std::vector<int> StoredSince(const BestTimeList& base, const BestTimeList& mine) {
    std::array<bool, kPlaces + 1> matched{};
    std::vector<int> stored;
    for (int i = 1; i <= kPlaces; ++i) {
        if (mine.BestSeconds(i) <= 0) continue;
        bool found = false;
        for (int k = 1; k <= kPlaces && !found; ++k) {
            if (!matched[k] && SamePlace(mine, i, base, k)) found = matched[k] = true;
        }
        if (!found) stored.push_back(i);
    }
    return stored;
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
    // After a clear here the cleared list is the one to add to: what the file
    // gained since the base, the other games' results after the list this
    // game had read, comes into it as this game's results otherwise go into
    // the file's.
    if (clearedHere) return MergeBestTimes(base, file, mine, false);
    BestTimeList merged = file;
    for (const int i : StoredSince(base, mine)) {
        const int rank = FindRank(merged, mine.BestSeconds(i));
        if (rank <= kPlaces) {
            InsertBestTime(merged, rank, mine.BestSeconds(i), mine.BestName(i), mine.BestDate(i));
        }
    }
    merged.GamesTotal = AddOwnCount(file.GamesTotal, base.GamesTotal, mine.GamesTotal);
    merged.WinsTotal = AddOwnCount(file.WinsTotal, base.WinsTotal, mine.WinsTotal);
    return merged;
}

}  // namespace besttimes
