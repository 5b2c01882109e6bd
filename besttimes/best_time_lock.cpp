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

// A regular file at `path`, opened only to be locked, never blocking on a pipe
// or a device; -1 for anything else. `flags` adds O_NOFOLLOW or O_CREAT. It is
// opened for writing where the player may (an NFS server grants an exclusive
// lock only on a file open for writing), else for reading, which serves every
// other file system.
int OpenToLock(const std::string& path, int flags) {
    flags |= O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags | O_RDWR, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = ::open(path.c_str(), flags | O_RDONLY, 0666);
    }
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
        // The lock file is ours and never a link.
        const int fd = OpenToLock(lockFile, O_NOFOLLOW);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int made = OpenToLock(lockFile, O_NOFOLLOW | O_CREAT | O_EXCL);
        // Readable by every player, whatever the maker's umask: anyone who
        // may read the file may take the lock, and the file holds nothing.
        if (made >= 0) ::fchmod(made, 0644);
        if (made >= 0 || errno != EEXIST) return made;
    }
    return -1;
}

// The list itself still is the file at its path: a game that replaced it
// while this one waited made the locked file a stale one.
bool StillTheList(int fd, const std::string& listFile) {
    struct stat locked {};
    struct stat now {};
    return ::fstat(fd, &locked) == 0 && ::stat(listFile.c_str(), &now) == 0 &&
           locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
}

// Waits for the lock on `fd` until `deadline`: true once held; false past the
// deadline, and at once on a file system without locks, where waiting cannot
// help.
bool LockBy(int fd, Clock::time_point deadline) {
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds{16});
    }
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
    const Clock::time_point deadline = Clock::now() + patience;
    lockFd_ = OpenLockFile(LockFileOf(listFile));
    if (lockFd_ >= 0 && !LockBy(lockFd_, deadline)) {
        Release();
        return;
    }
    // Then the list itself, always in this order: a game of a player who may
    // not make the lock file (only write the list in place) has only that.
    for (;;) {
        const int fd = OpenToLock(listFile, 0);
        // No list yet: the lock file alone guards the first write.
        if (fd < 0) break;
        if (!LockBy(fd, deadline)) {
            ::close(fd);
            Release();
            return;
        }
        if (StillTheList(fd, listFile)) {
            listFd_ = fd;
            break;
        }
        // Replaced while this game waited: the new list is locked instead.
        ::close(fd);
        if (Clock::now() >= deadline) {
            Release();
            return;
        }
    }
}

BestTimeLock::~BestTimeLock() { Release(); }

void BestTimeLock::Release() {
    // Closing the last descriptor drops its lock.
    for (int* fd : {&listFd_, &lockFd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

}  // namespace besttimes
