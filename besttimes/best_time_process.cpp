#include "best_time_process.h"

#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace besttimes {
namespace {

// The line /proc/PID/stat holds; empty where there is none to read.
std::string StatLine(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    return line;
}

}  // namespace

Seconds BootTime() {
    std::ifstream stat("/proc/stat");
    for (std::string line; std::getline(stat, line);) {
        if (line.starts_with("btime ")) return std::strtod(line.c_str() + 6, nullptr);
    }
    return 0;
}

Seconds ProcessStart(pid_t pid) {
    const Seconds boot = BootTime();
    if (boot <= 0) return -1;
    const std::string line = StatLine(pid);
    // The command name in parentheses may hold blanks and parentheses itself;
    // the fields after the last ')' start with the state, field 3, and the
    // start time after boot in ticks is field 22.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field)) return -1;
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) return -1;
    return boot + std::strtod(field.c_str(), nullptr) / static_cast<Seconds>(ticksPerSecond);
}

std::string ProcessName(pid_t pid) {
    const std::string line = StatLine(pid);
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    return line.substr(open + 1, close - open - 1);
}

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "?";
    return name;
}

pid_t FlockHolder(unsigned long long device, unsigned long long inode) {
    // "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234567 0 EOF"; a waiter's line
    // has "->" after its number.
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, where;
        long pid = 0;
        if (!(fields >> number >> kind) || kind != "FLOCK") continue;
        if (!(fields >> advisory >> mode >> pid >> where)) continue;
        unsigned major = 0, minor = 0;
        unsigned long long ino = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &ino) != 3) continue;
        if (ino == inode && makedev(major, minor) == device && pid > 0)
            return static_cast<pid_t>(pid);
    }
    return 0;
}

}  // namespace besttimes
