#pragma once
// Temporary files of the replace ("highscore.scr.tmp-PID-N") that a write
// killed part way left beside the list.

#include <string>

namespace besttimes {

// Removes the temporary files of our own naming beside the list `name` in the
// open `folder` whose maker is gone, whatever process runs under its number now.
void RemoveLeftovers(int folder, const std::string& name);

// Removes the temporary files of process `pid` of another machine beside the
// list `name`, whose claim this game took over as stale: a write of that
// game that was only slow then finds its file gone at its rename, and merges
// afresh instead of landing on top of this game's.
void RemoveTemporaryFilesOf(int folder, const std::string& name, long pid);

}  // namespace besttimes
