#include "best_time_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

namespace besttimes {
namespace {

using Clock = std::chrono::steady_clock;

// A regular file at `path`, opened only to be locked: never through a symbolic
// link, never blocking on a pipe or a device; -1 for anything else.
int OpenToLock(const std::string& path, int create) {
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | create;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The lock file, made by the first game that locks the list. One that is
// there is opened without O_CREAT: in a shared sticky folder the kernel may
// refuse to create-open another user's file, though it may be read.
int OpenLockFile(const std::string& lockFile) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = OpenToLock(lockFile, 0);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int made = OpenToLock(lockFile, O_CREAT | O_EXCL);
        if (made >= 0 || errno != EEXIST) return made;
    }
    return -1;
}

// The list itself still is the file at its path: a game that replaced it
// while this one waited made the locked file a stale one.
bool StillTheList(int fd, const std::string& listFile) {
    struct stat locked {
    }, now{};
    return ::fstat(fd, &locked) == 0 && ::stat(listFile.c_str(), &now) == 0 &&
           locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
}

}  // namespace

std::string LockFileOf(const std::string& listFile) {
    // Beside the file a link leads to, so that every way to the one list
    // finds the one lock.
    std::error_code failed;
    const std::filesystem::path real = std::filesystem::weakly_canonical(listFile, failed);
    return (failed ? std::filesystem::path(listFile) : real).string() + ".lock";
}

BestTimeLock::BestTimeLock(const std::string& listFile, std::chrono::milliseconds patience) {
    const std::string lockFile = LockFileOf(listFile);
    const Clock::time_point deadline = Clock::now() + patience;
    std::chrono::milliseconds pause{1};
    for (;;) {
        int fd = OpenLockFile(lockFile);
        const bool onList = fd < 0;
        if (onList) fd = OpenToLock(listFile, 0);
        if (fd < 0) return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (!onList || StillTheList(fd, listFile)) {
                fd_ = fd;
                return;
            }
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            // No locks on this file system: waiting cannot help.
            ::close(fd);
            return;
        }
        ::close(fd);
        if (Clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::min<Clock::duration>(
            pause, std::chrono::duration_cast<Clock::duration>(deadline - Clock::now())));
        pause = std::min(pause * 2, std::chrono::milliseconds{16});
    }
}

BestTimeLock::~BestTimeLock() {
    // Closing the last descriptor drops the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace besttimes
