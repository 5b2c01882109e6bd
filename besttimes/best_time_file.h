#pragma once
// The best-time file highscore.scr: 31 lines of Windows-1252 text, each ending
// in CR LF. Lines 1 to 10 and 12 to 31 are the records of places 1 to 30,
// `seconds,"name","date"`; line 11 is the counter line `games,wins`.
//
// Reading takes any bytes: a missing, short, cut-off or garbled file gives the
// empty values (0, " ", " " for a place, 0 for a counter) wherever it does not
// hold what the format says, a leading UTF-8 byte-order mark is passed over,
// and blank lines and stray CRs are line ends like any other. Writing replaces the file whole and
// atomically, so it either holds the new list afterwards or is left exactly as it was; only a file
// that may be written but not replaced is written over in place.

#include <array>
#include <cstddef>
#include <cstdint>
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

// The list and the two stored counters as the file holds them, texts in UTF-8;
// index 0 is place 1.
struct BestTimeList {
    std::array<std::int32_t, kPlaces> seconds{};
    std::array<std::string, kPlaces> names;
    std::array<std::string, kPlaces> dates;
    std::int32_t gamesTotal = 0;
    std::int32_t winsTotal = 0;

    friend bool operator==(const BestTimeList&, const BestTimeList&) = default;
};

// Thirty empty places (0, " ", " ") and both counters 0: what a missing file
// gives and what a clear leaves.
BestTimeList EmptyBestTimes();

// Reads the file's bytes item by item; bytes past kMaxFileBytes count as the
// end of the file. A record that the end cuts off keeps the items read so far
// (a quoted text cut off keeps its characters) and takes the empty values for
// the rest.
BestTimeList ParseBestTimes(std::string_view fileBytes);

// The 31 lines of the file. A text the code page cannot hold is stored with "?"
// for each such character, a double quote, which the format cannot carry, as
// an apostrophe, and a control character (tab, line end) as a blank; see
// StorableText.
std::string FormatBestTimes(const BestTimeList& list);

// A text as the file will hold it, back in UTF-8: what reading the written file
// gives. The name entry stores a name through this, so the list in memory and
// the one read at the next start are the same.
std::string StorableText(std::string_view utf8);

// Not an errno value: the path leads to something other than a file or a folder
// (a device, a pipe), which the game neither reads, replaces nor writes into.
inline constexpr int kNotARegularFile = -1;

struct ReadOutcome {
    // Empty when the file is missing or could not be read.
    BestTimeList list;
    // Something stands at the path (a file, or a folder in its place).
    bool exists = false;
    // The errno value when it exists but could not be read to its end (no
    // permission, an I/O error), else 0; `reason` says it in German.
    int error = 0;
    std::string reason;
};

// The list in the file at `path`, reading only as far as the 31 lines need
// (at most kMaxFileBytes). A missing file is an empty list; so is one that
// cannot be read, and the outcome says so, so that such a file is never
// replaced by a list that was not read from it.
ReadOutcome LoadBestTimeFile(const std::string& path);
// Just the list of LoadBestTimeFile.
BestTimeList ReadBestTimeFile(const std::string& path);

struct WriteOutcome {
    bool ok = false;
    // Why the file could not be written, a short German text for the player
    // (empty when ok), and the errno value behind it.
    std::string reason;
    int error = 0;
};

// Writes the list to a temporary file beside `path`, flushes it to the disk and
// renames it over `path`:
// - a symbolic link at `path` stays; the file it leads to is replaced, and the
//   temporary file is made beside that file;
// - the new file keeps the old one's mode, and its owner and group as far as
//   the process may set them;
// - temporary files of this naming ("highscore.scr.tmp-PID-N") left by a
//   process that is gone, whatever runs under its number now, are removed
//   first (see best_time_leftovers.h);
// - where no temporary file can be made or renamed over the old file for want
//   of permission (another user's file in a sticky folder), but the file
//   itself may be written, it is written in place: the whole list from the
//   start of the file in one write, then cut to its length, then flushed to
//   the disk, with room for a longer list set aside first.
// On any other failure the file at `path` stays as it was and the temporary
// file is removed.
WriteOutcome WriteBestTimeFile(const std::string& path, const BestTimeList& list);

// The German text of WriteOutcome::reason for an errno value.
std::string WriteFailureReason(int error);

// The errno value of a write refused for want of permission: to the user, or
// to everyone on a read-only file system.
bool IsNoWriteAccess(int error);

// A write of the file at `path` can succeed as far as permissions tell: the
// folder of the file (of the file a symbolic link leads to) takes a new file
// in the old one's place (in a sticky folder only the file's or the folder's
// owner may put one there), or the file itself may be written in place.
bool CanWriteBestTimeFile(const std::string& path);

// The steps of WriteBestTimeFile, for the fault hook. Write is taken once per
// line of the temporary file, before the line is written, and once before the
// whole list is written in place; InPlace before the file is opened to be
// written in place; Truncate before that file is cut to the list's length.
enum class WriteStep { Create, Write, Sync, Rename, InPlace, Truncate };
// Called before each step; a non-zero result is an errno value that makes the
// step fail with it. Lets a test make a write fail part way.
using WriteFaultHook = std::function<int(WriteStep)>;
// Installs `hook` for all later writes; an empty hook writes for real again.
void SetWriteFaultHook(WriteFaultHook hook);
// Called before each read from an open best-time file; a non-zero result is an
// errno value that makes the read fail with it (an I/O error of the disk).
using ReadFaultHook = std::function<int()>;
void SetReadFaultHook(ReadFaultHook hook);

// The list and the stored counters into the table; the counters of the current
// run are not touched.
void CopyToTable(const BestTimeList& list, rules::TableState& table);
BestTimeList CopyFromTable(const rules::TableState& table);

// One more game or win: the counter stops at the largest Long instead of
// turning negative.
std::int32_t CountUp(std::int32_t counter);

}  // namespace besttimes
