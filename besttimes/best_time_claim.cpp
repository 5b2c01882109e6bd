#include "best_time_claim.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "best_time_leftovers.h"
#include "best_time_process.h"

namespace besttimes {
namespace {

// What a claim says of its maker: "HOST PID".
std::string MakerLine() { return HostName() + " " + std::to_string(::getpid()) + "\n"; }

Seconds TimeOf(const struct timespec& t) {
    return static_cast<Seconds>(t.tv_sec) + static_cast<Seconds>(t.tv_nsec) / 1e9;
}

// The file server's clock now: the time a fresh file made in the folder gets
// from it; this machine's clock where none can be made.
Seconds ServerNow(int folder, const std::string& listName) {
    // Named as the write's temporary files, so that one left by a game
    // killed here is cleared away with theirs.
    static unsigned serial = 900000000;
    const std::string probe =
        listName + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    const int fd =
        ::openat(folder, probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat st {};
    const bool made = fd >= 0 && ::fstat(fd, &st) == 0;
    if (fd >= 0) {
        ::close(fd);
        ::unlinkat(folder, probe.c_str(), 0);
    }
    if (made) return TimeOf(st.st_mtim);
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return TimeOf(now);
}

// The process under `pid` on this machine is a running game that started
// before `written`. Where the kernel does not say what runs there (/proc
// hidden), a process that runs is taken to be one until the claim is as old
// as another machine's may be.
bool IsRunningGame(pid_t pid, Seconds written, Seconds age) {
    if (pid == ::getpid()) return true;
    const std::string name = ProcessName(pid);
    if (name.empty()) {
        if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
        return age <= static_cast<Seconds>(kForeignLockAge.count());
    }
    if (name != ProcessName(::getpid())) return false;
    const Seconds started = ProcessStart(pid);
    return started < 0 || started <= written + kProcessClockSlack;
}

// Whether the claim with `text`, last written at `st`, still holds the list.
bool IsLive(const std::string& text, const struct stat& st, Seconds serverNow) {
    const Seconds written = TimeOf(st.st_mtim);
    const Seconds age = serverNow - written;
    const std::size_t blank = text.find(' ');
    const long pid = blank == std::string::npos ? 0 : std::atol(text.c_str() + blank + 1);
    if (pid <= 0 || !text.ends_with('\n')) return age <= 5;
    if (text.substr(0, blank) != HostName()) {
        return age <= static_cast<Seconds>(kForeignLockAge.count());
    }
    return IsRunningGame(static_cast<pid_t>(pid), written, age);
}

enum class Judged { Gone, Live, Kept };

// Judges what stands at the claim's name and removes it where it holds
// nothing; `holder` gets a live claim's maker line. The file removed is the
// one judged: it is held open, so no new claim made meanwhile can be it.
Judged JudgeAndClear(int folder, const std::string& name, const std::string& listName,
                     std::string& holder) {
    struct stat at {};
    if (::fstatat(folder, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Judged::Gone : Judged::Kept;
    }
    if (!S_ISREG(at.st_mode)) {
        // A link or anything else a game never makes: nobody's claim.
        if (::unlinkat(folder, name.c_str(), S_ISDIR(at.st_mode) ? AT_REMOVEDIR : 0) == 0) {
            return Judged::Gone;
        }
        return Judged::Kept;
    }
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Judged::Gone : Judged::Kept;
    char buffer[300];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    const std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    struct stat judged {};
    struct stat now {};
    Judged result = Judged::Kept;
    if (::fstat(fd, &judged) != 0) {
        result = Judged::Kept;
    } else if (IsLive(text, judged, ServerNow(folder, listName))) {
        holder = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
        result = Judged::Live;
    } else if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        result = Judged::Gone;
    } else if (now.st_ino == judged.st_ino && now.st_dev == judged.st_dev &&
               ::unlinkat(folder, name.c_str(), 0) == 0) {
        result = Judged::Gone;
        // Another machine's game may only have been slow: its write in
        // flight must not land on top of the one this game makes now.
        const std::size_t blank = text.find(' ');
        if (blank != std::string::npos && text.substr(0, blank) != HostName()) {
            RemoveTemporaryFilesOf(folder, listName, std::atol(text.c_str() + blank + 1));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

std::string ClaimName(const std::string& listName, int number) {
    const std::string first = listName + ".locked";
    return number <= 1 ? first : first + "-" + std::to_string(number);
}

ExclusiveClaim::Taking ExclusiveClaim::Take(int folder, const std::string& listName) {
    Drop();
    holder_.clear();
    for (int number = 1; number <= kClaimNames; ++number) {
        const std::string name = ClaimName(listName, number);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int fd = ::openat(folder, name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0 && errno != EEXIST) return number == 1 ? Taking::Impossible : Taking::Busy;
            if (fd >= 0) {
                const std::string line = MakerLine();
                struct stat st {};
                const bool written =
                    ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                    ::fstat(fd, &st) == 0;
                ::close(fd);
                if (!written) {
                    ::unlinkat(folder, name.c_str(), 0);
                    return Taking::Impossible;
                }
                folder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
                name_ = name;
                inode_ = st.st_ino;
                // A game that passed over a claim this one found gone came
                // first: its later name holds the list.
                for (int later = number + 1; later <= kClaimNames; ++later) {
                    std::string holder;
                    if (JudgeAndClear(folder, ClaimName(listName, later), listName, holder) ==
                        Judged::Live) {
                        Drop();
                        holder_ = holder;
                        return Taking::Busy;
                    }
                }
                return Taking::Taken;
            }
            const Judged judged = JudgeAndClear(folder, name, listName, holder_);
            if (judged == Judged::Live) return Taking::Busy;
            // Stale but not ours to remove: passed over, to the next name.
            if (judged == Judged::Kept) break;
        }
    }
    return Taking::Busy;
}

void ExclusiveClaim::Drop() {
    // The claim goes only while it is still this game's: one that another
    // game took over as stale is that game's now.
    struct stat st {};
    if (!name_.empty() && ::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_ino == inode_) {
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
    name_.clear();
}

}  // namespace besttimes
