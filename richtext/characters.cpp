// The characters of the text and their format: fonts and their code pages,
// colours, Unicode escapes and symbol fonts, and the runs they are put in.
#include <algorithm>

#include "richtext/codepages.h"
#include "richtext/reader.h"

namespace rtf {
namespace {

// Upper limit for \fs: a larger size is cut down to it, so \fs5000 gives 3276.
constexpr int kMaxHalfPoints = 3276;

// The code page for a \fcharset number. 0 means the font has none of its own, and DecodeByte then
// stays with the document's. The symbol charset 2 also ends at 0, since FontWord marks it with a
// flag instead.
int CodePageOfCharset(int charset) {
    switch (charset) {
        case 77:
            return 10000;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return 0;  // ANSI and the default charset follow the document
    }
}

// Folds A to Z only, so the result does not depend on the locale and the UTF-8 bytes of a font
// name compare as they are.
bool ContainsNoCase(std::string_view hay, std::string_view needle) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (needle.size() > hay.size()) {
        return false;
    }
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && lower(hay[i + k]) == lower(needle[k])) {
            ++k;
        }
        if (k == needle.size()) {
            return true;
        }
    }
    return false;
}

// A byte of 8-bit text in the code page, 0 for an undefined byte; a code
// page not known here reads as Windows-1252.
char32_t ByteInCodePage(unsigned char byte, int codePage) {
    if (byte < 0x80) {
        return byte;
    }
    const char16_t* upper = UpperHalf(codePage);
    if (!upper) {
        upper = UpperHalf(kDefaultCodePage);
    }
    return upper[byte - 0x80];
}

constexpr std::string_view kUnderlines[] = {
    "ul",         "uld",       "uldash",     "uldashd", "uldashdd", "uldb",
    "ulhwave",    "ulldash",   "ulth",       "ulthd",   "ulthdash", "ulthdashd",
    "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
};

}  // namespace

// Expects a code point, not half of a surrogate pair; Emit joins or replaces those first. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Applies a character format word to the current state and returns false for a word it does not
// know. A switch word without a parameter turns its format on: \b and \b1 set bold, \b0 clears it.
// The cached run format is not marked stale here, so that has to happen before the next character
// is put.
bool Reader::CharacterWord(std::string_view w, bool hasParam, int param) {
    const bool on = !hasParam || param != 0;
    if (w == "plain") {
        cur_.bold = cur_.italic = cur_.underline = cur_.strike = cur_.hidden = false;
        cur_.vertical = VerticalAlign::Normal;
        cur_.halfPoints = header_ ? kDefaultHalfPoints : 0;
        cur_.font = header_ ? defaultFont_ : -1;
        cur_.colour = -1;
        cur_.highlight = -1;
    } else if (w == "b") {
        cur_.bold = on;
    } else if (w == "i") {
        cur_.italic = on;
    } else if (OneOf(w, kUnderlines)) {
        cur_.underline = on;
    } else if (w == "ulnone") {
        cur_.underline = false;
    } else if (w == "strike" || w == "striked") {
        cur_.strike = on;
    } else if (w == "v") {
        cur_.hidden = on;
    } else if (w == "fs") {
        cur_.halfPoints =
            param > 0 ? std::min(param, kMaxHalfPoints) : (header_ ? kDefaultHalfPoints : 0);
    } else if (w == "f") {
        // The number is not checked here. FontAt looks it up when text arrives, and an unknown
        // font leaves the bytes to the document's code page.
        cur_.font = param;
    } else if (w == "cf") {
        cur_.colour = param;
    } else if (w == "highlight") {
        cur_.highlight = param;
    } else if (w == "sub") {
        // \sub0 goes back to the normal line even if \super was in force, because both words share
        // one field.
        cur_.vertical = on ? VerticalAlign::Sub : VerticalAlign::Normal;
    } else if (w == "super") {
        cur_.vertical = on ? VerticalAlign::Super : VerticalAlign::Normal;
    } else if (w == "nosupersub") {
        cur_.vertical = VerticalAlign::Normal;
    } else {
        return false;
    }
    return true;
}

