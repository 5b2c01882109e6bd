#pragma once
// The best-time list as one of several games open at once keeps it. Every
// write takes the list's lock, reads the file, merges this game's results
// since its base (the list it last read or wrote) into what the file holds,
// writes that and keeps it as the new base; "Bestzeiten" and a win read the
// file afresh the same way, without writing. The list is never written
// without that merge.
//
// The game never waits for the lock: a write that cannot have it at once
// stays pending, and the game writes again later while play goes on; any write of the game merges
// all its results since the base, so the next one covers a pending one. Where no lock can be had at
// all, the merge is written only over the file as it was read, and read and merged again when
// another game wrote meanwhile.

#include <map>
#include <optional>
#include <string>

#include "best_time_location.h"
#include "best_time_lock.h"

namespace besttimes {

class SharedBestTimes {
  public:
    // As BestTimeLocation: the program folder's file and the per-user fallback.
    SharedBestTimes(std::string programFile, std::string perUserFile);

    // The read at start-up; its list is the first base.
    BestTimeLocation::Read ReadList();

    struct Written {
        BestTimeLocation::Written written;
        // Another game holds the lock: nothing written yet; the next
        // WriteList stores it with whatever came since.
        bool pending = false;
        // The list's file could not be read for the merge (`written` says
        // why) and is left as it is, byte for byte.
        bool unread = false;
    };
    // Writes `list`, the game's list now, merged with the file's; the list is
    // the merged one afterwards, also where it could not be written.
    Written WriteList(BestTimeList& list);
    // The last write was left pending.
    bool Pending() const { return pending_; }
    // What held the lock at the last write left pending.
    const BestTimeLock::Holding& Holder() const { return holder_; }

    // The file's list now with this game's results that it does not hold yet
    // (a name still being typed is not one), read under the lock, into
    // `list`; `list` stays as it is where the lock or the file cannot be had.
    void ReadAfresh(BestTimeList& list);

    // The player cleared the list here: the next write that succeeds stores
    // this game's list as it stands, whatever the file holds by then.
    void Cleared() { clearedHere_ = true; }

    const std::string& File() const { return location_.File(); }

  private:
    WriteOutcome MergeAndWrite(const std::string& file);
    // Writing `file`, which holds `inFile`: where the per-user file stands in
    // for the shared list, its record is made; where `file` is the shared
    // list and an earlier stand-in left results to merge back, what the
    // per-user list held before it stood in.
    std::optional<BestTimeList> StandIn(const std::string& file, const BestTimeList& inFile);
    // The list the file holds now, as read under `lock`; for a list removed
    // since this game saw one, the list as it was before the removal.
    BestTimeList WhatTheFileHolds(const ReadOutcome& now, const BestTimeLock& lock) const;

    BestTimeLocation location_;
    // The base of the file the list is in now, and the bases of the files it
    // was in before (BaseFor).
    void BaseFor(const std::string& file);
    // The game's list went from `before` to `after` by a merge with its file.
    void TookIn(const BestTimeList& before, const BestTimeList& after);
    BestTimeList base_;
    std::string baseFile_;
    std::map<std::string, BestTimeList> basesLeft_;
    // The list being written: the game's list, merged with each file tried.
    BestTimeList list_;
    bool clearedHere_ = false;
    // When this game last read or wrote the list (its base), in seconds
    // since 1970: a copy the lock file kept since is newer than the base.
    double baseAt_ = 0;
    bool pending_ = false;
    BestTimeLock::Holding holder_;
    bool unread_ = false;
};

}  // namespace besttimes
