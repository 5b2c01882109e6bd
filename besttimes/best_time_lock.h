#pragma once
// The lock that two running games take on their one best-time list, held from
// the read of the file to the rename of the new one, so that one game's write
// never comes between another's read and write.
//
// It is an flock(2) lock, which the kernel drops when the process ends: a game
// that crashes or is killed never leaves the list locked. It lies on a lock
// file beside the list ("highscore.scr.lock", beside the file a symbolic link
// leads to), which stays there: the list is replaced by a rename, so a lock on
// the list alone would lock a file that the next game no longer opens. The
// list itself is locked as well, after the lock file: a player who may not
// make the lock file (a shared list in a folder that player may not write,
// written in place) locks only the list, and holds off the others all the
// same.

#include <chrono>
#include <string>

namespace besttimes {

// About a second: far longer than any write takes, short enough that a stuck
// game or a file system without locks never holds up a click for long.
inline constexpr std::chrono::milliseconds kLockPatience{1000};

class BestTimeLock {
  public:
    // Waits up to `patience` for the lock on the list at `listFile`. Without
    // it (another game holds it that long, the file system has no locks,
    // nothing there can be opened) the lock is not held, at once where
    // waiting cannot help.
    explicit BestTimeLock(const std::string& listFile,
                          std::chrono::milliseconds patience = kLockPatience);
    ~BestTimeLock();
    BestTimeLock(const BestTimeLock&) = delete;
    BestTimeLock& operator=(const BestTimeLock&) = delete;

    bool Held() const { return lockFd_ >= 0 || listFd_ >= 0; }

  private:
    void Release();

    // The lock file's descriptor and the list's, each -1 when not locked.
    int lockFd_ = -1;
    int listFd_ = -1;
};

// The lock file of the list at `listFile`.
std::string LockFileOf(const std::string& listFile);

}  // namespace besttimes
