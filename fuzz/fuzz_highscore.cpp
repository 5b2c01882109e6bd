// Any bytes as highscore.scr: the reader must take them without crashing, and
// the list it makes, written and read again, must come back the same, except
// for the double quotes that the writer turns into apostrophes and the control
// characters it turns into blanks. A file without a stray CR or a blank line
// reads exactly as the earlier reader read it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "besttimes/best_time_file.h"
#include "besttimes/earlier_best_time_reader.h"

namespace {

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

std::string AsStored(std::string text) {
    for (char& c : text) {
        if (c == '"') c = '\'';
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace besttimes;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const BestTimeList parsed = ParseBestTimes(bytes);
    if (!earlier::HasLineEndRun(bytes)) {
        Check(parsed == earlier::ParseBestTimes(bytes), "read as the earlier reader read it");
    }

    BestTimeList expected = parsed;
    for (int i = 0; i < kPlaces; ++i) {
        expected.BestName(i + 1) = AsStored(expected.BestName(i + 1));
        expected.BestDate(i + 1) = AsStored(expected.BestDate(i + 1));
        Check(StorableText(parsed.BestName(i + 1)) == expected.BestName(i + 1), "stored name");
    }
    const std::string written = FormatBestTimes(parsed);
    // Every line of the written file ends in CR LF and holds no other line end.
    std::size_t lines = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n') {
            Check(i > 0 && written[i - 1] == '\r', "LF without CR");
            ++lines;
        } else if (written[i] == '\r') {
            Check(i + 1 < written.size() && written[i + 1] == '\n', "CR without LF");
        }
    }
    Check(lines == 31 && written.ends_with("\r\n"), "31 lines");
    const BestTimeList reread = ParseBestTimes(written);
    Check(reread == expected, "list read back");
    Check(FormatBestTimes(reread) == written, "second write");
    return 0;
}
