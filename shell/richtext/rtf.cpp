/*
 * Reads rich text into paragraphs of uniformly formatted runs and table rows of cells, and offers
 * plain-text output, UTF-8 decoding and escaping for the same format. Parse() runs a one-pass
 * Reader whose Step() takes a token at a time; Control() and Symbol() interpret backslash
 * sequences, and Word() changes the current state or adds content. Characters pass through Emit(),
 * which joins surrogate pairs, and then Put(), which drops them or adds them to a font name or the
 * open paragraph. Braces save and restore formatting but not the text collected so far, so a
 * paragraph can run across groups.
 */
#include "shell/richtext/rtf.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "shell/richtext/codepages.h"

namespace rtf {
namespace {

// Deeper groups than this are read as if they were one group: no file of
// ours or of a word processor nests so deep, and the saved states stay small.
constexpr std::size_t kMaxDepth = 1000;
// Margins and indents beyond a page width are damage, not layout.
constexpr int kMaxTwips = 22 * 1440;
// Half-points are the unit of \fs, so this ceiling is 1638 points and the default of 24 below is
// 12 points.
constexpr int kMaxHalfPoints = 3276;
constexpr int kDefaultHalfPoints = 24;
constexpr int kDefaultCodePage = 1252;

// Stands in for characters that cannot be decoded: numbers out of range and surrogate halves
// without a partner.
constexpr char32_t kReplacement = 0xFFFD;
// Represents a break inside a paragraph, so \line and \nestrow do not start a new Paragraph.
constexpr char32_t kLineSeparator = 0x2028;

// Where the text of a group goes.
enum class Dest { Text, Skip, FontTable, ColourTable };

// An entry of the font table, filled piece by piece while the table is read and then stored under
// its \f number. For a symbol font the bytes are translated by SymbolChar(), and wingdings chooses
// which translation applies.
struct Font {
    std::string name;
    int codePage = 0;  // 0: the document's code page
    bool symbol = false;
    bool wingdings = false;
};

// An entry of the colour table. One with no \red, \green or \blue keeps set false and means "no
// colour of its own": in "\colortbl;\red255;" index 0 is such an entry and index 1 is red.
struct Colour {
    bool set = false;
    int r = 0, g = 0, b = 0;
};

// Distances are in twips, 1440 to the inch. The defaults are what \pard restores, inTable
// included, so \pard also takes the following text out of a table.
struct ParaFormat {
    Align align = Align::Left;
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    bool inTable = false;
};

// Everything a group saves at '{' and gets back at '}'.
struct State {
    Dest dest = Dest::Text;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    // 0 means no size was given, which stays so for input without an \rtf word; \rtf and \plain
    // then use different defaults.
    int halfPoints = 0;
    // Negative means no font chosen yet, which lets a later \deff fill it in. A number missing
    // from the font table is harmless: CurrentFont() returns null for it.
    int font = -1;
    int colour = -1;
    int uc = 1;  // characters of fallback after each \u
    ParaFormat para;
};

// Keeps a distance within 31680 twips either way; negative values stay possible, as a hanging
// first line needs them.
int ClampTwips(int v) { return std::clamp(v, -kMaxTwips, kMaxTwips); }

// Maps the number after \fcharset to the code page for the font's bytes. A result of 0 makes
// EmitByte() fall back on the document's code page.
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

// Folds ASCII letters only, which is enough for the font name it is used on: "Wingdings 2"
// contains "wingdings".
bool ContainsNoCase(std::string_view hay, std::string_view needle) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // Without this test a needle longer than the text would rely on the loop condition alone; with
    // it, every start tried below leaves room for the whole needle.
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

// Writes one code point as one to four bytes. U+00E9 takes the second branch: 0xC0 | 3 gives C3
// and 0x80 | 0x29 gives A9. Emit() has already joined or replaced surrogates, so none arrive here.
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

// Groups whose content is never shown: document data, pictures, the page
// furniture, field codes and the word processor's own tables.
constexpr std::string_view kSkipped[] = {
    "aftncn",
    "aftnsep",
    "aftnsepc",
    "annotation",
    "atnauthor",
    "atndate",
    "atnid",
    "atrfend",
    "atrfstart",
    "author",
    "bkmkend",
    "bkmkstart",
    "category",
    "colorschememapping",
    "comment",
    "company",
    "creatim",
    "datastore",
    "doccomm",
    "docvar",
    "fchars",
    "filetbl",
    "fldinst",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "generator",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "hlinkbase",
    "info",
    "keywords",
    "latentstyles",
    "lchars",
    "listoverridetable",
    "listpicture",
    "listtable",
    "manager",
    "mmathPr",
    "nonesttables",
    "nonshppict",
    "objclass",
    "objdata",
    "operator",
    "passwordhash",
    "pgdsctbl",
    "pict",
    "pn",
    "pnseclvl",
    "printim",
    "private",
    "revtbl",
    "revtim",
    "rsidtbl",
    "shpinst",
    "shprslt",
    "stylesheet",
    "subject",
    "tc",
    "tcn",
    "template",
    "themedata",
    "title",
    "txe",
    "userprops",
    "wgrffmtfilter",
    "xe",
    "xmlnstbl",
};

constexpr std::string_view kUnderlines[] = {
    "ul",         "uld",       "uldash",     "uldashd", "uldashdd", "uldb",
    "ulhwave",    "ulldash",   "ulth",       "ulthd",   "ulthdash", "ulthdashd",
    "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
};

// Compares whole words and case-sensitively, so "header" in a list does not match "headery".
template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// Holds the state of one pass over the input. Formatting lives in cur_ and stack_; the paragraph,
// cell and row being built lie outside them and are unaffected by braces.
class Reader {
  public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::string_view in) : in_(in) {}

