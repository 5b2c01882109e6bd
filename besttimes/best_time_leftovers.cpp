// Temporary files that a write killed part way left beside the list.
#include "best_time_leftovers.h"

#include "best_time_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace besttimes {
namespace {

// The process number in a name of our own temporary naming,
// "highscore.scr.tmp-PID-N", or 0 for any other name.
pid_t TempOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
    auto digitsOnly = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digitsOnly(name.substr(0, dash)) || !digitsOnly(name.substr(dash + 1))) return 0;
    pid_t pid = 0;
    const auto [end, failed] = std::from_chars(name.data(), name.data() + dash, pid);
    if (failed != std::errc{} || end != name.data() + dash || pid <= 0) return 0;
    return pid;
}

// Whether the process that made a leftover, last written at `changed`, is gone,
// whatever runs under its number `owner` now. Its maker made and wrote the
// file while it ran, so
// - a file with this process's number is an earlier process's, since every
//   write of this one removes its own before it returns;
// - a file last written before this system started is from before a reboot;
// - a number that names no process is a process gone;
// - a process under the number that started after the file was last written
//   is another one, which got the number later (of another user, where the
//   kernel does not even say whether it runs).
// Where none of this can be told the file is kept: a write in progress must
// never lose its file, and a leftover kept is only a small file too many.
bool MakerIsGone(pid_t owner, Seconds changed) {
    if (owner == ::getpid()) return true;
    const Seconds boot = BootTime();
    if (boot > 0 && changed + kProcessClockSlack < boot) return true;
    if (::kill(owner, 0) != 0 && errno == ESRCH) return true;
    const Seconds started = ProcessStart(owner);
    return started >= 0 && started > changed + kProcessClockSlack;
}

// Calls `each` with the name of every temporary file of our own naming for
// the list `name` in the list's folder, and the process that made it.
template <typename Each>
void ForEachTemporaryFile(int listFolder, const std::string& name, Each each) {
    // A descriptor of its own, read from the folder's start.
    const int fd = ::openat(listFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return;
    }
    const std::string prefix = name + ".tmp-";
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = TempOwner(entry->d_name, prefix);
        if (owner != 0) each(::dirfd(folder), entry->d_name, owner);
    }
    ::closedir(folder);
}

}  // namespace

// Removes the temporary files of our own naming beside `target` whose maker
// is gone: a game killed, or a machine gone down, in the middle of a replace.
// A running maker's file is its write in progress and stays.
void RemoveLeftovers(int listFolder, const std::string& name) {
    ForEachTemporaryFile(listFolder, name, [](int folder, const char* file, pid_t owner) {
        struct stat st {};
        if (::fstatat(folder, file, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
        const Seconds changed = static_cast<Seconds>(st.st_mtim.tv_sec) +
                                static_cast<Seconds>(st.st_mtim.tv_nsec) / 1e9;
        if (MakerIsGone(owner, changed)) ::unlinkat(folder, file, 0);
    });
}

void RemoveTemporaryFilesOf(int listFolder, const std::string& name, long pid) {
    if (pid <= 0) return;
    ForEachTemporaryFile(listFolder, name, [pid](int folder, const char* file, pid_t owner) {
        if (owner == static_cast<pid_t>(pid)) ::unlinkat(folder, file, 0);
    });
}

}  // namespace besttimes
