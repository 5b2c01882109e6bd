// Any bytes as highscore.scr: the reader must take them without crashing, and
// the list it makes, written and read again, must come back the same, except
// for the double quotes that the writer turns into apostrophes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "besttimes/best_time_file.h"

namespace {

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

std::string WithoutQuotes(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace besttimes;
    const BestTimeList parsed =
        ParseBestTimes(std::string_view(reinterpret_cast<const char*>(data), size));

    BestTimeList expected = parsed;
    for (int i = 0; i < kPlaces; ++i) {
        expected.names[i] = WithoutQuotes(expected.names[i]);
        expected.dates[i] = WithoutQuotes(expected.dates[i]);
        Check(StorableText(parsed.names[i]) == expected.names[i], "stored name");
    }
    const std::string written = FormatBestTimes(parsed);
    const BestTimeList reread = ParseBestTimes(written);
    Check(reread == expected, "list read back");
    Check(FormatBestTimes(reread) == written, "second write");
    return 0;
}
