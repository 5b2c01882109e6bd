// The best-time file's format: the list as the file's bytes and back.
#include "best_time_format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "windows_1252.h"

namespace besttimes {
namespace {

// ---- Reading ----------------------------------------------------------------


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
bool IsLineEnd(char b) { return b == '\r' || b == '\n'; }

// A line end is any run of CRs and LFs, blanks between them included: CR LF,
// LF alone, the CR CR LF of a file copied twice in text mode, and the empty
// lines or lines of blanks of a list edited by hand all end one line, so no
// record is shifted by them.
void SkipLineEnd(ByteCursor& in) {
    while (!in.AtEnd() && (IsLineEnd(in.Peek()) || IsBlank(in.Peek()))) in.Next();
}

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
// next comma or line end, without its trailing blanks. The comma or the line
// end (see SkipLineEnd) that ends the item is consumed with it.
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
    if (in.Peek() == ',') {
        in.Next();
    } else {
        SkipLineEnd(in);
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
    // Blank lines before the first record are no records.
    SkipLineEnd(in);
    // The end test comes before a record, never inside one.
    auto readRecord = [&](int k) {
        if (in.AtEnd()) return;
        list.BestSeconds(k) = ReadNumber(in);
        list.BestName(k) = ReadText(in);
        list.BestDate(k) = ReadText(in);
    };
    for (int k = 1; k <= 10; ++k) readRecord(k);
    if (!in.AtEnd()) {
        list.GamesTotal = ReadNumber(in);
        list.WinsTotal = ReadNumber(in);
    }
    for (int k = 11; k <= kPlaces; ++k) readRecord(k);
    return list;
}

// ---- Writing ----------------------------------------------------------------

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

void AppendRecord(std::string& out, const BestTimeList& list, int k) {
    out += std::to_string(list.BestSeconds(k));
    out += ",\"";
    out += FileText(list.BestName(k));
    out += "\",\"";
    out += FileText(list.BestDate(k));
    out += "\"\r\n";
}

}  // namespace

BestTimeList EmptyBestTimes() {
    BestTimeList list;
    list.BestSeconds.Fill(0);
    list.BestName.Fill(" ");
    list.BestDate.Fill(" ");
    return list;
}

BestTimeList ParseBestTimes(std::string_view fileBytes) {
    ByteCursor in(fileBytes);
    return Parse(in);
}

BestTimeList ParseBestTimes(const std::function<std::string_view()>& nextChunk) {
    ByteCursor in(nextChunk);
    return Parse(in);
}

std::string FormatBestTimes(const BestTimeList& list) {
    std::string out;
    for (int k = 1; k <= 10; ++k) AppendRecord(out, list, k);
    out += std::to_string(list.GamesTotal) + "," + std::to_string(list.WinsTotal) + "\r\n";
    for (int k = 11; k <= kPlaces; ++k) AppendRecord(out, list, k);
    return out;
}

std::string StorableText(std::string_view utf8) { return Windows1252ToUtf8(FileText(utf8)); }

}  // namespace besttimes
