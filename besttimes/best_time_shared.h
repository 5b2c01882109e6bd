#pragma once
// The best-time list as one of several games open at once keeps it. Every
// write takes the list's lock, reads the file, merges this game's results
// since its base (the list it last read or wrote) into what the file holds,
// writes that and keeps it as the new base; "Bestzeiten" reads the file
// afresh the same way, without writing. A game that cannot have the lock
// within about a second writes its own list as a lone game does.

#include <chrono>
#include <string>

#include "best_time_location.h"
#include "best_time_lock.h"

namespace besttimes {

class SharedBestTimes {
  public:
    // As BestTimeLocation: the program folder's file and the per-user fallback.
    SharedBestTimes(std::string programFile, std::string perUserFile,
                    std::chrono::milliseconds lockPatience = kLockPatience);

    // The read at start-up; its list is the first base.
    BestTimeLocation::Read ReadList();

    struct Written {
        BestTimeLocation::Written written;
        // The list the game holds from now on: the merged list, also where
        // it could not be written; `mine` itself without the lock.
        BestTimeList list;
    };
    // Writes `mine`, the game's list now, merged with the file's.
    Written WriteList(const BestTimeList& mine);

    // The file's list now with this game's results that it does not hold yet
    // (a name still being typed is not one), read under the lock; `mine`
    // unchanged where the lock or the file cannot be had.
    BestTimeList ReadAfresh(const BestTimeList& mine);

    // The player cleared the list here: the next write that succeeds stores
    // this game's list as it stands, whatever the file holds by then.
    void Cleared() { clearedHere_ = true; }

    const std::string& File() const { return location_.File(); }

  private:
    WriteOutcome MergeAndWrite(const std::string& file);
    // The file's list for the merge; false where it cannot be read.
    bool ReadForMerge(const std::string& file, BestTimeList& list) const;

    BestTimeLocation location_;
    std::chrono::milliseconds lockPatience_;
    BestTimeList base_ = EmptyBestTimes();
    // The list being written: the game's list, merged with each file tried.
    BestTimeList list_;
    bool clearedHere_ = false;
};

}  // namespace besttimes
