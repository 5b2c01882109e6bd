#pragma once
// The clock the game judges a leftover by: the boot time in /proc/stat and
// the start times of processes, beside the times the kernel gives a file's
// writes. A faked clock (faketime, as the reproducibility tools use) moves
// time() and what a program's own fstat says, but none of these, so dates
// for a leftover are taken from here.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testclock {

using Seconds = double;

// When this system started; 0 where /proc does not say.
inline Seconds BootTime() {
    std::ifstream stat("/proc/stat");
    for (std::string line; std::getline(stat, line);) {
        if (line.starts_with("btime ")) return std::stod(line.substr(6));
    }
    return 0;
}

// When the process `pid` started, on the kernel's clock (its start in ticks
// after the boot, field 22 of /proc/PID/stat); 0 where /proc does not say.
inline Seconds StartOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (close == std::string::npos || ticksPerSecond <= 0) return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field)) return 0;
    }
    return BootTime() + std::stod(field) / static_cast<Seconds>(ticksPerSecond);
}

// Dates the last write of `path` at `when`; false where that fails.
inline bool SetFileTime(const std::filesystem::path& path, Seconds when) {
    const timespec time{static_cast<time_t>(when), 0};
    const timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace testclock
