#pragma once
// The game clock: seconds of the current game, counted from a new game to a win.

#include <string>

#include "table_state.h"

namespace rules {

// A new game's clock: 0 seconds, running.
void StartClock(TableState& table);

// One timer tick: a second more while the clock runs. Returns whether it counted.
bool TickClock(TableState& table);

// Minutes without leading zeros, ":", seconds in two digits: "0:07", "12:34",
// "60:00". Precondition: seconds >= 0.
std::string ClockCaption(Long seconds);

}  // namespace rules
