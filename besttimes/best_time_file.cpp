#include "best_time_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "windows_1252.h"

namespace besttimes {
namespace {

// ---- Reading --------------------------------------------------------------

// The file's bytes, fetched in chunks as the reader asks for them, so a huge
// file is read only as far as its 31 lines go, and never past kMaxFileBytes.
class ByteCursor {
  public:
    using Refill = std::function<std::string_view()>;

    explicit ByteCursor(std::string_view all) : chunk_(all.substr(0, kMaxFileBytes)) {}
    explicit ByteCursor(Refill refill) : refill_(std::move(refill)), left_(kMaxFileBytes) {}

    // No byte of the file is left to read.
    bool AtEnd() {
        while (pos_ == chunk_.size()) {
            if (!refill_ || left_ == 0) return true;
            chunk_ = refill_();
            pos_ = 0;
            if (chunk_.empty()) {
                refill_ = nullptr;
                return true;
            }
            chunk_ = chunk_.substr(0, left_);
            left_ -= chunk_.size();
        }
        return false;
    }
    // Precondition: !AtEnd().
    char Peek() const { return chunk_[pos_]; }
    // Precondition: !AtEnd().
    void Next() { ++pos_; }
    // The bytes up to the first of `stops` (or the end) within what has been
    // fetched; empty when the next byte is one of `stops`. Precondition: !AtEnd().
    std::string_view SpanUntil(std::string_view stops) const {
        const std::string_view rest = chunk_.substr(pos_);
        return rest.substr(0, std::min(rest.find_first_of(stops), rest.size()));
    }
    // Precondition: n <= SpanUntil(...).size().
    void Skip(std::size_t n) { pos_ += n; }
    // Passes over `prefix` when the next bytes are it. Looked for within the
    // bytes fetched so far: at the start of a file the first chunk holds the
    // whole file or far more than a prefix.
    void SkipPrefix(std::string_view prefix) {
        if (!AtEnd() && chunk_.substr(pos_).starts_with(prefix)) pos_ += prefix.size();
    }