    // Good for one call, since the document is moved out at the end. Finish() must come first, or
    // text not closed by \par and a row not closed by \row would be lost.
    Document Read() {
        while (pos_ < in_.size() && !ended_) {
            Step();
        }
        Finish();
        return std::move(doc_);
    }

  private:
    // One token: a brace, a control word or symbol, or a stretch of text.
    void Step() {
        unsigned char c = in_[pos_];
        switch (c) {
            case '{':
                ++pos_;
                OpenGroup();
                return;
            case '}':
                ++pos_;
                CloseGroup();
                return;
            case '\\':
                ++pos_;
                Control();
                return;
            case '\r':
            case '\n':
                ++pos_;  // line ends only break the file's lines
                return;
            default:
                break;
        }
        ++pos_;
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        starPending_ = false;
        if (c == '\t') {
            Emit('\t');
        } else if (c < 0x20) {
            // control bytes such as NUL show nothing
        } else if (c == ';' && cur_.dest == Dest::FontTable) {
            // A bare semicolon ends a table entry; an escaped one (\'3b) goes through EmitByte()
            // instead and stays part of the font name.
            CommitFont();
        } else if (c == ';' && cur_.dest == Dest::ColourTable) {
            colours_.push_back(pendingColour_);
            pendingColour_ = {};
        } else {
            EmitByte(c);
        }
    }

    void OpenGroup() {
        skipFallback_ = 0;
        starPending_ = false;
        if (stack_.size() >= kMaxDepth) {
            // Counted so that closing braces still pair up. With 1002 groups open, two are counted
            // here, and the first two closing braces only bring the count back to 0 before real
            // states are restored.
            ++overflow_;
            return;
        }
        stack_.push_back(cur_);
        started_ = true;
    }

    void CloseGroup() {
        skipFallback_ = 0;
        starPending_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) {
            return;  // a stray closing brace before any group
        }
        // Must happen before cur_ is restored, while the destination is still known. It catches an
        // entry whose name lacks its semicolon; after a semicolon nothing is pending and the call
        // does nothing.
        if (cur_.dest == Dest::FontTable) {
            CommitFont();
        }
        // Saves a last colour without a semicolon, but only on leaving the table itself: a group
        // nested inside the table has the same destination on the stack and leaves the entry open.
        if (cur_.dest == Dest::ColourTable && stack_.back().dest != Dest::ColourTable &&
            pendingColour_.set) {
            colours_.push_back(pendingColour_);
            pendingColour_ = {};
        }
        // The cached run format is dropped along with the old state, otherwise text after the
        // brace would keep the bold or font of the group just closed.
        cur_ = stack_.back();
        stack_.pop_back();
        formatValid_ = false;
        // The document is the first group: what follows its closing brace is
        // not part of it.
        if (stack_.empty() && started_) {
            ended_ = true;
        }
    }

