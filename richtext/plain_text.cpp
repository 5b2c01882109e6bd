// The shown text of a read document, and UTF-8 in and out of rich text.
#include <cstdint>

#include "richtext/rtf.h"

namespace rtf {

// A table row becomes one line, with tabs between cells and blanks between a cell's paragraphs:
// "a" and "b" beside "c" give "a b\tc". Nested rows are flattened by the same recursion.
std::string PlainText(const Paragraph& p) {
    std::string out;
    if (p.tableRow >= 0) {
        for (std::size_t c = 0; c < p.cells.size(); ++c) {
            if (c > 0) {
                out += '\t';
            }
            for (std::size_t i = 0; i < p.cells[c].paragraphs.size(); ++i) {
                if (i > 0) {
                    out += ' ';
                }
                out += PlainText(p.cells[c].paragraphs[i]);
            }
        }
        return out;
    }
    for (const Run& r : p.runs) {
        out += r.text;
    }
    return out;
}

std::string PlainText(const Document& d) {
    std::string out;
    for (const Paragraph& p : d.paragraphs) {
        out += PlainText(p);
        out += '\n';
    }
    for (const Paragraph& p : d.notes) {
        out += PlainText(p);
        out += '\n';
    }
    return out;
}

// Needs i < s.size(). It moves i past what it read, at least one byte, so loops over damaged text
// still end.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A stray continuation byte or a sequence cut off by the end stands for itself.
    if ((b >= 0x80 && extra == 0) || i + extra >= s.size()) {
        ++i;
        return b;
    }
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            // Only the lead byte is used up, so C3 41 gives C3 and then 'A'.
            ++i;
            return b;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return c;
}

// Writes text so that the rich-text reader shows it exactly as it stands.
std::string EscapeText(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char32_t c = NextUtf8(s, i);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            out += "\\u" +
                   std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c))) + "?";
        } else {
            // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, which splits into
            // D83D and DE00, written as -10179 and -8704.
            const char32_t v = c - 0x10000;
            const auto hi = static_cast<std::uint16_t>(0xD800 + (v >> 10));
            const auto lo = static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF));
            out += "\\u" + std::to_string(static_cast<std::int16_t>(hi)) + "?";
            out += "\\u" + std::to_string(static_cast<std::int16_t>(lo)) + "?";
        }
    }
    return out;
}

}  // namespace rtf
