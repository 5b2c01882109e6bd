#pragma once
// Where the best-time list lives. The program folder's highscore.scr is the
// list wherever it can be written, replaced or in place, as a portable or
// per-user installation has it; nothing else is then read or written. A
// program folder that no player may write, or that the package manager looks
// after (a distribution's package under /usr, or in a folder dpkg owns
// elsewhere, whoever runs it), keeps the list per user instead, in
// $XDG_DATA_HOME/doppelpatience/highscore.scr (~/.local/share/doppelpatience/
// without XDG_DATA_HOME), the desktop's place for a user's own data.

#include <functional>
#include <string>

#include "best_time_file.h"

namespace besttimes {

// The per-user best-time file: $XDG_DATA_HOME/doppelpatience/highscore.scr, or
// $HOME/.local/share/doppelpatience/highscore.scr where XDG_DATA_HOME is unset,
// empty or not an absolute path; where HOME is unset or not an absolute path
// either, the home folder of the user account; empty where none is known.
std::string PerUserBestTimeFile();

// The list's home for one run of the game: chosen at the read at start-up and
// kept for every write of the run.
class BestTimeLocation {
  public:
    // `programFile` is highscore.scr in the program folder, `perUserFile` the
    // fallback (empty: none).
    BestTimeLocation(std::string programFile, std::string perUserFile);

    // Chooses the list's file and reads it: the program folder's file where it
    // can be written; else the per-user file, and where that does not exist
    // yet, the program folder's file as the starting list (an administrator
    // may ship one), the per-user file then being made at the first write.
    // A file that exists but cannot be read gives an empty list, and the
    // outcome's `file` names it; every write reads it again first and leaves
    // it as it is until it can be read (SharedBestTimes), so it is never
    // replaced by a list that was not read from it.
    //
    // A link that does not count (best_time_place.h) at the program folder's
    // list is not used, not even read; the per-user file is the list, and
    // `notUsed` names the link and `notUsedReason` says why, for the player.
    struct Read {
        ReadOutcome outcome;
        // The file the outcome is about.
        std::string file;
        std::string notUsed;
        std::string notUsedReason;
    };
    Read ReadList();

    // Writes the list to its file through `write`, which writes the list to
    // the file it is given: for a list shared by games open at once, a write
    // that merges this game's results into what the file holds. Where the
    // program folder's file turns out to take no write for want of
    // permission, the list moves to the per-user file, whether that exists
    // already (the merge keeps its places) or is made now; where that was a
    // write refused or failed, the results go back into the program folder's
    // list at the first write after it can be written again. `kept` is set
    // instead of writing where no per-user place is known for a package's
    // list.
    struct Written {
        WriteOutcome outcome;
        bool kept = false;
        // The file the outcome is about.
        std::string file;
        // The list moved to `file` with this write: the file (or foreign
        // link) it is no longer kept in, and why, for the player.
        std::string movedFrom;
        std::string movedReason;
        // Moved only until the program folder's list takes a write again
        // (a write refused or failed there, not a foreign link).
        bool movedForNow = false;
    };
    using FileWrite = std::function<WriteOutcome(const std::string& file)>;
    Written Write(const FileWrite& write);

    // The file that is the list (the program folder's until the read has chosen).
    const std::string& File() const { return file_; }
    const std::string& ProgramFile() const { return programFile_; }
    const std::string& PerUserFile() const { return perUserFile_; }
    // The per-user file stands in for the program folder's list, which could
    // not be written for a while (best_time_stand_in.h), from the write that
    // moves the list there until the one that puts it back.
    bool StandingIn() const { return standingIn_; }
    // The same, for a write or a lock about to be made there: where that
    // would be the first file in a program folder dpkg owns, the list moves
    // to the per-user file first.
    const std::string& FileToTouch();

  private:
    WriteOutcome WriteTo(const std::string& file, const FileWrite& write);
    // Whether the first write would make the list in a folder that a package
    // owns outside the system's folders (dpkg is asked then, not at start).
    bool MakesAFileInAPackagesFolder();

    std::string programFile_;
    std::string perUserFile_;
    std::string file_;
    bool keepFile_ = false;
    bool askedDpkg_ = false;
    bool movedForNow_ = false;
    bool standingIn_ = false;
};

}  // namespace besttimes
