// Searches for a deal that the greedy player wins and writes it as the header
// winnable_deal.h to standard output:
//   find_winnable_deal [first seed] [seeds to try] > winnable_deal.h
// Not a test: run it by hand when the fixture has to be made again, then run
// clang-format on the header.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <random>

#include "player.h"
#include "rules/rules.h"

namespace {

// The names must match the enumerators exactly, because they are printed as source code behind
// player::Action::.
const char* ActionName(player::Action a) {
    switch (a) {
        case player::Action::ClickColumn:
            return "ClickColumn";
        case player::Action::DoubleClickColumn:
            return "DoubleClickColumn";
        case player::Action::ClickStock:
            return "ClickStock";
        case player::Action::ClickWaste:
            return "ClickWaste";
        case player::Action::DoubleClickWaste:
            return "DoubleClickWaste";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned first = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    const unsigned count =
        argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 100000;
    // The range is half open: with the defaults, seeds 1 to 100000 are tried.
    for (unsigned seed = first; seed < first + count; ++seed) {
        std::array<int, 104> draws{};
        std::iota(draws.begin(), draws.end(), 1);
        std::mt19937 gen(seed);
        // The standard fixes the output of mt19937 but not how shuffle uses it, so a seed may give
        // another deal with another library. The printed draws, not the seed, are what reproduce
        // the deal.
        std::shuffle(draws.begin(), draws.end(), gen);

        rules::TableState table;
        // The sequence only points into draws, so the array must outlive the deal.
        player::DrawSequence random{draws.data()};
        rules::DealNewGame(table, std::ref(random));
        rules::StartClock(table);
        bool won = false;
        const std::vector<player::Step> steps = player::PlayGreedy(table, won);
        if (!won) continue;

        // Progress goes to the error stream, because standard output is the header itself.
        std::fprintf(stderr, "seed %u won in %zu steps after %u tries\n", seed, steps.size(),
                     seed - first + 1);
        std::printf(
            "#pragma once\n"
            "// A deal that a simple greedy player wins, and the steps that win it.\n"
            "// Feed the shuffle the random values (x - 0.5) / 104 for the draws x below, in\n"
            "// order: every draw is new, so Deck(i) is draw i before the fold onto 1..52.\n"
            "// Then play the steps from the freshly dealt table; the last one wins.\n"
            "// Made by find_winnable_deal (seed %u).\n\n"
            "#include <array>\n\n"
            "#include \"player_steps.h\"\n\n"
            "namespace winnable_deal {\n\n"
            "inline constexpr std::array<int, 104> kDraws = {",
            seed);
        // Thirteen draws to a line make eight full lines.
        for (int i = 0; i < 104; ++i) {
            std::printf("%s%d,", i % 13 == 0 ? "\n    " : " ", draws[static_cast<std::size_t>(i)]);
        }
        // The array of steps needs double braces: the outer pair is for std::array, the inner one
        // for the array it wraps, since each element is braced as well.
        std::printf("\n};\n\ninline constexpr std::array<player::Step, %zu> kSteps = {{",
                    steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::printf("\n    {player::Action::%s, %d},", ActionName(steps[i].action),
                        steps[i].index);
        }
        std::printf("\n}};\n\n}  // namespace winnable_deal\n");
        // The first win ends the search, so exactly one header is written.
        return 0;
    }
    // Nothing has gone to standard output by now, so a redirected header stays empty and only the
    // exit code 1 and this message tell of it.
    std::fprintf(stderr, "no winnable deal among %u seeds\n", count);
    return 1;
}
