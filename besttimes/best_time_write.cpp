// Writing the best-time file: the replace through a temporary file, and the
// write in place where no replace is allowed.
#include "best_time_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include "best_time_leftovers.h"
#include "best_time_place.h"

namespace besttimes {
namespace {

// ---- Writing --------------------------------------------------------------

WriteFaultHook& FaultHook() {
    static WriteFaultHook hook;
    return hook;
}

int FaultAt(WriteStep step) { return FaultHook() ? FaultHook()(step) : 0; }

WriteOutcome Failed(int error) { return {false, FailureReason(error, FileAccess::Write), error}; }

// Writes all of `bytes`, going on after a short write; 0 or an errno value.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Each line of the file in one write, so that a fault can strike between lines.
int WriteLines(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
        if (const int fault = FaultAt(WriteStep::Write)) return fault;
        if (const int error = WriteAll(fd, bytes.substr(0, length))) return error;
        bytes.remove_prefix(length);
    }
    return 0;
}

// A new file beside the best-time file, made by this write alone; its name and
// descriptor, or the errno value of the failure.
struct TempFile {
    std::string path;
    int fd = -1;
    int error = 0;
};

// Made with O_EXCL in the list's folder, which never follows a link that
// someone laid at the name beforehand.
TempFile CreateTempBeside(const ListPlace& place, mode_t mode) {
    TempFile temp;
    if ((temp.error = FaultAt(WriteStep::Create)) != 0) return temp;
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.path =
            place.Name() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        temp.fd = ::openat(place.Folder(), temp.path.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (temp.fd >= 0) return temp;
        if (errno != EEXIST) break;
    }
    temp.error = errno;
    temp.path.clear();
    return temp;
}

// The new file takes the old one's permissions, and then its owner and group
// as far as this process may give them (a shared file of a group stays the
// group's). The mode comes first, while the new file is still this process's
// own: once it belongs to another user, only a process that may ignore owners
// could set it, and a shared 0666 list would stay private to the last writer.
void KeepModeAndOwner(int fd, const struct stat& old) {
    ::fchmod(fd, old.st_mode & 0777);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not a member of the file's group: the group stays this process's.
    }
}

// Makes the rename itself last across a power cut; a failure here leaves a
// complete file in place either way, so it is not reported.
void SyncFolder(const ListPlace& place) { ::fsync(place.Folder()); }

// Writes all of `bytes` at the start of the file; 0 or an errno value.
int WriteAllFromStart(int fd, std::string_view bytes) {
    for (off_t at = 0; !bytes.empty();) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return 0;
}

// The file may be written but not replaced: no file can be made in its folder
// (a shared list in a folder only an administrator may write), or none may be
// renamed over it. Written over in place: the whole list from the start of the
// file in one write, then the file cut to the list's length, then flushed to
// the disk. The file is never empty or short on the way: a game killed after
// the write leaves the new list with the old one's tail behind its 31 lines,
// which the reader never reads, and a full disk is found before a byte changes
// where the file system can set room aside.
WriteOutcome WriteInPlace(const ListPlace& place, std::string_view bytes) {
    int error = FaultAt(WriteStep::InPlace);
    // Not waiting on a pipe put there since the file was looked at, and never
    // through a link laid there since.
    const int fd = error != 0 ? -1
                              : ::openat(place.Folder(), place.Name().c_str(),
                                         O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Failed(error != 0 ? error : errno == ELOOP ? kForeignLink : errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) error = errno;
    if (error == 0 && !S_ISREG(st.st_mode)) error = kNotARegularFile;
    const auto length = static_cast<off_t>(bytes.size());
    if (error == 0 && length > st.st_size &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, st.st_size, length - st.st_size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        // No room for the longer list: the old one stays whole. A file system
        // that sets no room aside (EOPNOTSUPP) is written all the same.
        error = errno;
    }
    if (error == 0) error = FaultAt(WriteStep::Write);
    if (error == 0) error = WriteAllFromStart(fd, bytes);
    if (error == 0) error = FaultAt(WriteStep::Truncate);
    if (error == 0 && ::ftruncate(fd, length) != 0) error = errno;
    if (error == 0) error = FaultAt(WriteStep::Sync);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error != 0 ? Failed(error) : WriteOutcome{true, {}};
}

// Whether this process holds the right to ignore a file's owner (CAP_FOWNER),
// as root normally does; without /proc to tell, root is taken to hold it.
bool MayIgnoreOwners() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("CapEff:")) continue;
        const std::uint64_t effective = std::strtoull(line.c_str() + 7, nullptr, 16);
        constexpr int kCapFowner = 3;
        return (effective >> kCapFowner) & 1u;
    }
    return ::geteuid() == 0;
}

// The kernel's rule for a folder with the sticky bit (a shared games folder of
// mode 1777): a file in it may be renamed over or removed only by the file's
// owner, the folder's owner, or a process that may ignore owners.
bool MayReplace(const struct stat& folder, const struct stat& file) {
    if ((folder.st_mode & S_ISVTX) == 0) return true;
    const uid_t me = ::geteuid();
    return me == file.st_uid || me == folder.st_uid || MayIgnoreOwners();
}

