// Reading the best-time file: the file opened without waiting on anything
// that is not a plain file, and read only as far as its 31 lines go.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "best_time_file.h"
#include "best_time_place.h"

namespace besttimes {
namespace {
ReadFaultHook& ReadHook() {
    static ReadFaultHook hook;
    return hook;
}

}  // namespace

ReadOutcome LoadBestTimeFile(const std::string& path) {
    return LoadBestTimeFile(ListPlace::Find(path));
}

ReadOutcome LoadBestTimeFile(const ListPlace& place) {
    ReadOutcome outcome;
    outcome.list = EmptyBestTimes();
    auto cannotRead = [&outcome](int error) {
        outcome.exists = true;
        outcome.error = error;
        outcome.reason = FailureReason(error, FileAccess::Read);
        return outcome;
    };
    // A link that does not count is not read through: the list is not there.
    if (!place.ForeignLink().empty()) return cannotRead(kForeignLink);
    // No folder: no list yet, and the first write says why it cannot make one.
    if (place.Folder() < 0) {
        if (place.Error() == ENOENT || place.Error() == ENOTDIR) return outcome;
        return cannotRead(place.Error());
    }
    // Only a plain file is read: a pipe would keep the start-up waiting for a
    // writer for ever, and a device is not opened at all. The open does not
    // wait either, never follows a link put there since the place was found,
    // and what it opened is looked at again before a byte is read.
    struct stat st {};
    if (::fstatat(place.Folder(), place.Name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        return cannotRead(S_ISLNK(st.st_mode) ? kForeignLink : kNotARegularFile);
    }
    const int fd = ::openat(place.Folder(), place.Name().c_str(),
                            O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // No file there: an empty list, and the first write makes the file.
        if (errno == ENOENT || errno == ENOTDIR) return outcome;
        return cannotRead(errno == ELOOP ? kForeignLink : errno);
    }
    const int kind = ::fstat(fd, &st) != 0 ? errno
                     : S_ISREG(st.st_mode) ? 0
                     : S_ISDIR(st.st_mode) ? EISDIR
                                           : kNotARegularFile;
    if (kind != 0) {
        ::close(fd);
        return cannotRead(kind);
    }
    // Reads of a plain file never wait, so the flag changes nothing from here.
    outcome.exists = true;
    std::string buffer(64 * 1024, '\0');
    int error = 0;
    outcome.stamp = StampOf(st);
    BestTimeList list = ParseBestTimes([&]() -> std::string_view {
        // Each chunk as full as the file allows, so the first one holds its start.
        std::size_t filled = 0;
        while (error == 0 && filled < buffer.size()) {
            if ((error = ReadHook() ? ReadHook()() : 0) != 0) break;
            const ssize_t n = ::read(fd, buffer.data() + filled, buffer.size() - filled);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            filled += static_cast<std::size_t>(n);
        }
        return error != 0 ? std::string_view() : std::string_view(buffer.data(), filled);
    });
    ::close(fd);
    if (error != 0) {
        outcome.error = error;
        outcome.reason = FailureReason(error, FileAccess::Read);
        return outcome;
    }
    outcome.list = std::move(list);
    return outcome;
}

void SetReadFaultHook(ReadFaultHook hook) { ReadHook() = std::move(hook); }

}  // namespace besttimes
