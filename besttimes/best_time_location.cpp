#include "best_time_location.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace besttimes {
namespace {

namespace fs = std::filesystem;

// An environment variable that names an absolute path, else empty; the
// desktop's convention ignores a relative one.
std::string AbsolutePathFrom(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

// The folders up to `folder` that are missing, made private to the user as
// the desktop's convention asks of a user's data folders; 0 or the errno value
// of the first that could not be made.
int MakeFolders(const fs::path& folder) {
    std::error_code ignored;
    if (folder.empty() || fs::exists(folder, ignored)) return 0;
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (const int error = MakeFolders(folder.parent_path())) return error;
    }
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

}  // namespace

std::string PerUserBestTimeFile() {
    std::string data = AbsolutePathFrom("XDG_DATA_HOME");
    if (data.empty()) {
        const std::string home = AbsolutePathFrom("HOME");
        if (home.empty()) return {};
        data = home + "/.local/share";
    }
    return data + "/doppelpatience/" + kFileName;
}

BestTimeLocation::BestTimeLocation(std::string programFile, std::string perUserFile)
    : programFile_(std::move(programFile)),
      perUserFile_(std::move(perUserFile)),
      file_(programFile_) {}

BestTimeLocation::Read BestTimeLocation::ReadList() {
    const bool perUser = !perUserFile_.empty() && !CanWriteBestTimeFile(programFile_);
    file_ = perUser ? perUserFile_ : programFile_;
    Read read{LoadBestTimeFile(file_), file_};
    if (perUser && !read.outcome.exists) {
        // No per-user list yet: the program folder's list is the starting
        // list, and the per-user file is made at the first write. The program
        // folder's file is never written, whether it could be read or not.
        read = {LoadBestTimeFile(programFile_), programFile_};
        keepFile_ = false;
        return read;
    }
    keepFile_ = read.outcome.error != 0;
    return read;
}

BestTimeLocation::Written BestTimeLocation::WriteList(const BestTimeList& list) {
    return Write([&list](const std::string& file) { return WriteBestTimeFile(file, list); }, false);
}

BestTimeLocation::Written BestTimeLocation::WriteMerging(const FileWrite& write) {
    return Write(write, true);
}

BestTimeLocation::Written BestTimeLocation::Write(const FileWrite& write,
                                                  bool intoExistingPerUser) {
    if (keepFile_) return {{}, true, file_};
    const WriteOutcome outcome = WriteTo(file_, write);
    if (outcome.ok || file_ != programFile_ || perUserFile_.empty() ||
        !IsNoWriteAccess(outcome.error)) {
        return {outcome, false, file_};
    }
    // The program folder's file looked writable at start-up but takes no
    // write. A per-user list that already exists holds lists this run has not
    // read, so only a new one is made, unless the write merges into it.
    std::error_code ignored;
    if (!intoExistingPerUser && fs::exists(fs::symlink_status(perUserFile_, ignored))) {
        return {outcome, false, file_};
    }
    const WriteOutcome perUser = WriteTo(perUserFile_, write);
    if (perUser.ok) file_ = perUserFile_;
    return {perUser, false, perUserFile_};
}

WriteOutcome BestTimeLocation::WriteTo(const std::string& file, const FileWrite& write) {
    if (file == perUserFile_) {
        if (const int error = MakeFolders(fs::path(file).parent_path())) {
            return {false, WriteFailureReason(error), error};
        }
    }
    return write(file);
}

}  // namespace besttimes
