/*
 * Builds the best-time window's rich text from a table state, which it only reads. The list goes
 * first, each filled place padded to fixed widths, and the counters follow with their percentages.
 * Padding is done on plain text and escaping comes after it, because escapes lengthen the string
 * without adding visible characters.
 */
#include "highscore_text.h"

#include <cstdio>

#include "richtext/rtf.h"
#include "shell/shell_texts.h"

namespace besttimes {
namespace {

// A value wider than the field is kept whole, so 1000 minutes in a width of 3 pushes its line one
// column right.
std::string RightAligned(long value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

}  // namespace

std::string PercentText(rules::Long wins, rules::Long games, const std::string& decimalSeparator) {
    const float share = games > 0 ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(share * 100.0f));
    std::string text = buffer;
    const std::size_t dot = text.find('.');
    // Only the first dot is replaced; text without one stays as formatted.
    if (dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text + "%";
}

std::string DateText(int day, const std::string& monthAbbreviation, int year, int hour,
                     int minute) {
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d", hour, minute);
    return std::to_string(day) + ". " + monthAbbreviation + " " + std::to_string(year) + " " + time;
}

std::string NameField(const std::string& name) {
    std::string field;
    std::size_t i = 0;
    int chars = 0;
    // Counts characters, not bytes, so a multi-byte one is never split: "Zoë" is 4 bytes but 3
    // characters and gets 22 blanks.
    while (i < name.size() && chars < 25) {
        const std::size_t from = i;
        rtf::NextUtf8(name, i);
        field.append(name, from, i - from);
        ++chars;
    }
    field.append(static_cast<std::size_t>(25 - chars), ' ');
    return field;
}

std::string HighscoreText(const rules::TableState& t, const std::string& decimalSeparator) {
    std::string text = "{";
    for (int i = 1; i <= rules::kPlaces; ++i) {
        const rules::Long seconds = t.BestSeconds(i);
        // A place without a time is skipped, and later places keep their own numbers.
        if (seconds <= 0) continue;
        char secs[8];
        std::snprintf(secs, sizeof secs, "%02d", static_cast<int>(seconds % 60));
        // 125 seconds at place 1 begin the line as " 1:   2:05".
        text += "{" + RightAligned(i, 2) + ": " + RightAligned(seconds / 60, 3) + ":" + secs +
                "  " + rtf::EscapeText(NameField(t.BestName(i))) + "  " +
                rtf::EscapeText(t.BestDate(i)) + "}{\r\n\\par }";
    }
    text += "{\r\n\\par }";
    // The counters over all runs, then of this run, each with its share of wins.
    const std::string statistics = shell::texts::Statistics(
        std::to_string(t.GamesTotal), std::to_string(t.WinsTotal),
        PercentText(t.WinsTotal, t.GamesTotal, decimalSeparator), std::to_string(t.GamesSinceStart),
        std::to_string(t.WinsSinceStart),
        PercentText(t.WinsSinceStart, t.GamesSinceStart, decimalSeparator));
    // The second brace closes the group opened at the start.
    text += "{" + rtf::EscapeText(statistics) + "}}";
    return text;
}

}  // namespace besttimes
