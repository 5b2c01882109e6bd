#include "best_time_rank.h"

#include <cassert>
#include <utility>

namespace besttimes {

int FindRank(const rules::TableState& table, std::int32_t seconds) {
    for (int k = 1; k <= rules::kPlaces; ++k) {
        if (seconds < table.BestSeconds(k) || table.BestSeconds(k) == 0) return k;
    }
    return rules::kPlaces + 1;
}

void InsertBestTime(rules::TableState& table, int rank, std::int32_t seconds, std::string name,
                    std::string date) {
    assert(rank >= 1 && rank <= rules::kPlaces);
    for (int i = rules::kPlaces - 1; i >= rank; --i) {
        table.BestSeconds(i + 1) = table.BestSeconds(i);
        table.BestName(i + 1) = std::move(table.BestName(i));
        table.BestDate(i + 1) = std::move(table.BestDate(i));
    }
    table.BestSeconds(rank) = seconds;
    table.BestName(rank) = std::move(name);
    table.BestDate(rank) = std::move(date);
}

}  // namespace besttimes