  private:
    std::string_view chunk_;
    std::size_t pos_ = 0;
    Refill refill_;
    std::size_t left_ = 0;
};

bool IsBlank(char b) { return b == ' ' || b == '\t'; }

struct Item {
    // False when the file ended before the item began.
    bool present = false;
    std::string text;
    // More bytes than `keep` were in the item; text holds the first `keep`.
    bool overlong = false;
};

// One item: blanks before it skipped; a quoted item runs to the next quote
// (line ends and commas inside belong to it), anything after its closing quote
// up to the comma or line end is passed over; an unquoted item runs to the
// next comma or line end, without its trailing blanks. The comma or line end
// (CR LF, CR or LF) that ends the item is consumed with it.
Item ReadItem(ByteCursor& in, std::size_t keep) {
    Item item;
    while (!in.AtEnd() && IsBlank(in.Peek())) in.Next();
    if (in.AtEnd()) return item;
    item.present = true;
    // Runs of bytes at a time: a line of millions of bytes is read quickly.
    auto takeUntil = [&](std::string_view stops, bool keepText) {
        while (!in.AtEnd()) {
            const std::string_view span = in.SpanUntil(stops);
            if (span.empty()) return;
            if (keepText) {
                const std::size_t room = keep - item.text.size();
                item.text.append(span.substr(0, room));
                item.overlong = item.overlong || span.size() > room;
            }
            in.Skip(span.size());
        }
    };
    constexpr std::string_view kItemEnds(",\r\n");
    if (in.Peek() == '"') {
        in.Next();
        takeUntil("\"", true);
        if (!in.AtEnd()) in.Next();
        takeUntil(kItemEnds, false);
    } else {
        takeUntil(kItemEnds, true);
        while (!item.text.empty() && IsBlank(item.text.back())) item.text.pop_back();
    }
    if (in.AtEnd()) return item;
    if (in.Peek() == '\r') {
        in.Next();
        if (!in.AtEnd() && in.Peek() == '\n') in.Next();
    } else {
        in.Next();
    }
    return item;
}

// A decimal Long, with an optional sign and blanks around it; anything else,
// or a number too large for a Long, is 0.
std::int32_t ReadNumber(ByteCursor& in) {
    // Longer than any Long with blanks around it can sensibly be.
    constexpr std::size_t kKeep = 64;
    const Item item = ReadItem(in, kKeep);
    if (!item.present || item.overlong) return 0;
    std::string_view text = item.text;
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

std::string ReadText(ByteCursor& in) {
    const Item item = ReadItem(in, std::numeric_limits<std::size_t>::max());
    if (!item.present) return " ";
    return Windows1252ToUtf8(item.text);
}

BestTimeList Parse(ByteCursor& in) {
    BestTimeList list = EmptyBestTimes();
    // Another writer may have put a UTF-8 byte-order mark in front; it is no
    // part of place 1's time.
    in.SkipPrefix("\xEF\xBB\xBF");
    // The end test comes before a record, never inside one.
    auto readRecord = [&](int i) {
        if (in.AtEnd()) return;
        list.seconds[i] = ReadNumber(in);
        list.names[i] = ReadText(in);
        list.dates[i] = ReadText(in);
    };
    for (int i = 0; i < 10; ++i) readRecord(i);
    if (!in.AtEnd()) {
        list.gamesTotal = ReadNumber(in);
        list.winsTotal = ReadNumber(in);
    }
    for (int i = 10; i < kPlaces; ++i) readRecord(i);
    return list;
}

// ---- Writing --------------------------------------------------------------

// A control character (a tab, a line end) would break the file's lines for
// any reader that goes by lines, and the window's columns; each is stored as a
// blank.
bool IsControl(char b) { return static_cast<unsigned char>(b) < 0x20 || b == '\x7F'; }

std::string FileText(std::string_view utf8) {
    std::string bytes = Utf8ToWindows1252(utf8);
    for (char& b : bytes) {
        if (b == '"') b = '\'';
        if (IsControl(b)) b = ' ';
    }
    return bytes;
}

void AppendRecord(std::string& out, const BestTimeList& list, int i) {
    out += std::to_string(list.seconds[i]);
    out += ",\"";
    out += FileText(list.names[i]);
    out += "\",\"";
    out += FileText(list.dates[i]);
    out += "\"\r\n";
}

WriteFaultHook& FaultHook() {
    static WriteFaultHook hook;
    return hook;
}

int FaultAt(WriteStep step) { return FaultHook() ? FaultHook()(step) : 0; }

ReadFaultHook& ReadHook() {
    static ReadFaultHook hook;
    return hook;
}

// Not an errno value: the path leads to something other than a file or a folder
// (a device, a pipe), which the game neither replaces nor writes into.
constexpr int kNotAFile = -1;

std::string Reason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "Keine Schreibberechtigung";
        case EROFS:
            return "Der Datentr\u00e4ger ist schreibgesch\u00fctzt";
        case ENOSPC:
        case EDQUOT:
            return "Der Datentr\u00e4ger ist voll";
        case ENOENT:
        case ENOTDIR:
            return "Der Ordner wurde nicht gefunden";
        case EISDIR:
            return "An Stelle der Datei steht ein Ordner";
        case EIO:
            return "Fehler beim Schreiben auf den Datentr\u00e4ger";
        case ELOOP:
            return "Die Verkn\u00fcpfung f\u00fchrt im Kreis";
        case kNotAFile:
            return "An Stelle der Datei steht keine gew\u00f6hnliche Datei";
        default:
            return std::strerror(error);
    }
}

std::string ReadReason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "Keine Leseberechtigung";
        case EIO:
            return "Fehler beim Lesen vom Datentr\u00e4ger";
        case EISDIR:
            return "An Stelle der Datei steht ein Ordner";
        case ELOOP:
            return "Die Verkn\u00fcpfung f\u00fchrt im Kreis";
        default:
            return std::strerror(error);
    }
}

WriteOutcome Failed(int error) { return {false, Reason(error), error}; }

// Writes all of `bytes`, going on after a short write; 0 or an errno value.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Each line of the file in one write, so that a fault can strike between lines.
int WriteLines(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
        if (const int fault = FaultAt(WriteStep::Write)) return fault;
        if (const int error = WriteAll(fd, bytes.substr(0, length))) return error;
        bytes.remove_prefix(length);
    }
    return 0;
}

