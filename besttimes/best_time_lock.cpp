#include "best_time_lock.h"

#include <filesystem>

#include "best_time_process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace besttimes {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLockSuffix = ".lock";

// A regular file at `path`, opened only to be locked, never blocking on a pipe
// or a device; -1 for anything else. `flags` adds O_NOFOLLOW or O_CREAT. It is
// opened for writing where the player may (an NFS server grants an exclusive
// lock only on a file open for writing), else for reading, which serves every
// other file system.
int OpenToLock(int folder, const std::string& name, int flags) {
    flags |= O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(folder, name.c_str(), flags | O_RDWR, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = ::openat(folder, name.c_str(), flags | O_RDONLY, 0666);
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
int OpenLockFile(int folder, const std::string& lockFile) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The lock file is ours and never a link.
        const int fd = OpenToLock(folder, lockFile, 0);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int made = OpenToLock(folder, lockFile, O_CREAT | O_EXCL);
        // Readable by every player, whatever the maker's umask: anyone who
        // may read the file may take the lock, and the file holds nothing.
        if (made >= 0) ::fchmod(made, 0644);
        if (made >= 0 || errno != EEXIST) return made;
    }
    return -1;
}

// The list itself still is the file at its path: a game that replaced it
// while this one waited made the locked file a stale one.
bool StillTheList(int fd, const ListPlace& list) {
    struct stat locked {};
    struct stat now {};
    return ::fstat(fd, &locked) == 0 &&
           ::fstatat(list.Folder(), list.Name().c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
}

enum class Locking { Held, Busy, Refused };

// Waits for the lock on `fd` until `deadline`: held; busy past the deadline
// (another game holds it); refused at once where the file system has no such
// locks (ENOLCK and its kin), where waiting cannot help.
Locking LockBy(int fd, Clock::time_point deadline) {
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Locking::Held;
        if (errno != EWOULDBLOCK && errno != EINTR) return Locking::Refused;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return Locking::Busy;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds{16});
    }
}

}  // namespace

std::string LockFileOf(const std::string& listFile) {
    // Beside the file a counting link leads to, so that every way to the one
    // list finds the one lock.
    return ListPlace::Find(listFile).Path() + kLockSuffix;
}

std::string ExclusiveLockFileOf(const std::string& listFile) {
    const ListPlace place = ListPlace::Find(listFile);
    return (std::filesystem::path(place.Path()).parent_path() / ClaimName(place.Name(), 1))
        .string();
}

BestTimeLock::BestTimeLock(const std::string& listFile, std::chrono::milliseconds patience)
    : BestTimeLock(ListPlace::Find(listFile), patience) {}

BestTimeLock::BestTimeLock(const ListPlace& listFile, std::chrono::milliseconds patience) {
    // Nowhere to lock: the write finds the same and says why.
    if (listFile.Folder() < 0 || !listFile.ForeignLink().empty()) return;
    const Clock::time_point deadline = Clock::now() + patience;
    lockFd_ = OpenLockFile(listFile.Folder(), listFile.Name() + kLockSuffix);
    bool refused = false;
    if (lockFd_ >= 0) {
        const Locking locking = LockBy(lockFd_, deadline);
        if (locking == Locking::Busy) {
            FindHolder(lockFd_);
            Release();
            busy_ = true;
            return;
        }
        if (locking == Locking::Refused) {
            Release();
            refused = true;
            if (claim_.Take(listFile.Folder(), listFile.Name()) == ExclusiveClaim::Taking::Busy) {
                FindHolder(-1);
                busy_ = true;
                return;
            }
        }
    }
    // Then the list itself, always in this order: a game of a player who may
    // not make the lock file (only write the list in place) has only that.
    while (!refused) {
        const int fd = OpenToLock(listFile.Folder(), listFile.Name(), 0);
        // No list yet: the lock file alone guards the first write.
        if (fd < 0) break;
        const Locking locking = LockBy(fd, deadline);
        if (locking == Locking::Refused) {
            ::close(fd);
            break;
        }
        if (locking == Locking::Busy) {
            FindHolder(fd);
            ::close(fd);
            Release();
            busy_ = true;
            return;
        }
        if (StillTheList(fd, listFile)) {
            listFd_ = fd;
            break;
        }
        // Replaced while this game waited: the new list is locked instead.
        ::close(fd);
    }
}

BestTimeLock::~BestTimeLock() { Release(); }

void BestTimeLock::FindHolder(int fd) {
    holder_ = {};
    const std::string& maker = claim_.Holder();
    if (!maker.empty()) {
        const std::size_t blank = maker.find(' ');
        holder_.pid = blank == std::string::npos ? 0 : std::atol(maker.c_str() + blank + 1);
        if (blank != std::string::npos && maker.substr(0, blank) != HostName()) {
            holder_.otherMachine = maker.substr(0, blank);
            return;
        }
    } else {
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0) holder_.pid = FlockHolder(st.st_dev, st.st_ino);
    }
    if (holder_.pid <= 0) return;
    holder_.program = ProcessName(static_cast<pid_t>(holder_.pid));
    holder_.aGame = !holder_.program.empty() && holder_.program == ProcessName(::getpid());
}

void BestTimeLock::KeepCopy(const std::string& bytes, unsigned listMode) {
    struct stat lock {};
    if (lockFd_ < 0 || ::fstat(lockFd_, &lock) != 0) return;
    // Readable by no one who may not read the list itself.
    if ((lock.st_mode & 0777 & ~listMode) != 0) return;
    // Not flushed: the copy only matters while the list's own write stands.
    if (::pwrite(lockFd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size())) {
        [[maybe_unused]] const int cut = ::ftruncate(lockFd_, static_cast<off_t>(bytes.size()));
    }
}

std::string BestTimeLock::Copy(double since) const {
    struct stat lock {};
    if (lockFd_ < 0 || ::fstat(lockFd_, &lock) != 0) return {};
    if (static_cast<double>(lock.st_mtim.tv_sec) + 1 < since) return {};
    std::string bytes(64 * 1024, '\0');
    const ssize_t n = ::pread(lockFd_, bytes.data(), bytes.size(), 0);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
}

void BestTimeLock::Release() {
    // Closing the last descriptor drops its lock.
    for (int* fd : {&listFd_, &lockFd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    claim_.Drop();
}

}  // namespace besttimes
