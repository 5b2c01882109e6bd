#pragma once
// The best-time file highscore.scr: 31 lines of Windows-1252 text, each ending
// in CR LF. Lines 1 to 10 and 12 to 31 are the records of places 1 to 30,
// `seconds,"name","date"`; line 11 is the counter line `games,wins`.
//
// Reading takes any bytes: a missing, short, cut-off or garbled file gives the
// empty values (0, " ", " " for a place, 0 for a counter) wherever it does not
// hold what the format says, a leading UTF-8 byte-order mark is passed over,
// and blank lines and stray CRs are line ends like any other.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "rules/table_state.h"

namespace besttimes {

inline constexpr int kPlaces = rules::kPlaces;
inline constexpr char kFileName[] = "highscore.scr";
// A file is read no further than this: far more than any list the game writes
// needs, and small enough that any file is read in bounded time and memory.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

// The list and the two stored counters, texts in UTF-8: the table's own
// record, which the file holds.
using rules::BestTimeList;

// Thirty empty places (0, " ", " ") and both counters 0: what a missing file
// gives and what a clear leaves.
BestTimeList EmptyBestTimes();

// Reads the file's bytes item by item; bytes past kMaxFileBytes count as the
// end of the file. A record that the end cuts off keeps the items read so far
// (a quoted text cut off keeps its characters) and takes the empty values for
// the rest.
BestTimeList ParseBestTimes(std::string_view fileBytes);
// The same, the bytes fetched chunk by chunk as the reader needs them (an
// empty chunk is the end), so a huge file is read only as far as its 31 lines.
BestTimeList ParseBestTimes(const std::function<std::string_view()>& nextChunk);

// The 31 lines of the file. A text the code page cannot hold is stored with "?"
// for each such character, a double quote, which the format cannot carry, as
// an apostrophe, and a control character (tab, line end) as a blank; see
// StorableText.
std::string FormatBestTimes(const BestTimeList& list);

// A text as the file will hold it, back in UTF-8: what reading the written file
// gives. The name entry stores a name through this, so the list in memory and
// the one read at the next start are the same.
std::string StorableText(std::string_view utf8);

}  // namespace besttimes