// Collects one font table entry in pendingFont_ until CommitFont files it under its number.
void Reader::FontWord(std::string_view w, bool hasParam, int param) {
    if (w == "f") {
        // A new \f also ends the entry before it, so fonts that follow one another without groups
        // of their own are kept. An entry without a name is dropped.
        if (!pendingFont_.name.empty()) {
            CommitFont();
        }
        pendingIndex_ = param;
        pendingFont_ = {};
    } else if (w == "fcharset") {
        pendingFont_.symbol = hasParam && param == 2;
        pendingFont_.codePage = CodePageOfCharset(param);
    } else if (w == "cpg" && hasParam) {
        // Overwrites the page taken from \fcharset; of the two words the later one counts.
        pendingFont_.codePage = param;
    } else if (w == "u") {
        UnicodeChar(param);
        skipFallback_ = cur_.uc;
    }
}

void Reader::CommitFont() {
    // Without a pending number there is nothing to file, which makes a second call for the same
    // entry harmless.
    if (pendingIndex_ == kNoFont) {
        return;
    }
    Font f = std::move(pendingFont_);
    while (!f.name.empty() && f.name.back() == ' ') {
        f.name.pop_back();
    }
    f.wingdings = f.symbol && ContainsNoCase(f.name, "wingdings");
    // A font number defined twice keeps the later definition.
    fonts_[pendingIndex_] = std::move(f);
    pendingFont_ = {};
    pendingIndex_ = kNoFont;
    // The cached format may hold the name of the font just replaced.
    formatValid_ = false;
}

const Font* Reader::FontAt(int index) const {
    auto it = fonts_.find(index);
    return it == fonts_.end() ? nullptr : &it->second;
}

const Font* Reader::CurrentFont() const { return FontAt(cur_.font); }

void Reader::UnicodeChar(int n) {
    // The parameter is often written as a signed 16-bit number: -3913 becomes 61623, which is
    // U+F0B7. Numbers too low for this, or beyond U+10FFFF, show the replacement character. Label
    // text is left out of the mapping below because FinishLevel decodes it with the level's own
    // font.
    char32_t cp = char32_t(n < 0 ? n + 65536 : n);
    if (n < -65536 || cp > 0x10FFFF) {
        cp = kReplacement;
    }
    // Symbol fonts' characters are written in the private-use block at
    // U+F000, byte for byte; word processors write their list bullets so
    // even where the text font is already back.
    if (cp >= 0xF020 && cp <= 0xF0FF && cur_.dest != Dest::LevelText) {
        const auto byte = static_cast<unsigned char>(cp - 0xF000);
        const Font* f = CurrentFont();
        // In a symbol font a byte without a picture shows nothing; without such a font an unmapped
        // character goes out unchanged.
        if (f && f->symbol) {
            cp = SymbolChar(byte, f->wingdings);
            if (cp == 0) {
                return;
            }
        } else if (char32_t mapped = PrivateUseSymbol(byte)) {
            cp = mapped;
        }
    }
    Emit(cp);
}

// What a byte of text shows in the font, 0 for nothing.
char32_t Reader::DecodeByte(unsigned char byte, const Font* font) const {
    int codePage = codePage_;
    if (font) {
        if (font->symbol) {
            return SymbolChar(byte, font->wingdings);
        }
        // The font's own code page goes before the document's.
        if (font->codePage != 0) {
            codePage = font->codePage;
        }
    }
    return ByteInCodePage(byte, codePage);
}

// A byte of text in the code page of the current font.
void Reader::EmitByte(unsigned char byte) {
    // A font's name is written in the code page of the entry being read, not in that of the font
    // selected for text.
    if (cur_.dest == Dest::FontTable) {
        const int codePage = pendingFont_.codePage != 0 ? pendingFont_.codePage : codePage_;
        if (char32_t cp = ByteInCodePage(byte, codePage)) {
            Emit(cp);
        }
        return;
    }
    if (char32_t cp = DecodeByte(byte, CurrentFont())) {
        Emit(cp);
    }
}

// Joins surrogate halves before the character is stored. A high half is held back until the next
// character: D83D then DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600. A half without its partner
// becomes the replacement character, in its place in the order.
void Reader::Emit(char32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        FlushHighSurrogate();
        highSurrogate_ = cp;
        return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
        if (highSurrogate_ != 0) {
            cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
            highSurrogate_ = 0;
        } else {
            cp = kReplacement;
        }
    } else {
        FlushHighSurrogate();
    }
    Put(cp);
}

