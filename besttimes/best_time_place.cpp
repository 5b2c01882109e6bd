#include "best_time_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace besttimes {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int kMostHops = 40;

// The link's text, read from the link itself (opened without following it),
// so that the link judged is the link read even while others rename in the
// folder; empty where it cannot be read.
std::string LinkText(int link) {
    std::string text(4096, '\0');
    const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) return {};
    text.resize(static_cast<std::size_t>(n));
    return text;
}

}  // namespace

bool OthersMayWrite(unsigned folderMode, unsigned folderOwner) {
    const uid_t me = ::geteuid();
    if (folderOwner != me && folderOwner != 0) return true;
    return (folderMode & (S_IWGRP | S_IWOTH)) != 0;
}

ListPlace::~ListPlace() {
    if (folder_ >= 0) ::close(folder_);
}

ListPlace::ListPlace(ListPlace&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      folderPath_(std::move(other.folderPath_)),
      name_(std::move(other.name_)),
      error_(other.error_),
      foreignLink_(std::move(other.foreignLink_)) {}

ListPlace& ListPlace::operator=(ListPlace&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0) ::close(folder_);
        folder_ = std::exchange(other.folder_, -1);
        folderPath_ = std::move(other.folderPath_);
        name_ = std::move(other.name_);
        error_ = other.error_;
        foreignLink_ = std::move(other.foreignLink_);
    }
    return *this;
}

std::string ListPlace::Path() const { return (fs::path(folderPath_) / name_).string(); }

ListPlace ListPlace::Find(const std::string& path) {
    ListPlace place;
    fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : ".";
    std::string name = fs::path(path).filename().string();
    for (int hop = 0; hop <= kMostHops; ++hop) {
        place.folderPath_ = folder.string();
        place.name_ = name;
        // The folder's own path is the program's, or one a counting link named.
        place.folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (place.folder_ < 0) {
            place.error_ = errno;
            return place;
        }
        if (name.empty() || name == "." || name == "..") {
            place.error_ = EISDIR;
            return place;
        }
        const int link = ::openat(place.folder_, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // Nothing there yet (the first write makes the list) or no link.
        if (link < 0) return place;
        struct stat at {};
        struct stat in {};
        if (::fstat(link, &at) != 0 || !S_ISLNK(at.st_mode) || ::fstat(place.folder_, &in) != 0) {
            ::close(link);
            return place;
        }
        const bool counts =
            at.st_uid == ::geteuid() || at.st_uid == 0 || !OthersMayWrite(in.st_mode, in.st_uid);
        const std::string text = counts ? LinkText(link) : std::string();
        ::close(link);
        if (text.empty()) {
            place.foreignLink_ = place.Path();
            return place;
        }
        const fs::path target = fs::path(text).is_absolute() ? fs::path(text) : folder / text;
        folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        name = target.filename().string();
        ::close(place.folder_);
        place.folder_ = -1;
    }
    place.error_ = ELOOP;
    return place;
}

}  // namespace besttimes
