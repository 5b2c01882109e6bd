/*
 * Builds the best-time list as rich text, one group for each filled place, followed by a line with
 * the game counts and win shares. A name is first cut or padded to 25 characters and only then
 * escaped, so the columns are measured in shown characters, not in escape codes. Measuring and
 * escaping use the same UTF-8 decoder and so split a name alike, broken bytes included. The result
 * is one closed group, and the table is only read.
 */
#include "highscore_text.h"

#include <cstdio>

namespace besttimes {
namespace {

// Decodes one UTF-8 character starting at i; a broken byte stands for itself
// in the Windows code page's Latin range.
char32_t NextChar(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A stray continuation byte, or a sequence that the end of the string cuts off; the check also
    // keeps the loop below inside the string.
    if ((b >= 0x80 && extra == 0) || i + extra >= s.size()) {
        ++i;
        return b;
    }
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            // Moves past the lead byte only, so the byte that broke the sequence is decoded
            // afresh.
            ++i;
            return b;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return c;
}

std::size_t CharLength(const std::string& s, std::size_t from) {
    std::size_t i = from;
    NextChar(s, i);
    return i - from;
}

// Writes text so that the rich-text reader shows it exactly as it stands.
std::string Escaped(const std::string& s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char32_t c = NextChar(s, i);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            // The escape takes a signed 16-bit number, so U+FFFD is written as -3; a reader that
            // knows the escape skips the "?".
            out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c))) + "?";
        } else {
            // Beyond the first plane a surrogate pair is needed: U+1F600 gives 0xD83D and 0xDE00,
            // written as -10179 and -8704.
            const char32_t v = c - 0x10000;
            const auto hi = static_cast<std::uint16_t>(0xD800 + (v >> 10));
            const auto lo = static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF));
            out += "\\u" + std::to_string(static_cast<std::int16_t>(hi)) + "?";
            out += "\\u" + std::to_string(static_cast<std::int16_t>(lo)) + "?";
        }
    }
    return out;
}

std::string RightAligned(long value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

}  // namespace

std::string PercentText(rules::Long wins, rules::Long games, const std::string& decimalSeparator) {
    // No games yet gives 0.00% instead of a division by zero; 1 win in 3 games gives 33.33 before
    // the separator is put in.
    const float share = games > 0 ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(share * 100.0f));
    std::string text = buffer;
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text + "%";
}

std::string DateText(int day, const std::string& monthAbbreviation, int year, int hour, int minute) {
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d", hour, minute);
    return std::to_string(day) + ". " + monthAbbreviation + " " + std::to_string(year) + " " + time;
}

std::string NameField(const std::string& name) {
    std::string field;
    std::size_t i = 0;
    int chars = 0;
    while (i < name.size() && chars < 25) {
        const std::size_t len = CharLength(name, i);
        field.append(name, i, len);
        i += len;
        ++chars;
    }
    // A name of 25 characters or more gets no padding.
    field.append(static_cast<std::size_t>(25 - chars), ' ');
    return field;
}

std::string HighscoreText(const rules::TableState& t, const std::string& decimalSeparator) {
    std::string text = "{";
    for (int i = 1; i <= rules::kPlaces; ++i) {
        const rules::Long seconds = t.BestSeconds(i);
        // An empty place is skipped, but the others keep their number; 125 seconds at place 1
        // start the line as " 1:   2:05".
        if (seconds <= 0) continue;
        char secs[8];
        std::snprintf(secs, sizeof secs, "%02d", static_cast<int>(seconds % 60));
        text += "{" + RightAligned(i, 2) + ": " + RightAligned(seconds / 60, 3) + ":" +
                secs + "  " +
                Escaped(NameField(t.BestName(i))) + "  " + Escaped(t.BestDate(i)) + "}{\r\n\\par }";
    }
    text += "{\r\n\\par }";
    text += "{Spiele " + std::to_string(t.GamesTotal) + " Gewonnen: " + std::to_string(t.WinsTotal) +
            " [" + PercentText(t.WinsTotal, t.GamesTotal, decimalSeparator) + "]  Seit Spielstart " +
            std::to_string(t.GamesSinceStart) + " Gewonnen: " + std::to_string(t.WinsSinceStart) +
            " [" + PercentText(t.WinsSinceStart, t.GamesSinceStart, decimalSeparator) + "]}}";
    return text;
}

}  // namespace besttimes
