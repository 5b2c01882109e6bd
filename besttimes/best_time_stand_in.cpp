// The record is a best-time file of its own (its 31 lines, which the reader
// stops after) with one more line, the shared list's path.
#include "best_time_stand_in.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "best_time_file.h"

namespace besttimes {
namespace {

// The line after the list's 31, without its line end; empty where there is none.
std::string LineAfterTheList(std::string_view bytes) {
    constexpr int kListLines = 31;
    for (int line = 0; line < kListLines; ++line) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) return {};
        bytes.remove_prefix(end + 1);
    }
    const std::size_t end = bytes.find_first_of("\r\n");
    return std::string(bytes.substr(0, end));
}

// The whole file, at most a few kilobytes; nothing where it cannot be read.
std::optional<std::string> ReadAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || bytes.size() > 64 * 1024) {
            ::close(fd);
            if (n < 0) return std::nullopt;
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string StandInRecordOf(const std::string& perUserFile) { return perUserFile + ".merge-back"; }

bool WriteStandInRecord(const std::string& perUserFile, const std::string& programFile,
                        const BestTimeList& before) {
    // Replaced whole, so that a crash leaves the old record or the new one.
    const std::string record = StandInRecordOf(perUserFile);
    const std::string temp = record + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string bytes = FormatBestTimes(before) + programFile + "\r\n";
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), record.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

std::optional<BestTimeList> ReadStandInRecord(const std::string& perUserFile,
                                              const std::string& programFile) {
    if (perUserFile.empty()) return std::nullopt;
    const std::optional<std::string> bytes = ReadAll(StandInRecordOf(perUserFile));
    if (!bytes || LineAfterTheList(*bytes) != programFile) return std::nullopt;
    return ParseBestTimes(*bytes);
}

void RemoveStandInRecord(const std::string& perUserFile) {
    ::unlink(StandInRecordOf(perUserFile).c_str());
}

}  // namespace besttimes
