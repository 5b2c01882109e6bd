#pragma once
// Temporary files of the replace ("highscore.scr.tmp-PID-N") that a write
// killed part way left beside the list.

#include <filesystem>

namespace besttimes {

// Removes the temporary files of our own naming beside `target` whose maker is
// gone, whatever process runs under its number now.
void RemoveLeftovers(const std::filesystem::path& target);

}  // namespace besttimes