// The old file at its place may be replaced by a new one made beside it, as
// far as the sticky bit of its folder tells; a folder that takes no new file
// at all shows itself when the temporary file is made.
bool MayReplaceFile(const ListPlace& place, const struct stat& file) {
    struct stat folder {};
    if (::fstat(place.Folder(), &folder) != 0) return true;
    return MayReplace(folder, file);
}

// The write of the list's bytes; with `expected`, only over the file it stamps.
WriteOutcome Write(const ListPlace& place, const std::string& bytes, const FileStamp* expected) {
    if (!place.ForeignLink().empty()) return Failed(kForeignLink);
    if (place.Folder() < 0) return Failed(place.Error());
    const int folder = place.Folder();
    const char* const name = place.Name().c_str();
    RemoveLeftovers(folder, place.Name());

    struct stat old {};
    const bool hadOld = ::fstatat(folder, name, &old, AT_SYMLINK_NOFOLLOW) == 0;
    // A link laid at the name since the place was found is not followed.
    if (hadOld && S_ISLNK(old.st_mode)) return Failed(kForeignLink);
    if (hadOld && S_ISDIR(old.st_mode)) return Failed(EISDIR);
    if (hadOld && !S_ISREG(old.st_mode)) return Failed(kNotARegularFile);
    // Another game came first: nothing of this write may stand.
    const auto unchanged = [&] { return expected == nullptr || StampAt(place) == *expected; };
    WriteOutcome changed;
    changed.changed = true;
    if (!unchanged()) return changed;
    // Another user's list in a shared sticky folder: a replace would fail at
    // the rename, so it is not begun.
    if (hadOld && !MayReplaceFile(place, old)) return WriteInPlace(place, bytes);
    // 0666 under the user's umask for a new file, as the game's own files are
    // made; a replacement is private until it has the old file's mode.
    TempFile temp = CreateTempBeside(place, hadOld ? 0600 : 0666);
    if (temp.fd < 0) {
        if (hadOld && IsNoWriteAccess(temp.error)) return WriteInPlace(place, bytes);
        return Failed(temp.error);
    }
    if (hadOld) KeepModeAndOwner(temp.fd, old);

    int error = WriteLines(temp.fd, bytes);
    if (error == 0) error = FaultAt(WriteStep::Sync);
    if (error == 0 && ::fsync(temp.fd) != 0) error = errno;
    if (::close(temp.fd) != 0 && error == 0) error = errno;
    if (error == 0) error = FaultAt(WriteStep::Rename);
    const char* const tempName = temp.path.c_str();
    bool lost = false;
    if (error == 0 && !unchanged()) {
        lost = true;
    } else if (error == 0 && expected != nullptr && !expected->exists) {
        // The first list: put in place only where no other game made one
        // meanwhile, which a rename would replace.
        if (::linkat(folder, tempName, folder, name, 0) != 0) {
            if (errno == EEXIST) {
                lost = true;
            } else {
                error = errno;
            }
        }
        ::unlinkat(folder, tempName, 0);
    } else if (error == 0 && ::renameat(folder, tempName, folder, name) != 0) {
        // A rename replaces whatever stands at the name, a link included,
        // and never writes where a link leads.
        error = errno;
        // The temporary file is gone: another game took this one's claim
        // over as stale while the rename was slow, and wrote since.
        if (error == ENOENT && expected != nullptr) lost = true;
    }
    if (lost) {
        ::unlinkat(folder, tempName, 0);
        return changed;
    }
    if (error != 0) {
        ::unlinkat(folder, tempName, 0);
        // A folder that takes new files but lets no one rename over another
        // user's (the sticky bit of a shared folder).
        if (hadOld && (error == EACCES || error == EPERM)) return WriteInPlace(place, bytes);
        return Failed(error);
    }
    SyncFolder(place);
    return {true, {}};
}

}  // namespace

WriteOutcome WriteBestTimeFile(const std::string& path, const BestTimeList& list) {
    return WriteBestTimeFile(ListPlace::Find(path), list);
}

WriteOutcome WriteBestTimeFile(const ListPlace& place, const BestTimeList& list) {
    return Write(place, FormatBestTimes(list), nullptr);
}

WriteOutcome WriteBestTimeFileOver(const std::string& path, const BestTimeList& list,
                                   const FileStamp& expected) {
    return WriteBestTimeFileOver(ListPlace::Find(path), list, expected);
}

WriteOutcome WriteBestTimeFileOver(const ListPlace& place, const BestTimeList& list,
                                   const FileStamp& expected) {
    return Write(place, FormatBestTimes(list), &expected);
}

bool CanWriteBestTimeFile(const std::string& path) {
    const ListPlace place = ListPlace::Find(path);
    if (place.Folder() < 0 || !place.ForeignLink().empty()) return false;
    struct stat file {};
    const char* const name = place.Name().c_str();
    const bool exists = ::fstatat(place.Folder(), name, &file, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(file.st_mode)) return false;
    // A new file can be made in the folder and, in a sticky folder, put in
    // the place of the old one; else the old one must take a write in place.
    if (::faccessat(place.Folder(), ".", W_OK | X_OK, 0) == 0 &&
        (!exists || MayReplaceFile(place, file))) {
        return true;
    }
    return exists && ::faccessat(place.Folder(), name, W_OK, 0) == 0;
}

void SetWriteFaultHook(WriteFaultHook hook) { FaultHook() = std::move(hook); }

}  // namespace besttimes