    void Control() {
        if (pos_ >= in_.size()) {
            return;
        }
        unsigned char c = in_[pos_];
        // A control symbol is a single non-letter after the backslash and, unlike a word, takes no
        // delimiting space.
        if (!IsLetter(c)) {
            ++pos_;
            Symbol(c);
            return;
        }
        std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) {
            ++pos_;
        }
        std::string_view word = in_.substr(start, pos_ - start);
        bool hasParam = false;
        bool negative = false;
        std::int64_t value = 0;
        // A minus belongs to the word only if a digit follows; otherwise it is left in the input
        // and read as text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParam = true;
            // Stops adding digits once the value exceeds the 32-bit range, so the 64-bit sum
            // cannot overflow however long the number is. \fs99999999999 stops at 9999999999 and
            // is clamped to 2147483647; the remaining digits are still consumed.
            if (value <= std::numeric_limits<std::int32_t>::max()) {
                value = value * 10 + (in_[pos_] - '0');
            }
            ++pos_;
        }
        if (negative) {
            value = -value;
        }
        int param = int(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
        // One space ends the word and is not text; a second one is. "\b  x" shows " x" in bold.
        if (pos_ < in_.size() && in_[pos_] == ' ') {
            ++pos_;
        }
        // Comes before the fallback and skip tests because the bytes must be jumped over in every
        // case: a brace among them would upset the group count. The length is limited to what is
        // left of the input, and the whole block counts as one fallback character.
        if (word == "bin") {
            // Binary data: its bytes are not tokens, whatever they hold.
            std::size_t n = hasParam && param > 0 ? std::size_t(param) : 0;
            pos_ += std::min(n, in_.size() - pos_);
            if (skipFallback_ > 0) {
                --skipFallback_;
            }
            return;
        }
        // A control word inside the fallback counts as one character and has no effect.
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        bool star = starPending_;
        starPending_ = false;
        // Inside a skipped group words do nothing, so a nested \fonttbl or \fldrslt cannot bring
        // its content back. Only the closing brace ends the skipping.
        if (cur_.dest == Dest::Skip) {
            return;
        }
        Word(word, hasParam, param, star);
    }

    void Symbol(unsigned char c) {
        if (c == '\'') {
            int byte = 0;
            int digits = 0;
            // Takes at most two hex digits: \'e9 gives 14 * 16 + 9 = 233. With no digit at all
            // nothing is shown, yet the escape still counts as a fallback character.
            while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                byte = byte * 16 + HexValue(in_[pos_]);
                ++pos_;
                ++digits;
            }
            if (skipFallback_ > 0) {
                --skipFallback_;
                return;
            }
            starPending_ = false;
            // An escaped control byte (a line end, a NUL) is no text either.
            if (digits > 0 && (byte >= 0x20 || byte == '\t')) {
                EmitByte(static_cast<unsigned char>(byte));
            }
            return;
        }
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        // Remembered until the next word, which Word() then receives as starred. Text, another
        // symbol or a brace in between cancels it.
        if (c == '*') {
            starPending_ = true;
            return;
        }
        starPending_ = false;
        switch (c) {
            case '\\':
            case '{':
            case '}':
                EmitByte(c);
                break;
            case '~':
                Emit(0x00A0);
                break;
            case '-':
                Emit(0x00AD);
                break;
            case '_':
                Emit(0x2011);
                break;
            case '\t':
                Emit('\t');
                break;
            // A backslash at the end of a line is the same as \par.
            case '\r':
            case '\n':
                EndParagraph();
                break;
            default:
                break;  // \| \: and unknown symbols show nothing
        }
    }

    void Word(std::string_view w, bool hasParam, int param, bool star) {
        // Toggles follow one rule: \b and \b1 turn bold on, \b0 turns it off.
        const bool on = !hasParam || param != 0;
        // Destinations first: they decide where the rest of the group goes.
        if (w == "fonttbl") {
            cur_.dest = Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            cur_.dest = Dest::ColourTable;
            pendingColour_ = {};
            return;
        }
        if (OneOf(w, kSkipped)) {
            cur_.dest = Dest::Skip;
            return;
        }
        // Of the groups marked "skip if unknown", the shown result of a field
        // and a character style hold visible text.
        if (star && w != "fldrslt" && w != "cs") {
            cur_.dest = Dest::Skip;
            return;
        }
        if (cur_.dest == Dest::FontTable) {
            FontWord(w, hasParam, param);
            return;
        }
        if (cur_.dest == Dest::ColourTable) {
            int v = std::clamp(param, 0, 255);
            if (w == "red") {
                pendingColour_.r = v;
                pendingColour_.set = true;
            } else if (w == "green") {
                pendingColour_.g = v;
                pendingColour_.set = true;
            } else if (w == "blue") {
                pendingColour_.b = v;
                pendingColour_.set = true;
            }
            return;
        }
        // From here on the destination is visible text. Any word may change the look, so the
        // cached format is recomputed at the next character; Put() compares formats, so words
        // without effect do not split a run.
        formatValid_ = false;
        // Header
        if (w == "rtf") {
            if (!header_) {
                header_ = true;
                if (cur_.halfPoints == 0) {
                    cur_.halfPoints = kDefaultHalfPoints;
                }
            }
        } else if (w == "ansi") {
            codePage_ = kDefaultCodePage;
        } else if (w == "mac") {
            codePage_ = 10000;
        } else if (w == "pc") {
            codePage_ = 437;
        } else if (w == "pca") {
            codePage_ = 850;
        } else if (w == "ansicpg") {
            codePage_ = hasParam ? param : kDefaultCodePage;
        } else if (w == "deff") {
            // The default also becomes the current font if none was chosen yet. \plain later goes
            // back to defaultFont_.
            defaultFont_ = param;
            if (cur_.font < 0) {
                cur_.font = param;
            }
        } else if (w == "uc") {
            cur_.uc = std::clamp(param, 0, 1 << 20);
        } else if (w == "u") {
            UnicodeChar(param);
            skipFallback_ = cur_.uc;
        }
        // Character format
        else if (w == "plain") {
            cur_.bold = cur_.italic = cur_.underline = cur_.strike = cur_.hidden = false;
            cur_.halfPoints = header_ ? kDefaultHalfPoints : 0;
            cur_.font = header_ ? defaultFont_ : -1;
            cur_.colour = -1;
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
            // \fs without a positive number goes back to the default size, or to "not given" when
            // there was no \rtf.
            cur_.halfPoints =
                param > 0 ? std::min(param, kMaxHalfPoints) : (header_ ? kDefaultHalfPoints : 0);
        } else if (w == "f") {
            cur_.font = param;
        } else if (w == "cf") {
            cur_.colour = param;
        }
        // Paragraph format
        else if (w == "pard") {
            cur_.para = ParaFormat{};
        } else if (w == "ql") {
            cur_.para.align = Align::Left;
        } else if (w == "qc") {
            cur_.para.align = Align::Centre;
        } else if (w == "qr") {
            cur_.para.align = Align::Right;
        } else if (w == "qj" || w == "qd") {
            cur_.para.align = Align::Justify;
        } else if (w == "li" || w == "lin") {
            cur_.para.left = ClampTwips(param);
        } else if (w == "ri" || w == "rin") {
            cur_.para.right = ClampTwips(param);
        } else if (w == "fi") {
            cur_.para.first = ClampTwips(param);
        } else if (w == "sb") {
            cur_.para.before = ClampTwips(param);
        } else if (w == "sa") {
            cur_.para.after = ClampTwips(param);
        } else if (w == "intbl") {
            cur_.para.inTable = true;
        } else if (w == "itap") {
            // A nesting level; some writers put \itap0 beside \intbl, so only
            // \pard takes a paragraph out of its table.
            if (param > 0) {
                cur_.para.inTable = true;
            }
        }
        // Breaks and tables
        else if (w == "par") {
            EndParagraph();
        } else if (w == "sect") {
            // A section break ends a paragraph that has text but does not add an empty one after a
            // \par.
            if (!para_.runs.empty()) {
                EndParagraph();
            }
        } else if (w == "trowd") {
            // Begins a new row definition. The \cellx positions stay until the next \trowd, so a
            // row that brings no definition of its own uses the previous one.
            cellx_.clear();
        } else if (w == "cellx") {
            cellx_.push_back(ClampTwips(param));
        } else if (w == "cell") {
            // Cells already gathered count as well as \intbl, because a writer may leave the
            // paragraph flag out for later cells of a row.
            if (cur_.para.inTable || !rowCells_.empty() || !cell_.paragraphs.empty()) {
                EndCell();
            } else {
                Emit('\t');  // a cell mark outside any table only parts its text
            }
        } else if (w == "row") {
            EndRow();
        } else if (w == "nestcell") {
            // Inner tables are flattened into the text of the outer cell: a tab after each inner
            // cell and a line separator after each inner row.
            Emit('\t');
        } else if (w == "nestrow") {
            Emit(kLineSeparator);
        }
        // Named characters
        else if (w == "tab") {
            Emit('\t');
        } else if (w == "line") {
            Emit(kLineSeparator);
        } else if (w == "bullet") {
            Emit(0x2022);
        } else if (w == "endash") {
            Emit(0x2013);
        } else if (w == "emdash") {
            Emit(0x2014);
        } else if (w == "lquote") {
            Emit(0x2018);
        } else if (w == "rquote") {
            Emit(0x2019);
        } else if (w == "ldblquote") {
            Emit(0x201C);
        } else if (w == "rdblquote") {
            Emit(0x201D);
        } else if (w == "emspace") {
            Emit(0x2003);
        } else if (w == "enspace") {
            Emit(0x2002);
        } else if (w == "qmspace") {
            Emit(0x2005);
        }
    }

    // Handles words inside the font table. They alter only the pending entry, never the format of
    // the text.
    void FontWord(std::string_view w, bool hasParam, int param) {
        if (w == "f") {
            // A new \f after a name means that the previous entry had no semicolon, so it is
            // stored before the pending font is cleared.
            if (!pendingFont_.name.empty()) {
                CommitFont();
            }
            pendingIndex_ = param;
            pendingFont_ = {};
        } else if (w == "fcharset") {
            pendingFont_.symbol = hasParam && param == 2;
            pendingFont_.codePage = CodePageOfCharset(param);
        } else if (w == "cpg" && hasParam) {
            pendingFont_.codePage = param;
        } else if (w == "u") {
            UnicodeChar(param);
            skipFallback_ = cur_.uc;
        }
    }

    // Stores the pending entry under its number, replacing an earlier one with the same number.
    // Clearing pendingIndex_ makes a second call harmless, as happens for "{\f0 Arial;}" where
    // both the semicolon and the brace lead here.
    void CommitFont() {
        if (pendingIndex_ == kNoFont) {
            return;
        }
        Font f = std::move(pendingFont_);
        while (!f.name.empty() && f.name.back() == ' ') {
            f.name.pop_back();
        }
        f.wingdings = f.symbol && ContainsNoCase(f.name, "wingdings");
        fonts_[pendingIndex_] = std::move(f);
        pendingFont_ = {};
        pendingIndex_ = kNoFont;
        // The current font number may now refer to a different name.
        formatValid_ = false;
    }

    const Font* CurrentFont() const {
        auto it = fonts_.find(cur_.font);
        return it == fonts_.end() ? nullptr : &it->second;
    }

    // Numbers above 32767 are usually written as negative 16-bit values: -4064 becomes 61472,
    // U+F020. Values still negative after adding 65536, or beyond U+10FFFF, become the replacement
    // character.
    void UnicodeChar(int n) {
        char32_t cp = char32_t(n < 0 ? n + 65536 : n);
        if (n < -65536 || cp > 0x10FFFF) {
            cp = kReplacement;
        }
        // A symbol font's characters are written in the private-use block at
        // U+F000, byte for byte.
        const Font* f = CurrentFont();
        if (f && f->symbol && cp >= 0xF020 && cp <= 0xF0FF) {
            cp = SymbolChar(static_cast<unsigned char>(cp - 0xF000), f->wingdings);
            // No Unicode counterpart for this symbol, so nothing is shown.
            if (cp == 0) {
                return;
            }
        }
        Emit(cp);
    }

    // A byte of text in the code page of the current font.
    void EmitByte(unsigned char byte) {
        int codePage = codePage_;
        // A font's name is decoded with the charset given in its own entry, because the current
        // font describes the body text and not the table.
        if (cur_.dest == Dest::FontTable) {
            if (pendingFont_.codePage != 0) {
                codePage = pendingFont_.codePage;
            }
        } else if (const Font* f = CurrentFont()) {
            if (f->symbol) {
                if (char32_t cp = SymbolChar(byte, f->wingdings)) {
                    Emit(cp);
                }
                return;
            }
            if (f->codePage != 0) {
                codePage = f->codePage;
            }
        }
        // The lower half is taken as ASCII in every code page; the table from UpperHalf() starts
        // at byte 0x80, hence the offset below.
        if (byte < 0x80) {
            Emit(byte);
            return;
        }
        const char16_t* upper = UpperHalf(codePage);
        // An unknown code page is read as 1252 so that the text is still shown. A zero in the
        // table marks a byte with no character, which is dropped.
        if (!upper) {
            upper = UpperHalf(kDefaultCodePage);
        }
        if (char32_t cp = upper[byte - 0x80]) {
            Emit(cp);
        }
    }

    void Emit(char32_t cp) {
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

    void FlushHighSurrogate() {
        // Clears the field through Put() rather than Emit(), so it cannot call itself again.
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            Put(kReplacement);
        }
    }

    // The one place where destination and hidden text are checked, so callers may emit without
    // asking. A name character outside a font entry is dropped.
    void Put(char32_t cp) {
        if (cur_.dest == Dest::FontTable) {
            if (pendingIndex_ != kNoFont) {
                AppendUtf8(pendingFont_.name, cp);
            }
            return;
        }
        if (cur_.dest != Dest::Text || cur_.hidden) {
            return;
        }
        if (!formatValid_) {
            format_ = CurrentFormat();
            formatValid_ = true;
        }
        // Text continues the last run while the format is equal, even after format words: "a{\i}b"
        // gives one run, "ab".
        if (para_.runs.empty() || !(para_.runs.back().format == format_)) {
            para_.runs.push_back(Run{{}, format_});
        }
        AppendUtf8(para_.runs.back().text, cp);
    }

    CharFormat CurrentFormat() const {
        CharFormat f;
        f.bold = cur_.bold;
        f.italic = cur_.italic;
        f.underline = cur_.underline;
        f.strike = cur_.strike;
        f.halfPoints = cur_.halfPoints;
        // Symbol fonts are shown through the Unicode characters they stand
        // for, which the view's own font (or its fallbacks) can draw.
        if (const Font* font = CurrentFont(); font && !font->symbol) {
            f.font = font->name;
        }
        // An index past the table, a negative one or an entry without components leaves the text
        // without a colour of its own.
        if (cur_.colour >= 0 && std::size_t(cur_.colour) < colours_.size() &&
            colours_[cur_.colour].set) {
            const Colour& c = colours_[cur_.colour];
            f.hasColour = true;
            f.r = static_cast<unsigned char>(c.r);
            f.g = static_cast<unsigned char>(c.g);
            f.b = static_cast<unsigned char>(c.b);
        }
        return f;
    }

    // Takes the collected runs and leaves an empty paragraph behind. The layout is read now, at
    // the end of the paragraph, so the last \qc or \li before \par decides. markFormat records the
    // format at that point, which gives even a paragraph without runs a font and size.
    Paragraph TakeParagraph() {
        FlushHighSurrogate();
        Paragraph p = std::move(para_);
        para_ = Paragraph{};
        const ParaFormat& pf = cur_.para;
        p.align = pf.align;
        p.leftTwips = pf.left;
        p.rightTwips = pf.right;
        p.firstTwips = pf.first;
        p.beforeTwips = pf.before;
        p.afterTwips = pf.after;
        p.markFormat = CurrentFormat();
        return p;
    }

    bool InRow() const {
        return cur_.para.inTable || !rowCells_.empty() || !cell_.paragraphs.empty();
    }

    void EndParagraph() {
        if (cur_.dest != Dest::Text) {
            return;
        }
        // Within a table a paragraph belongs to the open cell, and the row is not finished yet.
        if (cur_.para.inTable) {
            cell_.paragraphs.push_back(TakeParagraph());
            return;
        }
        // A row left without \row goes into the document before this paragraph, which keeps the
        // order. Only then does row numbering restart, so that the flushed row still counts with
        // its own table.
        FlushRow();
        nextRow_ = 0;
        doc_.paragraphs.push_back(TakeParagraph());
    }

    void EndCell() {
        if (cur_.dest != Dest::Text) {
            return;
        }
        // An empty cell still receives one paragraph, which carries its format. If \par has just
        // closed the cell's text, no further empty paragraph is added.
        if (!para_.runs.empty() || cell_.paragraphs.empty()) {
            cell_.paragraphs.push_back(TakeParagraph());
        }
        rowCells_.push_back(std::move(cell_));
        cell_ = Cell{};
    }

    void EndRow() {
        if (cur_.dest != Dest::Text) {
            return;
        }
        // Closes a last cell that had text but no \cell; an empty remainder adds no cell.
        if (!para_.runs.empty() || !cell_.paragraphs.empty()) {
            EndCell();
        }
        FlushRow();
    }

    // Closes the row being read, if any, as one table row of the document.
    void FlushRow() {
        if (!cell_.paragraphs.empty()) {
            rowCells_.push_back(std::move(cell_));
            cell_ = Cell{};
        }
        if (rowCells_.empty()) {
            return;
        }
        Paragraph row;
        // Numbers consecutive rows: three rows get 0, 1 and 2, and the first ordinary paragraph
        // afterwards makes the next table start at 0 again.
        row.tableRow = nextRow_++;
        // Pairs cells with \cellx positions in order. Surplus cells keep their default right edge
        // and surplus positions are ignored.
        for (std::size_t i = 0; i < rowCells_.size() && i < cellx_.size(); ++i) {
            rowCells_[i].rightTwips = cellx_[i];
        }
        row.cells = std::move(rowCells_);
        rowCells_.clear();
        doc_.paragraphs.push_back(std::move(row));
    }

    // Delivers what is left when the input ends, even inside open groups. The surrogate half is
    // flushed before the destination becomes Text, so a half from a skipped group or a font name
    // does not turn up in the document.
    void Finish() {
        FlushHighSurrogate();
        cur_.dest = Dest::Text;
        if (InRow()) {
            if (!para_.runs.empty()) {
                cell_.paragraphs.push_back(TakeParagraph());
            }
            FlushRow();
        } else if (!para_.runs.empty()) {
            doc_.paragraphs.push_back(TakeParagraph());
        }
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // Marks that no font entry is open; characters in the font table are then ignored.
    static constexpr int kNoFont = std::numeric_limits<int>::min();

    std::string_view in_;
    std::size_t pos_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool header_ = false;

    State cur_;
    std::vector<State> stack_;
    std::size_t overflow_ = 0;
    bool starPending_ = false;
    int skipFallback_ = 0;
    char32_t highSurrogate_ = 0;

    int codePage_ = kDefaultCodePage;
    int defaultFont_ = -1;
    std::map<int, Font> fonts_;
    Font pendingFont_;
    int pendingIndex_ = kNoFont;
    // Indexed by the number after \cf, so entries without a colour must be stored too or later
    // ones would shift.
    std::vector<Colour> colours_;
    Colour pendingColour_;

    // Cache of CurrentFormat() for Put(), usable only while formatValid_ is true. Code that
    // changes the state, a font or a colour in use must clear that flag.
    CharFormat format_;
    bool formatValid_ = false;

    Document doc_;
    // Content moves upwards from para_ to cell_, then rowCells_, then doc_; outside a table it
    // goes straight from para_ to doc_.
    Paragraph para_;
    Cell cell_;
    std::vector<Cell> rowCells_;
    std::vector<int> cellx_;
    int nextRow_ = 0;
};

}  // namespace

