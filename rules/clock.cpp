/*
 * Counts a game's seconds in the table, one timer tick at a time, and formats them, so 67 seconds
 * reads as 1:07.
 */
#include "clock.h"

#include "counter.h"

namespace rules {

void StartClock(TableState& table) {
    table.ElapsedSeconds = 0;
    table.ClockRunning = true;
}

bool TickClock(TableState& table) {
    if (!table.ClockRunning) return false;
    CountOne(table.ElapsedSeconds);
    return true;
}

std::string ClockCaption(Long seconds) {
    const Long rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace rules
