// Two games on one list: what a write of this game makes of its base (the
// list it last read or wrote), its own list now and the file as another game
// left it.

#include "besttimes/best_time_merge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace besttimes {
namespace {

// The counters are signed 32-bit, so one more than this would overflow. The two counter cases
// expect a stop instead: the file's kMax - 1 plus the two games from 5 to 7 gives kMax.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One line of a test list without its date, which L works out from the name, so that a case states
// only what decides rank and identity.
struct Place {
    std::int32_t seconds;
    std::string name;
};

// Places 1, 2, ... as given (each with the date of its name), the rest empty.
BestTimeList L(const std::vector<Place>& places, std::int32_t games, std::int32_t wins) {
    BestTimeList list = EmptyBestTimes();
    // BestSeconds and its fellows count places from 1, hence i + 1. The length is not checked
    // here, so callers hand in at most 30 places.
    for (std::size_t i = 0; i < places.size(); ++i) {
        list.BestSeconds(i + 1) = places[i].seconds;
        list.BestName(i + 1) = places[i].name;
        // The minute's last digit is the length of the name: "Anna" gives 9:04, "Eva" 9:03. The
        // same Place therefore has the same date in base, mine and file, and so counts as one
        // result in all three.
        list.BestDate(i + 1) = "3. Dez 2026 9:0" + std::to_string(places[i].name.size() % 10);
    }
    // The totals are given apart from the places, so a case can raise a counter with no place to
    // show for it, or drop a slow win and still expect it counted.
    list.GamesTotal = games;
    list.WinsTotal = wins;
    return list;
}

// Thirty places, 10 to 39 seconds, named T10 to T39; `without` left out.
std::vector<Place> Full(std::int32_t without = 0) {
    std::vector<Place> places;
    for (std::int32_t s = 10; s < 40; ++s) {
        // The default 0 matches no time from 10 to 39 and leaves out nothing. Full(39) gives 29
        // places, T10 to T38, with place 30 free.
        if (s != without) places.push_back({s, "T" + std::to_string(s)});
    }
    return places;
}
// The index counts from 0 and is not checked against the times, so the caller must pick the rank.
// In Full() 25 seconds stands at index 15, and an equal time comes after it, hence 16 for "Mid".
std::vector<Place> With(std::vector<Place> places, Place p, std::size_t at) {
    places.insert(places.begin() + static_cast<std::ptrdiff_t>(at), std::move(p));
    // The last place falls off only when the list was full: Full() with "Mid" loses T39, while
    // Full(39) with one more has exactly 30 and loses none.
    if (places.size() > 30) places.resize(30);
    return places;
}

// What another program made of a list of three places: the third line cut
// off in the middle of its name, the rest gone.
BestTimeList Damaged() {
    std::string bytes = FormatBestTimes(L({{100, "Anna"}, {150, "Bert"}, {200, "Carl"}}, 9, 4));
    // No earlier time, name or date holds these characters, so the first hit is the start of
    // Carl's line. Other data in the list above must keep it so.
    const std::size_t third = bytes.find("200,");
    // The x spoils the number, so the place reads as 0 seconds. The counters stood after the cut
    // and read as 0 too.
    return ParseBestTimes(bytes.substr(0, third) + "2x0,\"Ca");
}
// The damaged list with Dora's win of this game where it ranks: the cut
// place reads as an empty one, 0 seconds, and is left as it was read.
BestTimeList DamagedWithDora() {
    // The file's counters read 0, and this game went from 9 to 10 games and from 4 to 5 wins,
    // which leaves 1 and 1. Carl was in the base already, so his place is not brought back as new.
    BestTimeList list = L({{100, "Anna"}, {120, "Dora"}, {150, "Bert"}, {0, "Ca"}}, 1, 1);
    // L has given "Ca" a date like any other place, but the cut line had none left; a single space
    // is what the place holds after reading.
    list.BestDate(4) = " ";
    return list;
}

TEST(BestTimeMerge, EachGameKeepsWhatTheOtherStored) {
    struct Case {
        const char* name;
        BestTimeList base, mine, file;
        // Tells the merge that mine was emptied on purpose, so its counters start from 0 and not
        // from the base.
        bool clearedHere;
        BestTimeList merged;
    };
    // Without a clear, a counter is the file's plus what this game added to its base: stored in
    // both, 7 + (6 - 5) = 8 games and 3 + (3 - 2) = 4 wins. After a clear here, what the file
    // gained over the base is added to mine: (6 - 5) + 1 = 2 games.
    const std::vector<Case> cases = {
        {"nothing new anywhere: the list as it is", L({{100, "Anna"}}, 5, 2),
         L({{100, "Anna"}}, 5, 2), L({{100, "Anna"}}, 5, 2), false, L({{100, "Anna"}}, 5, 2)},
        {"a game and a win stored here", L({{100, "Anna"}}, 5, 2),
         L({{100, "Anna"}, {150, "Bert"}}, 6, 3), L({{100, "Anna"}}, 5, 2), false,
         L({{100, "Anna"}, {150, "Bert"}}, 6, 3)},
        {"a game and a win stored there: kept", L({{100, "Anna"}}, 5, 2), L({{100, "Anna"}}, 5, 2),
         L({{90, "Carl"}, {100, "Anna"}}, 6, 3), false, L({{90, "Carl"}, {100, "Anna"}}, 6, 3)},
        {"stored in both: each where its time ranks, each counted once", L({{100, "Anna"}}, 5, 2),
         L({{100, "Anna"}, {150, "Bert"}}, 6, 3), L({{90, "Carl"}, {100, "Anna"}}, 7, 3), false,
         L({{90, "Carl"}, {100, "Anna"}, {150, "Bert"}}, 8, 4)},
        {"the place shown here was taken there: the time goes where it ranks now",
         L({{100, "Anna"}}, 5, 2), L({{80, "Bert"}, {100, "Anna"}}, 5, 3),
         L({{70, "Carl"}, {100, "Anna"}}, 5, 3), false,
         L({{70, "Carl"}, {80, "Bert"}, {100, "Anna"}}, 5, 4)},
        {"the same time stored in both: the one there first, as an equal time comes after",
         L({{100, "Anna"}}, 5, 2), L({{100, "Anna"}, {120, "Bert"}}, 5, 3),
         L({{100, "Anna"}, {120, "Carl"}}, 5, 3), false,
         L({{100, "Anna"}, {120, "Carl"}, {120, "Bert"}}, 5, 4)},
        {"two equal wins here: both new, the base's one not doubled", L({{100, "Anna"}}, 5, 2),
         L({{100, "Anna"}, {100, "Anna"}, {100, "Anna"}}, 5, 4), L({{100, "Anna"}}, 5, 2), false,
         L({{100, "Anna"}, {100, "Anna"}, {100, "Anna"}}, 5, 4)},
        {"cleared there: stays cleared, with what was stored here since",
         L({{100, "Anna"}, {150, "Bert"}}, 9, 4),
         L({{100, "Anna"}, {130, "Dora"}, {150, "Bert"}}, 10, 5), L({}, 1, 0), false,
         L({{130, "Dora"}}, 2, 1)},
        {"cleared here: what this game had read goes", L({{100, "Anna"}}, 5, 2), L({}, 0, 0),
         L({{100, "Anna"}}, 5, 2), true, L({}, 0, 0)},
        {"cleared here: a win stored there after the list this game read stays",
         L({{100, "Anna"}}, 5, 2), L({}, 0, 0), L({{90, "Carl"}, {100, "Anna"}}, 6, 3), true,
         L({{90, "Carl"}}, 1, 1)},
        {"cleared here, a game and a win since: counted with the other game's",
         L({{100, "Anna"}}, 5, 2), L({{120, "Eva"}}, 1, 1), L({{90, "Carl"}, {100, "Anna"}}, 6, 3),
         true, L({{90, "Carl"}, {120, "Eva"}}, 2, 2)},
        {"cleared in both: the other clear and what came after it stay cleared",
         L({{100, "Anna"}}, 5, 2), L({}, 0, 0), L({{130, "Dora"}}, 1, 1), true,
         L({{130, "Dora"}}, 0, 0)},
        {"30 places full there: a time slower than all is dropped, the win counted", L({}, 40, 29),
         L({{200, "Slow"}}, 40, 30), L(Full(), 40, 30), false, L(Full(), 40, 31)},
        {"30 places full there: a time among them takes its place, place 30 falls off",
         L({}, 40, 29), L({{25, "Mid"}}, 40, 30), L(Full(), 40, 30), false,
         L(With(Full(), {25, "Mid"}, 16), 40, 31)},
        {"30 places full here: the place that fell off here is not brought back", L(Full(), 40, 30),
         L(With(Full(), {5, "Fast"}, 0), 40, 31), L(Full(), 40, 30), false,
         L(With(Full(), {5, "Fast"}, 0), 40, 31)},
        {"place 30 here, beyond place 30 there: dropped, the win counted", L(Full(39), 40, 29),
         L(With(Full(39), {39, "T39b"}, 29), 40, 30), L(With(Full(39), {9, "Fast"}, 0), 40, 30),
         false, L(With(Full(39), {9, "Fast"}, 0), 40, 31)},
        {"counters at the largest Long stay there", L({}, kMax - 1, kMax), L({}, kMax, kMax),
         L({}, kMax, kMax), false, L({}, kMax, kMax)},
        {"counting past the largest Long stops at it", L({}, 5, 5), L({}, 7, 6),
         L({}, kMax - 1, kMax), false, L({}, kMax, kMax)},
        {"a file another program damaged: what reads of it stays, its counters read 0",
         L({{100, "Anna"}, {150, "Bert"}, {200, "Carl"}}, 9, 4),
         L({{100, "Anna"}, {120, "Dora"}, {150, "Bert"}, {200, "Carl"}}, 10, 5), Damaged(), false,
         DamagedWithDora()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three lists have one type, so a swap would compile. Mine and file differ at equal
        // times: the file's Carl stays ahead of Bert at 120 seconds.
        const BestTimeList merged = MergeBestTimes(c.base, c.mine, c.file, c.clearedHere);
        // Comparing the written form covers all the places and both counters at once, so a doubled
        // or left-over place fails the case as well.
        EXPECT_EQ(FormatBestTimes(merged), FormatBestTimes(c.merged));
    }
}

}  // namespace
}  // namespace besttimes
