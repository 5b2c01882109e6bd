#include "best_time_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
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

std::string FileText(std::string_view utf8) {
    std::string bytes = Utf8ToWindows1252(utf8);
    std::replace(bytes.begin(), bytes.end(), '"', '\'');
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

std::string Reason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "Keine Schreibberechtigung im Programmordner";
        case EROFS:
            return "Der Programmordner ist schreibgesch\u00fctzt";
        case ENOSPC:
        case EDQUOT:
            return "Der Datentr\u00e4ger ist voll";
        case ENOENT:
        case ENOTDIR:
            return "Der Programmordner wurde nicht gefunden";
        case EISDIR:
            return "An Stelle der Datei steht ein Ordner";
        case EIO:
            return "Fehler beim Schreiben auf den Datentr\u00e4ger";
        default:
            return std::strerror(error);
    }
}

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

// A new file beside the best-time file, made by this write alone; its name and
// descriptor, or the errno value of the failure.
struct TempFile {
    std::string path;
    int fd = -1;
    int error = 0;
};

TempFile CreateTempBeside(const std::filesystem::path& target) {
    TempFile temp;
    if ((temp.error = FaultAt(WriteStep::Create)) != 0) return temp;
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path name = target;
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        temp.path = name.string();
        // 0666 under the user's umask, as the game's own files are made.
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temp.fd >= 0) return temp;
        if (errno != EEXIST) break;
    }
    temp.error = errno;
    temp.path.clear();
    return temp;
}

// Makes the rename itself last across a power cut; a failure here leaves a
// complete file in place either way, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

BestTimeList ReadBestTimeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return EmptyBestTimes();
    std::string buffer(64 * 1024, '\0');
    ByteCursor in([&]() -> std::string_view {
        if (!file) return {};
        file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        return {buffer.data(), static_cast<std::size_t>(file.gcount())};
    });
    return Parse(in);
}

WriteOutcome WriteBestTimeFile(const std::string& path, const BestTimeList& list) {
    const std::string bytes = FormatBestTimes(list);
    const std::filesystem::path target(path);
    TempFile temp = CreateTempBeside(target);
    if (temp.fd < 0) return {false, Reason(temp.error)};

    int error = WriteLines(temp.fd, bytes);
    if (error == 0) error = FaultAt(WriteStep::Sync);
    if (error == 0 && ::fsync(temp.fd) != 0) error = errno;
    if (::close(temp.fd) != 0 && error == 0) error = errno;
    if (error == 0) error = FaultAt(WriteStep::Rename);
    if (error == 0 && std::rename(temp.path.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.path.c_str());
        return {false, Reason(error)};
    }
    SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return {true, {}};
}

void SetWriteFaultHook(WriteFaultHook hook) { FaultHook() = std::move(hook); }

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