void Reader::FlushHighSurrogate() {
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        Put(kReplacement);
    }
}

// Sends a finished character to wherever the current destination collects it; destinations not
// named here drop it. The limits are tested before appending, so a UTF-8 string can end up to
// three bytes over its limit.
void Reader::Put(char32_t cp) {
    switch (cur_.dest) {
        case Dest::FontTable:
            if (pendingIndex_ != kNoFont && pendingFont_.name.size() < kMaxFontName) {
                AppendUtf8(pendingFont_.name, cp);
            }
            return;
        case Dest::LevelText:
            if (levelText_.size() < kMaxLevelText) {
                levelText_ += cp;
            }
            return;
        case Dest::ShapeName:
        case Dest::ShapeValue: {
            std::string& s = cur_.dest == Dest::ShapeName ? shapeName_ : shapeValue_;
            if (s.size() < kMaxShapeText) {
                AppendUtf8(s, cp);
            }
            return;
        }
        case Dest::Text:
            break;
        default:
            return;
    }
    if (cur_.hidden) {
        return;
    }
    // A spelled-out label keeps runs of its own, so that a label of blanks
    // alone can give way to the list table's.
    const int n = int(para_.runs.size());
    // label_ holds the label's runs as a half-open range, so the label is still the last thing in
    // the paragraph when its end equals the run count. Once other text has followed, later label
    // characters count as ordinary text.
    const bool lastIsLabel = n > 0 && label_.end == n;
    const bool label = cur_.label && (label_.begin < 0 || lastIsLabel);
    if (cur_.label && cp != ' ' && cp != '\t') {
        label_.blank = false;
    }
    if (para_.runs.empty()) {
        paragraphBytes_ = 0;
    }
    const CharFormat& format = RunFormat();
    // A new run starts after a picture, at a change of format and at the border between label and
    // text, even where both look the same.
    if (para_.runs.empty() || para_.runs.back().picture >= 0 ||
        !(para_.runs.back().format == format) || label != lastIsLabel) {
        para_.runs.push_back(Run{{}, format, -1});
    }
    AppendUtf8(para_.runs.back().text, cp);
    if (label) {
        if (label_.begin < 0) {
            label_.begin = int(para_.runs.size()) - 1;
        }
        label_.end = int(para_.runs.size());
        return;
    }
    // An overlong paragraph is split at a blank or tab, so no word is torn, and not inside a table
    // row. Label characters returned above and do not count.
    if (++paragraphBytes_ > kMaxParagraphBytes && (cp == ' ' || cp == '\t') && !InRow()) {
        EndParagraph();
    }
}

std::optional<Rgb> Reader::ColourAt(int index) const {
    // An index outside the table, or an entry without a colour set, gives no colour.
    if (index < 0 || std::size_t(index) >= colours_.size() || !colours_[index].set) {
        return std::nullopt;
    }
    const Colour& c = colours_[index];
    return Rgb{static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
               static_cast<unsigned char>(c.b)};
}

// The current format, worked out again only after a word may have changed it.
const CharFormat& Reader::RunFormat() {
    // Put asks for this on each visible character, so the font and colour lookups are done once
    // per change. Whatever alters the state or the tables behind it must clear formatValid_.
    if (!formatValid_) {
        format_ = CurrentFormat();
        formatValid_ = true;
    }
    return format_;
}

CharFormat Reader::CurrentFormat() const {
    CharFormat f;
    f.bold = cur_.bold;
    f.italic = cur_.italic;
    f.underline = cur_.underline;
    f.strike = cur_.strike;
    f.halfPoints = cur_.halfPoints;
    f.vertical = cur_.vertical;
    // Symbol fonts are shown through the Unicode characters they stand
    // for, which the view's own font (or its fallbacks) can draw.
    if (const Font* font = CurrentFont(); font && !font->symbol) {
        f.font = font->name;
    }
    // The run stores the colour itself, not its index, so the colour table must have been read
    // before the text.
    f.colour = ColourAt(cur_.colour);
    f.highlight = ColourAt(cur_.highlight);
    return f;
}

}  // namespace rtf
