#pragma once
// The offscreen platform's screen (tests/support/offscreen_screen.json) for a
// game a test starts as another user: `nobody` may not reach the source tree
// (a package build's folder is its builder's alone), so the child is given a
// copy in a folder it reaches, named in its platform setting.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testscreen {

// "QT_QPA_PLATFORM=..." for the child's environment, with the screen file
// copied into `folder`; the setting as it stands where it names no file.
inline std::string PlatformFor(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const char* now = std::getenv("QT_QPA_PLATFORM");
    std::string value = now != nullptr ? now : "";
    const std::string key = "configfile=";
    const std::size_t at = value.find(key);
    if (at != std::string::npos) {
        const std::size_t from = at + key.size();
        const std::size_t to = value.find(':', from);
        const fs::path file = value.substr(from, to == std::string::npos ? to : to - from);
        const fs::path copy = folder / file.filename();
        // Put in place whole: a game started a moment before may be reading
        // the copy, and a half-written one would not start.
        const fs::path temp = copy.string() + ".new";
        std::error_code error;
        fs::copy_file(file, temp, fs::copy_options::overwrite_existing, error);
        fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read, error);
        fs::rename(temp, copy, error);
        value.replace(from, file.string().size(), copy.string());
    }
    return "QT_QPA_PLATFORM=" + value;
}

}  // namespace testscreen
