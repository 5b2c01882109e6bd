#pragma once
// The random values that make the game's shuffle draw chosen numbers: it
// draws x = Int(r * 104) + 1 for each random r in [0, 1), so the middle of
// x's span, r = (x - 0.5) / 104, draws x.
#include <functional>
#include <vector>

#include "rules/table_state.h"

namespace testdraws {

inline double RandomFor(int draw) {
    return (draw - 0.5) / static_cast<double>(rules::kCards);
}

// The random values for these draws, in their order.
template <typename Draws>
std::vector<double> RandomsFor(const Draws& draws) {
    std::vector<double> values;
    for (int x : draws) values.push_back(RandomFor(x));
    return values;
}

// A random source that draws these numbers in order.
inline std::function<double()> Drawing(std::vector<int> draws) {
    return [draws = std::move(draws), next = std::size_t{0}]() mutable {
        return RandomFor(draws.at(next++));
    };
}

}  // namespace testdraws
