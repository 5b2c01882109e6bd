#include "best_time_process.h"

#include <unistd.h>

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

}  // namespace besttimes
