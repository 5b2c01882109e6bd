#pragma once
// The lock of its own kind where the file system refuses flock (an NFS share
// without its lock service, some FUSE file systems): a claim file beside the
// list, "highscore.scr.locked", made with O_EXCL, which such file systems make
// for one game only. It names the machine and the process that made it
// ("HOST PID") and is removed at the end of the write.
//
// A claim holds the list only while it can still be a game's write:
// - one of this machine is live while its process is a running game (the
//   same program as this one) that started before the claim was written; a
//   process of another program, PID 1, or a game that got the number later
//   holds nothing;
// - one of another machine is live until it is older than any write takes
//   (kForeignLockAge), its age taken on the file server's own clock (the time
//   a fresh file made beside it gets), so that no machine's wrong clock
//   decides;
// - one without its maker's line is live for a few seconds, while its maker
//   writes it; anything else at the name (a link, a folder) holds nothing.
// A claim that holds nothing is removed; one that cannot be removed (another
// user's in a sticky folder, a link) is passed over: the claim moves to the
// next name of the series, "highscore.scr.locked-2" and on, which every game
// looks at in the same order. A game that took a claim gives it up again when
// a later name of the series is held: another game came first.

#include <chrono>
#include <string>

namespace besttimes {

inline constexpr std::chrono::seconds kForeignLockAge{60};

class ExclusiveClaim {
  public:
    ExclusiveClaim() = default;
    ~ExclusiveClaim() { Drop(); }
    ExclusiveClaim(const ExclusiveClaim&) = delete;
    ExclusiveClaim& operator=(const ExclusiveClaim&) = delete;

    enum class Taking { Taken, Busy, Impossible };
    // Takes the claim on the list `listName` in the open `folder`: taken;
    // busy while another game holds it (`Holder` says which); impossible
    // where no claim file can be made at all.
    Taking Take(int folder, const std::string& listName);
    // Removes the claim file while it is still this game's own.
    void Drop();
    bool Held() const { return !name_.empty(); }
    // The maker line of the claim that holds the list off, "HOST PID".
    const std::string& Holder() const { return holder_; }

  private:
    int folder_ = -1;
    std::string name_;
    unsigned long long inode_ = 0;
    std::string holder_;
};

// The names of the series, the first one first.
std::string ClaimName(const std::string& listName, int number);
inline constexpr int kClaimNames = 8;

}  // namespace besttimes
