#pragma once
// The place a winning time earns in the best-time list, and its entry there.

#include <cstdint>
#include <string>

#include "rules/table_state.h"

namespace besttimes {

// The first place k whose time is slower than `seconds` (strictly) or that is
// empty (time 0); 31 when there is none, and the time earns no place. A time
// equal to one in the list thus comes after all equal times.
int FindRank(const rules::TableState& table, std::int32_t seconds);

// Precondition: 1 <= rank <= 30.
// Moves places rank to 29 down one (the old place 30 falls off) and puts the
// new entry at `rank`; for rank 30 only place 30 changes.
void InsertBestTime(rules::TableState& table, int rank, std::int32_t seconds, std::string name,
                    std::string date);

}  // namespace besttimes
