#pragma once
// Two games open at once share one best-time list. Each write of a game
// carries what this game did since it last read or wrote the file (its base)
// into what the file holds now, so that neither game's results are lost.

#include "best_time_format.h"

namespace besttimes {

// The list to write, from
// - `base`, the list this game last read from the file or wrote to it,
// - `mine`, this game's list now (the base with this game's results since),
// - `file`, what the file holds now (the base with the other games' results),
// - `clearedHere`, this game's player cleared the list since the base.
//
// The file's places stay as they stand, with every place and every clear the
// other games stored since the base. Each place this game stored since the
// base (a filled place of `mine` that the base does not hold, counted as
// often as it occurs) goes where its time ranks among them, after the equal
// times already there, as a new winner's does; one that ranks beyond place 30
// is dropped, as a time that never ranked. Each counter is the file's value
// plus this game's own count since the base, stopping at the largest Long.
// After a clear here the roles turn: the clear empties the list this game had
// read (the base), and what the other games stored since, which its player
// never saw, goes into the cleared list (with this game's results since the
// clear) as this game's results otherwise go into the file's list.
BestTimeList MergeBestTimes(const BestTimeList& base, const BestTimeList& mine,
                            const BestTimeList& file, bool clearedHere);

}  // namespace besttimes
