#include "best_time_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "best_time_place.h"
#include "best_time_stand_in.h"
#include "package_folder.h"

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

// The home folder of the user account the game runs as, where HOME does not
// name one: the desktop's convention takes it from the account then.
std::string AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd account {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
    return found->pw_dir;
}

// Why the per-user folder could not be made: a German text for the player.
struct FolderFailure {
    int error = 0;
    std::string reason;
};

// The folders up to `folder` that are missing, made private to the user as
// the desktop's convention asks of a user's data folders; no error, or the
// failure of the first that could not be made. Something other than a folder
// on the way (XDG_DATA_HOME naming a file) is named in the reason.
FolderFailure MakeFolders(const fs::path& folder) {
    std::error_code ignored;
    if (folder.empty()) return {};
    const fs::file_status status = fs::status(folder, ignored);
    if (fs::is_directory(status)) return {};
    if (fs::exists(status)) {
        return {ENOTDIR, FolderIsAFileReason(folder.string())};
    }
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        FolderFailure failure = MakeFolders(folder.parent_path());
        if (failure.error != 0) return failure;
    }
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return {};
    const int error = errno;
    return {error, FailureReason(error, FileAccess::Write)};
}

}  // namespace

std::string PerUserBestTimeFile() {
    std::string data = AbsolutePathFrom("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = AbsolutePathFrom("HOME");
        if (home.empty()) home = AccountHome();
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
    // A package's folder is never written, not even by root.
    const bool packaged = IsSystemFolder(fs::path(programFile_).parent_path().string());
    if (packaged && perUserFile_.empty()) {
        // No per-user place known: the list shipped there, if any, and the
        // game plays on from memory.
        file_ = programFile_;
        keepFile_ = true;
        return {LoadBestTimeFile(programFile_), programFile_, {}, {}};
    }
    // A link in the program folder's list's place that neither the player
    // nor root made is not used, not even read: the list is the player's own.
    const std::string foreign = ListPlace::Find(programFile_).ForeignLink();
    const bool perUser = !perUserFile_.empty() &&
                         (packaged || !foreign.empty() || !CanWriteBestTimeFile(programFile_));
    file_ = perUser ? perUserFile_ : programFile_;
    Read read{LoadBestTimeFile(file_), file_, {}, {}};
    if (!foreign.empty()) {
        read.notUsed = foreign;
        read.notUsedReason = FailureReason(kForeignLink, FileAccess::Read);
    }
    if (perUser && !read.outcome.exists && foreign.empty()) {
        // No per-user list yet: the program folder's list is the starting
        // list, and the per-user file is made at the first write. The program
        // folder's file is never written, whether it could be read or not.
        read = {LoadBestTimeFile(programFile_), programFile_, {}, {}};
        keepFile_ = false;
        return read;
    }
    // A list that cannot be read now (an I/O error, no permission) is not
    // given up for the run: each write reads it again first and leaves it as
    // it is until it can be read, and then merges this run's results into it.
    keepFile_ = false;
    return read;
}

BestTimeLocation::Written BestTimeLocation::Write(const FileWrite& write) {
    if (keepFile_) return {{}, true, file_, {}, {}};
    // The program folder's list could not be written for a while (a
    // read-only remount, an I/O error): as soon as it can be again, the
    // results kept meanwhile in the per-user file are merged back into it.
    if (movedForNow_ && CanWriteBestTimeFile(programFile_)) {
        const WriteOutcome back = WriteTo(programFile_, write);
        if (back.ok) {
            file_ = programFile_;
            movedForNow_ = standingIn_ = false;
            // This game's results went back with the write, merged from its
            // own record of them.
            RemoveStandInRecord(perUserFile_);
            return {back, false, file_, {}, {}};
        }
    }
    // A first list in a folder of the package manager's goes to the per-user
    // file instead; every write merges, so a per-user list already there is
    // merged into, never replaced.
    FileToTouch();
    const WriteOutcome outcome = WriteTo(file_, write);
    const bool forNow = IsNoWriteAccess(outcome.error) || outcome.error == EIO;
    if (outcome.ok || file_ != programFile_ || perUserFile_.empty() ||
        !(forNow || outcome.error == kForeignLink)) {
        return {outcome, false, file_, {}, {}};
    }
    // The program folder's file looked writable at start-up but takes no
    // write, or a link that does not count was laid in its place since: the
    // list moves to the per-user file, and the player is told where from.
    standingIn_ = outcome.error != kForeignLink;
    const WriteOutcome perUser = WriteTo(perUserFile_, write);
    if (!perUser.ok) standingIn_ = movedForNow_;
    Written written{perUser, false, perUserFile_, {}, {}};
    if (perUser.ok) {
        file_ = perUserFile_;
        movedForNow_ = outcome.error != kForeignLink;
        written.movedFrom =
            movedForNow_ ? programFile_ : ListPlace::Find(programFile_).ForeignLink();
        written.movedReason = outcome.reason;
        written.movedForNow = movedForNow_;
    }
    return written;
}

const std::string& BestTimeLocation::FileToTouch() {
    if (!keepFile_ && file_ == programFile_ && !perUserFile_.empty() &&
        MakesAFileInAPackagesFolder()) {
        file_ = perUserFile_;
    }
    return file_;
}

// Only before the program folder's list is first made: dpkg is asked once.
bool BestTimeLocation::MakesAFileInAPackagesFolder() {
    std::error_code ignored;
    if (askedDpkg_ || fs::exists(fs::symlink_status(programFile_, ignored))) return false;
    askedDpkg_ = true;
    return DpkgOwnsFolder(fs::path(programFile_).parent_path().string());
}

WriteOutcome BestTimeLocation::WriteTo(const std::string& file, const FileWrite& write) {
    if (file == perUserFile_) {
        const FolderFailure failure = MakeFolders(fs::path(file).parent_path());
        if (failure.error != 0) return {false, failure.reason, failure.error};
    }
    return write(file);
}

}  // namespace besttimes
