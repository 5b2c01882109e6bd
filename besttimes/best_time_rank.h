#pragma once
// The place a winning time earns in the best-time list, and its entry there:
// the same for the winner of this game and for a place that another open game
// stored, which the merge puts into this game's list.

#include <string>

#include "best_time_format.h"

namespace besttimes {

// The first place k whose time is slower than `seconds` (strictly) or that is
// empty (time 0); 31 when there is none, and the time earns no place. A time
// equal to one in the list thus comes after all equal times.
int FindRank(const BestTimeList& list, rules::Long seconds);

// Precondition: 1 <= rank <= 30.
// Moves places rank to 29 down one (the old place 30 falls off) and puts the
// new entry at `rank`; for rank 30 only place 30 changes.
void InsertBestTime(BestTimeList& list, int rank, rules::Long seconds, std::string name,
                    std::string date);

}  // namespace besttimes
