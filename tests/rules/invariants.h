#pragma once
// What must hold of a table at every moment of a game, checked by the tests
// after each step of a game they play.
#include <string>
#include <vector>

#include "rules/table_state.h"

namespace testrules {

// The broken invariants of a table, one line each; empty when all hold. The
// card invariants (conservation, bounds, runs, no face-down card left bare,
// foundations, one selection) are checked only when `dealt` is true: they hold
// from the end of a deal to the next. The best-time list is always checked.
// With `before`, the state one event earlier in the same game, a face-down
// count that rose is reported too.
std::vector<std::string> CheckInvariants(const rules::TableState& table, bool dealt,
                                         const rules::TableState* before = nullptr);

}  // namespace testrules