// The file a write goes to: `path` itself, or the file its symbolic link leads
// to, through every link, so the link stays and the list behind it is updated.
// `error` is ELOOP for links that lead round in a circle.
std::filesystem::path FollowLinks(const std::filesystem::path& path, int& error) {
    namespace fs = std::filesystem;
    fs::path target = path;
    // As many links as the system itself follows in one path.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code failed;
        if (!fs::is_symlink(fs::symlink_status(target, failed)) || failed) return target;
        const fs::path next = fs::read_symlink(target, failed);
        if (failed) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = ELOOP;
    return target;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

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

// Removes the temporary files of our own naming beside `target` whose process
// no longer runs: a game killed, or a machine gone down, in the middle of a
// replace. A running process's file is its write in progress and stays. A file
// with this process's number is an earlier process's, which had the same
// number, since every write of this one removes its own before it returns.
void RemoveLeftovers(const std::filesystem::path& target) {
    DIR* folder = ::opendir(FolderOf(target).c_str());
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

// A new file beside the best-time file, made by this write alone; its name and
// descriptor, or the errno value of the failure.
struct TempFile {
    std::string path;
    int fd = -1;
    int error = 0;
};

TempFile CreateTempBeside(const std::filesystem::path& target, mode_t mode) {
    TempFile temp;
    if ((temp.error = FaultAt(WriteStep::Create)) != 0) return temp;
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path name = target;
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        temp.path = name.string();
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (temp.fd >= 0) return temp;
        if (errno != EEXIST) break;
    }
    temp.error = errno;
    temp.path.clear();
    return temp;
}

// The new file takes the old one's permissions, and its owner and group as far
// as this process may give them (a shared file of a group stays the group's).
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not a member of the file's group: the group stays this process's.
    }
    ::fchmod(fd, old.st_mode & 0777);
}

// Makes the rename itself last across a power cut; a failure here leaves a
// complete file in place either way, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file may be written but not replaced: no file can be made in its folder
// (a shared list in a folder only an administrator may write), or none may be
// renamed over it. Written over in place, as the file was always written:
// emptied, written, flushed to the disk.
WriteOutcome WriteInPlace(const std::filesystem::path& target, std::string_view bytes) {
    int error = FaultAt(WriteStep::InPlace);
    const int fd = error != 0 ? -1 : ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Failed(error != 0 ? error : errno);
    if (::ftruncate(fd, 0) != 0) error = errno;
    if (error == 0) error = WriteLines(fd, bytes);
    if (error == 0) error = FaultAt(WriteStep::Sync);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error != 0 ? Failed(error) : WriteOutcome{true, {}};
}

}  // namespace

BestTimeList EmptyBestTimes() {
    BestTimeList list;
    list.seconds.fill(0);
    list.names.fill(" ");
    list.dates.fill(" ");
    return list;
}

BestTimeList ParseBestTimes(std::string_view fileBytes) {
    ByteCursor in(fileBytes);
    return Parse(in);
}

std::string FormatBestTimes(const BestTimeList& list) {
    std::string out;
    for (int i = 0; i < 10; ++i) AppendRecord(out, list, i);
    out += std::to_string(list.gamesTotal) + "," + std::to_string(list.winsTotal) + "\r\n";
    for (int i = 10; i < kPlaces; ++i) AppendRecord(out, list, i);
    return out;
}

std::string StorableText(std::string_view utf8) { return Windows1252ToUtf8(FileText(utf8)); }

