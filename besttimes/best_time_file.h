#pragma once
// Reading and writing the best-time file (its format: best_time_format.h).
// Writing replaces the file whole and atomically, so it either holds the new
// list afterwards or is left exactly as it was; only a file that may be
// written but not replaced is written over in place.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "best_time_format.h"

struct stat;

namespace besttimes {

// Not an errno value: the path leads to something other than a file or a folder
// (a device, a pipe), which the game neither reads, replaces nor writes into.
inline constexpr int kNotARegularFile = -1;
// Not an errno value either: a symbolic link stands at the list's name that
// neither the player nor root made, in a folder others may write (see
// best_time_place.h); the list is neither read nor written through it.
inline constexpr int kForeignLink = -2;

class ListPlace;

// What stands at a path, to tell whether another game replaced or rewrote the
// file since it was read: a replace makes a new file, a write in place or a
// change of mode moves its change time.
struct FileStamp {
    struct Time {
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        friend bool operator==(const Time&, const Time&) = default;
    };
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    Time modified;
    Time changed;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp StampOf(const struct stat& st);
// The file at `path`, its counting links followed; not `exists` where nothing
// is there.
FileStamp StampOfFile(const std::string& path);
// The file at its place, a link there not followed.
FileStamp StampAt(const ListPlace& place);

struct ReadOutcome {
    // Empty when the file is missing or could not be read.
    BestTimeList list;
    // Something stands at the path (a file, or a folder in its place).
    bool exists = false;
    // The errno value when it exists but could not be read to its end (no
    // permission, an I/O error), else 0; `reason` says it in German.
    int error = 0;
    std::string reason;
    // The file as it was opened for this read.
    FileStamp stamp;
};

// The list in the file at `path`, reading only as far as the 31 lines need
// (at most kMaxFileBytes). A missing file is an empty list; so is one that
// cannot be read, and the outcome says so, so that such a file is never
// replaced by a list that was not read from it.
ReadOutcome LoadBestTimeFile(const std::string& path);
ReadOutcome LoadBestTimeFile(const ListPlace& place);

struct WriteOutcome {
    bool ok = false;
    // Why the file could not be written, a short German text for the player
    // (empty when ok), and the errno value behind it.
    std::string reason;
    int error = 0;
    // WriteBestTimeFileOver found the file changed since it was read, and
    // wrote nothing.
    bool changed = false;
};

// Writes the list to a temporary file beside `path`, flushes it to the disk and
// renames it over `path`, all within the list's open folder (best_time_place.h):
// - a symbolic link at `path` that counts stays; the file it leads to is
//   replaced, and the temporary file is made beside that file; one that does
//   not count is neither followed nor replaced (kForeignLink);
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
WriteOutcome WriteBestTimeFile(const ListPlace& place, const BestTimeList& list);

// As WriteBestTimeFile, but only over the file that `expected` stamps (where
// it does not exist: only where there is still no file). A file that another
// game replaced, rewrote or made since is left as it is, and the outcome says
// `changed`; the test comes right before the rename, and a new file is put in
// place with link(2), which never replaces one made meanwhile. For a file
// system without locks: the writer reads, merges and tries again.
WriteOutcome WriteBestTimeFileOver(const std::string& path, const BestTimeList& list,
                                   const FileStamp& expected);
WriteOutcome WriteBestTimeFileOver(const ListPlace& place, const BestTimeList& list,
                                   const FileStamp& expected);

// The German text of ReadOutcome::reason and WriteOutcome::reason for an
// errno value.
enum class FileAccess { Read, Write };
std::string FailureReason(int error, FileAccess access);
// The German reason for a folder on the way to the list that is a file,
// with the folder's path in it.
std::string FolderIsAFileReason(const std::string& folder);
// A reason as the window translates it: its German sentence, the key of the
// translation, with %1 where a reason that names a place (FolderIsAFileReason)
// names it, and that place. A reason that names none is its own sentence.
struct FailureParts {
    std::string sentence;
    std::optional<std::string> place;
};
FailureParts PartsOfReason(const std::string& reason);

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

}  // namespace besttimes
