#pragma once
// The best-time reader as it stood before blank lines and stray carriage
// returns counted as line ends; for comparing the game's reader with it.
#include <string_view>

#include "besttimes/best_time_file.h"

namespace earlier {

besttimes::BestTimeList ParseBestTimes(std::string_view fileBytes);

// A line end that is more than one CR LF, CR or LF: a stray CR, a blank line,
// or one at the start (inside a quoted text too, to be safe). Only files with
// one of these may read otherwise than the earlier reader read them.
bool HasLineEndRun(std::string_view bytes);

}  // namespace earlier
