#include "shell/player_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "toolkit/language.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSize = "Groesse";
constexpr const char* kFourColour = "VierfarbigesBlatt";
constexpr const char* kHighContrast = "HoherKontrast";
constexpr const char* kFitToWindow = "AnFensterAnpassen";
constexpr const char* kShortSpeech = "KurzeAnsagen";
constexpr const char* kSounds = "Toene";
constexpr const char* kLanguage = "Sprache";
// Larger than any file this game writes by far: something else stands there.
constexpr std::uintmax_t kLargestFile = 4096;

// An empty value fails the slash test too, so it counts as unset like a relative path.
std::string AbsolutePathFrom(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::optional<bool> Flag(const std::string& value) {
    if (value == "1") return true;
    if (value == "0") return false;
    return std::nullopt;
}

// The match is on text, not on the number: "1.5" is found, "1.50" is not.
std::optional<double> Size(const std::string& value) {
    // Only the sizes the game offers, written as it writes them.
    for (const double size : kTableSizes) {
        std::ostringstream text;
        text << size;
        if (text.str() == value) return size;
    }
    return std::nullopt;
}

// Works from the parents down, so the outermost missing folder is made first. The comparison with
// the parent ends the recursion at the root, which is its own parent.
bool MakeFolders(const fs::path& folder) {
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error)) return true;
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !MakeFolders(folder.parent_path())) {
        return false;
    }
    // EEXIST counts as success because another process can make the folder between the check and
    // this call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The file a link leads to, through every link; the path itself where it is
// no link (or is missing).
fs::path FollowLinks(const fs::path& path) {
    fs::path target = path;
    // As many links as the system itself follows in one path.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)) || error) return target;
        const fs::path next = fs::read_symlink(target, error);
        if (error) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// The rename made to last across a power cut as well.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string PlayerOptionsFile() {
    std::string config = AbsolutePathFrom("XDG_CONFIG_HOME");
    if (config.empty()) {
        const std::string home = AbsolutePathFrom("HOME");
        if (home.empty()) return {};
        config = home + "/.config";
    }
    return config + "/doppelpatience/optionen.conf";
}

PlayerOptions ParsePlayerOptions(const std::string& text) {
    PlayerOptions options;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (name == kSize) {
            if (const auto size = Size(value)) options.size = *size;
        } else if (name == kFourColour) {
            if (const auto flag = Flag(value)) options.fourColour = *flag;
        } else if (name == kHighContrast) {
            // Anything but 0 or 1 leaves it to the desktop.
            options.highContrast = Flag(value);
        } else if (name == kFitToWindow) {
            if (const auto flag = Flag(value)) options.fitToWindow = *flag;
        } else if (name == kShortSpeech) {
            if (const auto flag = Flag(value)) options.shortSpeech = *flag;
        } else if (name == kSounds) {
            // Anything but 0 or 1 leaves them to the screen reader.
            options.sounds = Flag(value);
        } else if (name == kLanguage) {
            // A language code, two or three small letters; whether the game
            // speaks it is asked at start-up.
            const bool code =
                (value.size() == 2 || value.size() == 3) &&
                value.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
            options.language = code ? value : "";
        }
    }
    return options;
}

std::string FormatPlayerOptions(const PlayerOptions& options) {
    std::ostringstream text;
    text << "# Doppelpatience: Einstellungen des Spielers\n";
    text << kSize << '=' << options.size << '\n';
    text << kFourColour << '=' << (options.fourColour ? 1 : 0) << '\n';
    if (options.highContrast)
        text << kHighContrast << '=' << (*options.highContrast ? 1 : 0) << '\n';
    if (options.fitToWindow) text << kFitToWindow << "=1\n";
    text << kShortSpeech << '=' << (options.shortSpeech ? 1 : 0) << '\n';
    if (options.sounds) text << kSounds << '=' << (*options.sounds ? 1 : 0) << '\n';
    if (!options.language.empty()) text << kLanguage << '=' << options.language << '\n';
    return text.str();
}

PlayerOptions ReadPlayerOptions(const std::string& file) {
    std::error_code error;
    if (file.empty() || !fs::is_regular_file(file, error)) return {};
    // The size is checked before the contents are loaded into memory.
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kLargestFile) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // A file with bytes no text has is another program's, or broken: none of it counts.
    for (const char c : text) {
        if (c == '\0') return {};
    }
    return ParsePlayerOptions(text);
}

void LoadStartLanguage(const std::string& fromCommandLine) {
    const std::string language = !fromCommandLine.empty()
                                     ? fromCommandLine
                                     : ReadPlayerOptions(PlayerOptionsFile()).language;
    if (!language.empty() && language != tk::kGerman) tk::LoadLanguage(language);
}

bool WritePlayerOptions(const std::string& file, const PlayerOptions& options) {
    if (file.empty()) return false;
    // Through the player's own link (a file kept with their other dotfiles):
    // the link stays, the file it leads to is replaced.
    const fs::path target = FollowLinks(file);
    if (!MakeFolders(target.parent_path())) return false;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A name of this write's own beside the file, so two games writing at
    // once never write into one temporary file.
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::fchmod(fd, existed ? (old.st_mode & 0777) : 0644);
    const std::string text = FormatPlayerOptions(options);
    bool written = true;
    for (std::size_t at = 0; written && at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) at += static_cast<std::size_t>(n);
    }
    // On the disk before it takes the old file's name: a power cut leaves
    // the old options or the new ones, never an empty file.
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace shell
