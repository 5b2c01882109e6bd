#pragma once
// Temporary files of the replace ("highscore.scr.tmp-PID-N") that a write
// killed part way left beside the list.

#include <string>

namespace besttimes {

// Removes the temporary files of our own naming beside the list `name` in the
// open `folder` whose maker is gone, whatever process runs under its number now.
void RemoveLeftovers(int folder, const std::string& name);

}  // namespace besttimes