ReadOutcome LoadBestTimeFile(const std::string& path) {
    ReadOutcome outcome;
    outcome.list = EmptyBestTimes();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file there: an empty list, and the first write makes the file.
        if (errno == ENOENT || errno == ENOTDIR) return outcome;
        outcome.exists = true;
        outcome.error = errno;
        outcome.reason = ReadReason(outcome.error);
        return outcome;
    }
    outcome.exists = true;
    std::string buffer(64 * 1024, '\0');
    int error = 0;
    ByteCursor in([&]() -> std::string_view {
        // Each chunk as full as the file allows, so the first one holds its start.
        std::size_t filled = 0;
        while (error == 0 && filled < buffer.size()) {
            if ((error = ReadHook() ? ReadHook()() : 0) != 0) break;
            const ssize_t n = ::read(fd, buffer.data() + filled, buffer.size() - filled);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            filled += static_cast<std::size_t>(n);
        }
        return error != 0 ? std::string_view() : std::string_view(buffer.data(), filled);
    });
    BestTimeList list = Parse(in);
    ::close(fd);
    if (error != 0) {
        outcome.error = error;
        outcome.reason = ReadReason(error);
        return outcome;
    }
    outcome.list = std::move(list);
    return outcome;
}

BestTimeList ReadBestTimeFile(const std::string& path) { return LoadBestTimeFile(path).list; }

WriteOutcome WriteBestTimeFile(const std::string& path, const BestTimeList& list) {
    const std::string bytes = FormatBestTimes(list);
    int error = 0;
    const std::filesystem::path target = FollowLinks(path, error);
    if (error != 0) return Failed(error);
    RemoveLeftovers(target);

    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode)) return Failed(EISDIR);
    if (hadOld && !S_ISREG(old.st_mode)) return Failed(kNotAFile);
    // 0666 under the user's umask for a new file, as the game's own files are
    // made; a replacement is private until it has the old file's mode.
    TempFile temp = CreateTempBeside(target, hadOld ? 0600 : 0666);
    if (temp.fd < 0) {
        if (hadOld && IsNoWriteAccess(temp.error)) return WriteInPlace(target, bytes);
        return Failed(temp.error);
    }
    if (hadOld) KeepOwnerAndMode(temp.fd, old);

    error = WriteLines(temp.fd, bytes);
    if (error == 0) error = FaultAt(WriteStep::Sync);
    if (error == 0 && ::fsync(temp.fd) != 0) error = errno;
    if (::close(temp.fd) != 0 && error == 0) error = errno;
    if (error == 0) error = FaultAt(WriteStep::Rename);
    if (error == 0 && std::rename(temp.path.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.path.c_str());
        // A folder that takes new files but lets no one rename over another
        // user's (the sticky bit of a shared folder).
        if (hadOld && (error == EACCES || error == EPERM)) return WriteInPlace(target, bytes);
        return Failed(error);
    }
    SyncFolder(FolderOf(target));
    return {true, {}};
}

std::string WriteFailureReason(int error) { return Reason(error); }

bool IsNoWriteAccess(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool CanWriteBestTimeFile(const std::string& path) {
    int error = 0;
    const std::filesystem::path target = FollowLinks(path, error);
    if (error != 0) return false;
    struct stat file {};
    const bool exists = ::stat(target.c_str(), &file) == 0;
    if (exists && !S_ISREG(file.st_mode)) return false;
    if (::access(FolderOf(target).c_str(), W_OK | X_OK) == 0) return true;
    return exists && ::access(target.c_str(), W_OK) == 0;
}

void SetWriteFaultHook(WriteFaultHook hook) { FaultHook() = std::move(hook); }
void SetReadFaultHook(ReadFaultHook hook) { ReadHook() = std::move(hook); }

void CopyToTable(const BestTimeList& list, rules::TableState& table) {
    for (int k = 1; k <= kPlaces; ++k) {
        table.BestSeconds(k) = list.seconds[k - 1];
        table.BestName(k) = list.names[k - 1];
        table.BestDate(k) = list.dates[k - 1];
    }
    table.GamesTotal = list.gamesTotal;
    table.WinsTotal = list.winsTotal;
}

BestTimeList CopyFromTable(const rules::TableState& table) {
    BestTimeList list;
    for (int k = 1; k <= kPlaces; ++k) {
        list.seconds[k - 1] = table.BestSeconds(k);
        list.names[k - 1] = table.BestName(k);
        list.dates[k - 1] = table.BestDate(k);
    }
    list.gamesTotal = table.GamesTotal;
    list.winsTotal = table.WinsTotal;
    return list;
}

std::int32_t CountUp(std::int32_t counter) {
    return counter == std::numeric_limits<std::int32_t>::max() ? counter : counter + 1;
}

}  // namespace besttimes
