/*
 * Scans the list from the best place down for the rank of a time, and shifts the slower entries to
 * make room for it.
 */
#include "best_time_rank.h"

#include <cassert>
#include <utility>

namespace besttimes {

int FindRank(const BestTimeList& list, rules::Long seconds) {
    for (int k = 1; k <= kPlaces; ++k) {
        if (seconds < list.BestSeconds(k) || list.BestSeconds(k) == 0) return k;
    }
    return kPlaces + 1;
}

void InsertBestTime(BestTimeList& list, int rank, rules::Long seconds, std::string name,
                    std::string date) {
    assert(rank >= 1 && rank <= kPlaces);
    // Goes from the bottom up, so that each place is moved on before it is overwritten.
    for (int i = kPlaces - 1; i >= rank; --i) {
        list.BestSeconds(i + 1) = list.BestSeconds(i);
        list.BestName(i + 1) = std::move(list.BestName(i));
        list.BestDate(i + 1) = std::move(list.BestDate(i));
    }
    list.BestSeconds(rank) = seconds;
    list.BestName(rank) = std::move(name);
    list.BestDate(rank) = std::move(date);
}

}  // namespace besttimes