Document Parse(std::string_view bytes) { return Reader(bytes).Read(); }

// For a table row, cells are separated by tabs and the paragraphs of a cell by spaces: a cell with
// "a" and "b" next to one with "c" gives "a b", a tab and "c". The recursion handles the
// paragraphs within cells.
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

// Every paragraph, the last one included, ends with a newline, and a table row takes one line.
std::string PlainText(const Document& d) {
    std::string out;
    for (const Paragraph& p : d.paragraphs) {
        out += PlainText(p);
        out += '\n';
    }
    return out;
}

// Decodes the character at i and moves i past it; i must be less than s.size(). It moves by at
// least one byte, so a loop over damaged text ends. C3 A9 gives (3 << 6) | 0x29 = U+00E9 and moves
// by two.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, is returned as its
    // own byte value and the next call resumes one byte later.
    if ((b >= 0x80 && extra == 0) || i + extra >= s.size()) {
        ++i;
        return b;
    }
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        // Not a continuation byte: only the lead byte is consumed, so the byte that broke the
        // sequence is decoded afresh.
        if ((n & 0xC0) != 0x80) {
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
        // Left bare, these three would be read as a control word or a group.
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            out += "\\u" +
                   std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(c))) + "?";
        } else {
            // Beyond U+FFFF the character is split into two surrogates, each with its own
            // fallback. U+1F600 leaves 0xF600, giving D83D and DE00, written as -10179 and -8704;
            // Emit() joins them again.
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
