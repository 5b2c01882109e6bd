#pragma once
// The statistics counters are 32-bit and stop at their largest value rather
// than wrap round to a negative number of games.

#include <limits>

#include "table_state.h"

namespace rules {

inline void CountOne(Long& counter) {
    if (counter < std::numeric_limits<Long>::max()) ++counter;
}

}  // namespace rules
