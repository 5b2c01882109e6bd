#pragma once
// The lock that two running games take on their one best-time list, held from
// the read of the file to the rename of the new one, so that one game's write
// never comes between another's read and write.
//
// It is an flock(2) lock, which the kernel drops when the process ends: a game
// that crashes or is killed never leaves the list locked. It lies on a lock
// file beside the list ("highscore.scr.lock", beside the file a counting
// symbolic link leads to, never itself a link followed), which stays there: the list is replaced by
// a rename, so a lock on the list alone would lock a file that the next game no longer opens. The
// list itself is locked as well, after the lock file: a player who may not
// make the lock file (a shared list in a folder that player may not write,
// written in place) locks only the list, and holds off the others all the
// same.
//
// A file system that refuses flock (ENOLCK: an NFS share without its lock
// service, some FUSE file systems) gets a lock of its own kind instead: the
// claim file "highscore.scr.locked" of best_time_claim.h, which says when a
// claim is stale and how one that cannot be removed is passed over.
// Whatever lock a game has or lacks, its write checks that the file is still the one it read right
// before the rename (WriteBestTimeFileOver), so a game that held on to a lock
// taken over as stale merges afresh rather than overwriting.

#include <chrono>
#include <string>

#include "best_time_claim.h"
#include "best_time_place.h"

namespace besttimes {

class BestTimeLock {
  public:
    // Takes the lock on the list at `listFile`, waiting up to `patience` while
    // another game holds it; the game itself never waits (the write is tried
    // again later instead).
    explicit BestTimeLock(const std::string& listFile, std::chrono::milliseconds patience = {});
    // The same for the list at its place, which the lock files lie beside;
    // nothing is locked where the place has no folder or a foreign link.
    explicit BestTimeLock(const ListPlace& listFile, std::chrono::milliseconds patience = {});
    ~BestTimeLock();
    BestTimeLock(const BestTimeLock&) = delete;
    BestTimeLock& operator=(const BestTimeLock&) = delete;

    // This game holds the lock.
    bool Held() const { return lockFd_ >= 0 || listFd_ >= 0 || claim_.Held(); }
    // Another game holds it: the write must wait for its turn. Neither held
    // nor busy: no lock can be had here at all (no lock file can be made and
    // there is no list yet), and the check before the rename is all.
    bool Busy() const { return busy_; }
    // What holds the list where it is busy, as far as can be told: a claim
    // file's maker, or the process the kernel names for the flock lock.
    struct Holding {
        // 0 where nothing could be told.
        long pid = 0;
        // A claim file of another machine: its name.
        std::string otherMachine;
        // The program of a process of this machine, and whether it is this
        // game's own.
        std::string program;
        bool aGame = false;
    };
    const Holding& Holder() const { return holder_; }

    // The lock file also keeps a copy of the list last written under it, so
    // that a list removed while games run (rm, a clean-up) is put back whole,
    // with the results of games that this one had not read yet. The copy is
    // kept only where the lock file is no more open to other users than the
    // list (`listMode`), and only while this game holds the flock lock.
    void KeepCopy(const std::string& bytes, unsigned listMode);
    // The copy the lock file holds, if it was kept at `since` (seconds since
    // 1970) or later; empty where it holds none.
    std::string Copy(double since = 0) const;

  private:
    void Release();

    // The lock file's descriptor and the list's, each -1 when not locked.
    int lockFd_ = -1;
    int listFd_ = -1;
    // The claim file this game made where flock is refused.
    ExclusiveClaim claim_;
    bool busy_ = false;
    Holding holder_;
    // Busy: what holds the lock on `fd`, or the claim, into holder_.
    void FindHolder(int fd);
};

// The lock file of the list at `listFile`.
std::string LockFileOf(const std::string& listFile);
// The lock file made with O_EXCL where flock is refused.
std::string ExclusiveLockFileOf(const std::string& listFile);

}  // namespace besttimes
