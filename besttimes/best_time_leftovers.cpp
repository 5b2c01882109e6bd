// Temporary files that a write killed part way left beside the list.
#include "best_time_leftovers.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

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

}  // namespace

// Removes the temporary files of our own naming beside `target` whose process
// no longer runs: a game killed, or a machine gone down, in the middle of a
// replace. A running process's file is its write in progress and stays. A file
// with this process's number is an earlier process's, which had the same
// number, since every write of this one removes its own before it returns.
void RemoveLeftovers(const std::filesystem::path& target) {
    DIR* folder = ::opendir(target.has_parent_path() ? target.parent_path().c_str() : ".");
    if (folder == nullptr) return;
    const std::string prefix = target.filename().string() + ".tmp-";
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = TempOwner(entry->d_name, prefix);
        if (owner == 0) continue;
        const bool running = owner != ::getpid() && (::kill(owner, 0) == 0 || errno != ESRCH);
        if (!running) ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

}  // namespace besttimes
