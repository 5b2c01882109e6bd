/*
 * Pulls tokens one at a time and builds a Document from them, with cur_ as the state of the
 * innermost group: an opening brace saves a copy on stack_, and the matching closing brace brings
 * it back. A control word goes first to the destination code, then to character, paragraph and
 * header words, until one takes it. Characters pass through Emit, which joins surrogates, to Put,
 * which files them by cur_.dest. Fonts, colours and list levels are stored as their entries end,
 * and text looks them up when it is put, so the tables have to come before the text that uses
 * them.
 */
#include "shell/richtext/reader.h"

#include <algorithm>

#include "shell/richtext/codepages.h"

namespace rtf {
namespace {

// Deeper groups than this are read as if they were one group: no file of
// ours or of a word processor nests so deep, and the saved states stay small.
constexpr std::size_t kMaxDepth = 1000;
// Largest \fs value kept, 1638 points; \fs5000 is cut down to it.
constexpr int kMaxHalfPoints = 3276;
// 12 points: the size \rtf gives when none is set yet, and the one \plain and a bare \fs go back
// to after it.
constexpr int kDefaultHalfPoints = 24;
// Also the table used when UpperHalf has none for the code page asked for.
constexpr int kDefaultCodePage = 1252;
// Longer level texts and shape properties than these are damage.
constexpr std::size_t kMaxLevelText = 256;
// Counted in UTF-8 bytes and tested before a character is added, so the last one may run up to
// three bytes past it.
constexpr std::size_t kMaxShapeText = 64;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLineSeparator = 0x2028;
// A level text keeps its bytes apart from its characters until the level's
// font is known: an escaped byte (\'xx), or a byte written as it stands.
constexpr char32_t kEscapedByte = 0x200000;
constexpr char32_t kPlainByte = 0x300000;

// Turns the number of \fcharset into a code page, 204 into 1251 for example. The symbol charset 2
// has no case here, because FontWord flags it separately.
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

// Languages that write their decimals with a comma (primary language ids).
bool DecimalComma(int lang) {
    // The low ten bits hold the primary language, so regional variants count alike: 0x0407 and
    // 0x0807 both give 0x07 and a comma.
    switch (lang & 0x3FF) {
        case 0x05:  // Czech
        case 0x06:  // Danish
        case 0x07:  // German
        case 0x0A:  // Spanish
        case 0x0B:  // Finnish
        case 0x0C:  // French
        case 0x0E:  // Hungarian
        case 0x10:  // Italian
        case 0x13:  // Dutch
        case 0x14:  // Norwegian
        case 0x15:  // Polish
        case 0x16:  // Portuguese
        case 0x19:  // Russian
        case 0x1D:  // Swedish
        case 0x1F:  // Turkish
            return true;
        default:
            return false;
    }
}

// Tries the needle at each offset of the hay, comparing byte by byte. An empty needle is found in
// any hay.
bool ContainsNoCase(std::string_view hay, std::string_view needle) {
    // Folds A to Z alone, without the locale, so the bytes of UTF-8 sequences compare unchanged.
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

// Groups whose content is never shown: document data, the page furniture,
// field codes, the word processor's own tables and the picture a writer adds
// for readers that do not know the one beside it.
constexpr std::string_view kSkipped[] = {
    "aftncn",       "aftnsep",
    "aftnsepc",     "annotation",
    "atnauthor",    "atndate",
    "atnid",        "atrfend",
    "atrfstart",    "author",
    "bkmkend",      "bkmkstart",
    "category",     "colorschememapping",
    "comment",      "company",
    "creatim",      "datastore",
    "doccomm",      "docvar",
    "fchars",       "filetbl",
    "fldinst",      "footer",
    "footerf",      "footerl",
    "footerr",      "footnote",
    "ftncn",        "ftnsep",
    "ftnsepc",      "generator",
    "header",       "headerf",
    "headerl",      "headerr",
    "hlinkbase",    "info",
    "keywords",     "latentstyles",
    "lchars",       "listpicture",
    "manager",      "mmathPr",
    "nonesttables", "nonshppict",
    "objclass",     "objdata",
    "operator",     "passwordhash",
    "pgdsctbl",     "pn",
    "pnseclvl",     "printim",
    "private",      "revtbl",
    "revtim",       "rsidtbl",
    "shpinst",      "shprslt",
    "stylesheet",   "subject",
    "tc",           "tcn",
    "template",     "themedata",
    "title",        "txe",
    "userprops",    "wgrffmtfilter",
    "xe",           "xmlnstbl",
};

// The character format has a single underline flag, so these styles all end up as the same
// underline.
constexpr std::string_view kUnderlines[] = {
    "ul",         "uld",       "uldash",     "uldashd", "uldashdd", "uldb",
    "ulhwave",    "ulldash",   "ulth",       "ulthd",   "ulthdash", "ulthdashd",
    "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
};

template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
    // Whole words are compared, with their case, so a longer word that merely begins like a listed
    // one doesn't match.
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

}  // namespace

// The leading byte tells the length, and the bytes after it carry six bits each: U+20AC becomes E2
// 82 AC. Surrogates are not checked for here; Emit has joined or replaced them before text gets
// this far.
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

// Runs until the outermost group closes or the tokens run out. Finish is called either way, so a
// file cut off in the middle still gives up its last paragraph and row.
Document Reader::Read() {
    while (!ended_) {
        const Token t = tokens_.Next();
        if (t.kind == Token::Kind::End) {
            break;
        }
        switch (t.kind) {
            case Token::Kind::Open:
                OpenGroup();
                break;
            case Token::Kind::Close:
                CloseGroup();
                break;
            case Token::Kind::Binary:
                // Binary data counts as one character of a \u fallback.
                if (skipFallback_ > 0) {
                    --skipFallback_;
                } else if (cur_.dest == Dest::Picture) {
                    picture_.Binary(t.data);
                }
                break;
            case Token::Kind::Word:
                if (skipFallback_ > 0) {
                    // A control word together with its parameter counts as one fallback character
                    // and is not carried out.
                    --skipFallback_;
                } else {
                    // Taken and cleared before the word is handled, so that the star marks just
                    // the word that follows it.
                    const bool star = starPending_;
                    starPending_ = false;
                    // Words in a skipped group must not change the state or open another
                    // destination. The group's closing brace restores the outer destination and
                    // ends the skipping.
                    if (cur_.dest != Dest::Skip) {
                        Word(t.word, t.hasParam, t.param, star);
                    }
                }
                break;
            case Token::Kind::Symbol:
                Symbol(t.byte);
                break;
            case Token::Kind::Hex:
                Hex(t);
                break;
            case Token::Kind::Text:
                Text(t.byte);
                break;
            case Token::Kind::End:
                break;
        }
    }
    Finish();
    return std::move(doc_);
}

void Reader::OpenGroup() {
    skipFallback_ = 0;
    starPending_ = false;
    // Past the limit no state is saved, so changes made in such a group last until the deepest
    // saved group closes. The count makes sure their closing braces don't pop states that belong
    // to outer groups.
    if (stack_.size() >= kMaxDepth) {
        ++overflow_;
        return;
    }
    // cur_ itself stays as it is, so the inner group starts with the format and destination of the
    // outer one.
    stack_.push_back(cur_);
    started_ = true;
}

void Reader::CloseGroup() {
    skipFallback_ = 0;
    starPending_ = false;
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (stack_.empty()) {
        return;  // a stray closing brace before any group
    }
    // Where the two differ, the group that opened the destination is ending; where they are equal,
    // it is just a group nested inside it.
    const Dest closing = cur_.dest;
    const Dest outer = stack_.back().dest;
    if (closing == Dest::FontTable) {
        // No look at the outer destination is needed: fonts may stand in groups of their own, and
        // with no entry pending CommitFont does nothing. A skipped group within an entry closes as
        // Skip and so leaves the entry open.
        CommitFont();
    }
    if (closing == Dest::ColourTable && outer != Dest::ColourTable && pendingColour_.set) {
        // Saves a last colour that lacks its semicolon. The test of set keeps a properly ended
        // table from gaining an empty entry.
        colours_.push_back(pendingColour_);
        pendingColour_ = {};
    }
    if (closing == Dest::ListLevel && outer != Dest::ListLevel) {
        // The text group inside a level closes as LevelText, so this waits for the level's own
        // brace, when its font and number format are known too.
        FinishLevel();
    }
    if (closing == Dest::ShapeValue && outer != Dest::ShapeValue) {
        FinishShapeProperty();
    }
    cur_ = stack_.back();
    stack_.pop_back();
    // The cached format was built from the inner state and would otherwise carry over to the text
    // after the brace.
    formatValid_ = false;
    // A picture is placed where its group ends, in the format around it.
    if (closing == Dest::Picture && outer != Dest::Picture) {
        FinishPicture();
    }
    // The document is the first group: what follows its closing brace is
    // not part of it.
    if (stack_.empty() && started_) {
        ended_ = true;
    }
}

void Reader::Text(unsigned char c) {
    if (skipFallback_ > 0) {
        // Each byte of plain text counts as one fallback character, whatever the destination.
        --skipFallback_;
        return;
    }
    starPending_ = false;
    switch (cur_.dest) {
        case Dest::Picture:
            // Picture data is written as hex digits, so they go to the picture reader undecoded.
            picture_.HexText(c);
            return;
        case Dest::LevelText:
            if (levelText_.size() < kMaxLevelText) {
                levelText_ += kPlainByte + c;
            }
            return;
        default:
            break;
    }
    if (c == '\t') {
        Emit('\t');
    } else if (c < 0x20) {
        // control bytes such as NUL show nothing
    } else if (c == ';' && cur_.dest == Dest::FontTable) {
        // After this no font is pending, and Put drops any characters before the next \f.
        CommitFont();
    } else if (c == ';' && cur_.dest == Dest::ColourTable) {
        // An entry without components is stored too, because \cf counts positions: in
        // {\colortbl;\red255;} entry 0 is unset and entry 1 is red.
        colours_.push_back(pendingColour_);
        pendingColour_ = {};
    } else {
        EmitByte(c);
    }
}

void Reader::Hex(const Token& t) {
    if (skipFallback_ > 0) {
        --skipFallback_;
        return;
    }
    starPending_ = false;
    if (cur_.dest == Dest::LevelText) {
        // Control values are kept here, unlike in text, since the length byte and the level
        // placeholders are such values.
        if (t.hexDigits > 0 && levelText_.size() < kMaxLevelText) {
            levelText_ += kEscapedByte + t.byte;
        }
        return;
    }
    // An escaped control byte (a line end, a NUL) is no text either.
    if (t.hexDigits > 0 && (t.byte >= 0x20 || t.byte == '\t')) {
        EmitByte(t.byte);
    }
}

void Reader::Symbol(unsigned char c) {
    if (skipFallback_ > 0) {
        --skipFallback_;
        return;
    }
    if (c == '*') {
        starPending_ = true;
        return;
    }
    starPending_ = false;
    switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes are bytes of text, so they go through the current
            // font; in a symbol font they show a symbol.
            EmitByte(c);
            break;
        case '~':
            // This and the next two are fixed characters whatever the font, so they bypass the
            // code page: no-break space, soft hyphen and non-breaking hyphen.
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
        case '\r':
        case '\n':
            // A backslash before a line end means the same as \par.
            EndParagraph();
            break;
        default:
            break;  // \| \: and unknown symbols show nothing
    }
}

// Words that open a destination: true when w was one of them.
bool Reader::DestinationWord(std::string_view w, bool hasParam, int param, bool star) {
    // This has to come before the switch, which claims every remaining word in these two tables.
    if ((cur_.dest == Dest::FontTable || cur_.dest == Dest::ColourTable) &&
        (star || OneOf(w, kSkipped))) {
        cur_.dest = Dest::Skip;  // a font's alternative names and classification
        return true;
    }
    switch (cur_.dest) {
        case Dest::FontTable:
            FontWord(w, hasParam, param);
            return true;
        case Dest::ColourTable: {
            // ColourAt later narrows the components to a byte, where 256 would turn into 0 without
            // this clamp.
            const int v = std::clamp(param, 0, 255);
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
            return true;
        }
        case Dest::ListTable:
        case Dest::ListLevel:
        case Dest::LevelText:
        case Dest::OverrideTable:
            if (w == "u" || w == "uc") {
                return false;  // a level text may hold Unicode characters
            }
            if (star && cur_.dest != Dest::LevelText) {
                cur_.dest = Dest::Skip;
            } else {
                // A starred word in a level text comes here as well; ListWord ignores it, and the
                // rest of the text is still read.
                ListWord(w, hasParam, param);
            }
            return true;
        case Dest::Picture:
            if (star) {
                cur_.dest = Dest::Skip;  // the picture's own properties and ids
            } else {
                picture_.Word(w, hasParam, param);
            }
            return true;
        case Dest::Background:
        case Dest::ShapeName:
        case Dest::ShapeValue:
            if (w == "u" || w == "uc") {
                return false;
            }
            // \shpinst usually carries a star, yet the fill colour lies inside it, so it is let
            // through here although kSkipped lists it for body text.
            if (star && w != "shpinst") {
                cur_.dest = Dest::Skip;
            } else {
                BackgroundWord(w);
            }
            return true;
        case Dest::Text:
        case Dest::Skip:
            break;
    }
    // Only body text gets this far, because Read passes on no words while a group is skipped.
    if (w == "fonttbl") {
        cur_.dest = Dest::FontTable;
    } else if (w == "colortbl") {
        cur_.dest = Dest::ColourTable;
        pendingColour_ = {};
    } else if (w == "listtable") {
        cur_.dest = Dest::ListTable;
    } else if (w == "listoverridetable") {
        cur_.dest = Dest::OverrideTable;
    } else if (w == "pict") {
        cur_.dest = Dest::Picture;
        // Starts afresh, so nothing from an earlier picture mixes with this one.
        picture_ = PictureReader{};
    } else if (w == "background") {
        cur_.dest = Dest::Background;
    } else if (w == "shppict") {
        // The picture a current writer gives; its twin for older readers
        // stands beside it in a \nonshppict group, which is skipped.
    } else if (OneOf(w, kSkipped)) {
        cur_.dest = Dest::Skip;
    } else if (star && w != "fldrslt" && w != "cs") {
        // Of the groups marked "skip if unknown", the shown result of a field
        // and a character style hold visible text.
        cur_.dest = Dest::Skip;
    } else {
        return false;
    }
    return true;
}

void Reader::Word(std::string_view w, bool hasParam, int param, bool star) {
    // Destinations first: they decide where the rest of the group goes.
    if (DestinationWord(w, hasParam, param, star)) {
        return;
    }
    // The words below may change the state the cached format was made from. Put rebuilds it at the
    // next character, so dropping it too often costs only time.
    formatValid_ = false;
    if (CharacterWord(w, hasParam, param) || ParagraphWord(w, param)) {
        return;
    }
    // Header
    if (w == "rtf") {
        if (!header_) {
            // From here on \plain and \fs fall back to the 12-point default instead of leaving the
            // size unset. A size given before \rtf is kept.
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
        // An unsupported number is stored all the same; DecodeByte falls back to 1252 when it
        // finds no table for it.
        codePage_ = hasParam ? param : kDefaultCodePage;
    } else if (w == "deff") {
        defaultFont_ = param;
        // The number can precede the font table, since fonts are looked up when text is put. A
        // font already chosen is not replaced.
        if (cur_.font < 0) {
            cur_.font = param;
        }
    } else if (w == "deftab") {
        if (param > 0) {
            doc_.defaultTabTwips = std::min(param, kMaxTwips);
        }
    } else if (w == "deflang") {
        // \deflang1031 is 0x0407, German, and gives a comma.
        doc_.decimalPoint = DecimalComma(param) ? U',' : U'.';
    } else if (w == "viewbk") {
        // Just noted here; Finish decides on the page colour, so \viewbk may come before or after
        // the background.
        showBackground_ = param;
    } else if (w == "uc") {
        cur_.uc = std::clamp(param, 0, 1 << 20);
    } else if (w == "u") {
        UnicodeChar(param);
        skipFallback_ = cur_.uc;
    }
    // Named characters
    else if (w == "tab") {
        Emit('\t');
    } else if (w == "line") {
        // A line break inside the paragraph, which stays open with its format and label.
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

bool Reader::CharacterWord(std::string_view w, bool hasParam, int param) {
    // A switch is on without a parameter or with any but zero: \b and \b1 turn bold on, \b0 turns
    // it off.
    const bool on = !hasParam || param != 0;
    if (w == "plain") {
        cur_.bold = cur_.italic = cur_.underline = cur_.strike = cur_.hidden = false;
        cur_.vertical = VerticalAlign::Normal;
        // Before \rtf has been seen, size 0 and font -1 stand for "not stated" instead of the
        // defaults.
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
        cur_.font = param;
    } else if (w == "cf") {
        cur_.colour = param;
    } else if (w == "highlight") {
        cur_.highlight = param;
    } else if (w == "sub") {
        // Turning either switch off gives normal text, even if the other one had been set:
        // \super\sub0 is normal.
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

void Reader::FontWord(std::string_view w, bool hasParam, int param) {
    if (w == "f") {
        // A new \f ends an entry that has a name but no semicolon. Without a name, the new number
        // simply takes the place of the old one.
        if (!pendingFont_.name.empty()) {
            CommitFont();
        }
        pendingIndex_ = param;
        pendingFont_ = {};
    } else if (w == "fcharset") {
        pendingFont_.symbol = hasParam && param == 2;
        // \fcharset and \cpg write the same field, so the later of them counts.
        pendingFont_.codePage = CodePageOfCharset(param);
    } else if (w == "cpg" && hasParam) {
        pendingFont_.codePage = param;
    } else if (w == "u") {
        UnicodeChar(param);
        skipFallback_ = cur_.uc;
    }
}

void Reader::ListWord(std::string_view w, bool hasParam, int param) {
    if (cur_.dest == Dest::LevelText) {
        return;  // its template id
    }
    std::vector<List>& lists = lists_.lists;
    std::vector<ListOverride>& overrides = lists_.overrides;
    if (cur_.dest == Dest::OverrideTable) {
        if (w == "listoverride") {
            overrides.emplace_back();
            // No level yet: the first \lfolevel raises it to 0.
            overrideLevel_ = -1;
        } else if (overrides.empty()) {
            // Without an entry, overrides.back() below would have nothing to refer to.
            return;
        } else if (w == "listid") {
            overrides.back().listId = param;
        } else if (w == "ls") {
            overrides.back().number = param;
        } else if (w == "lfolevel") {
            // Level overrides carry no number of their own; their order tells the level, so the
            // second one is level 1.
            ++overrideLevel_;
        } else if (w == "levelstartat" && overrideLevel_ >= 0 && overrideLevel_ < kListLevels) {
            overrides.back().startAt[overrideLevel_] = param;
        }
        return;
    }
    if (w == "list") {
        lists.emplace_back();
    } else if (w == "listlevel") {
        cur_.dest = Dest::ListLevel;
        // Everything held for a level is reset here, so one that leaves something out inherits
        // nothing from the level before.
        pendingLevel_ = ListLevel{};
        levelText_.clear();
        levelFont_ = -1;
    } else if (w == "leveltext") {
        cur_.dest = Dest::LevelText;
        levelText_.clear();
    } else if (w == "levelnumbers" || w == "listname" || w == "liststylename") {
        // The positions of the numbers can be passed over, since FinishLevel knows the
        // placeholders by their values.
        cur_.dest = Dest::Skip;
    } else if (cur_.dest == Dest::ListLevel) {
        if (w == "levelnfc" || w == "levelnfcn") {
            pendingLevel_.format = param;
        } else if (w == "levelstartat") {
            pendingLevel_.startAt = std::clamp(param, 0, 1 << 30);
        } else if (w == "levelfollow") {
            pendingLevel_.follow = param;
        } else if (w == "levelnorestart") {
            pendingLevel_.noRestart = !hasParam || param != 0;
        } else if (w == "levellegal") {
            pendingLevel_.legal = !hasParam || param != 0;
        } else if (w == "f") {
            // The font may be given after the text, which is why the text's bytes stay undecoded
            // until FinishLevel.
            levelFont_ = param;
        }
    } else if (w == "listid" && !lists.empty()) {
        // Applies to the list opened last, so it may follow that list's levels.
        lists.back().id = param;
    }
}

// The label of a level: its first byte tells how many characters follow,
// the values 0 to 8 among them stand for the numbers of those levels.
void Reader::FinishLevel() {
    ListLevel level = std::move(pendingLevel_);
    pendingLevel_ = ListLevel{};
    if (!levelText_.empty()) {
        const Font* font = FontAt(levelFont_);
        std::size_t i = 0;
        std::size_t count = levelText_.size();
        // An escaped first byte is the length: \'02\'00. gives count 2 and the label "placeholder
        // 0, full stop". Without one, the whole text is taken up to its semicolon.
        if (levelText_[0] >= kEscapedByte && levelText_[0] < kPlainByte) {
            count = levelText_[0] - kEscapedByte;
            i = 1;
        }
        // Set even if the label turns out empty, which tells it apart from a level that gave no
        // text.
        level.hasText = true;
        for (; i < levelText_.size() && level.text.size() < count; ++i) {
            const char32_t c = levelText_[i];
            // Stops a text whose length is missing or too large. An escaped semicolon has the
            // other mark and stays in the label.
            if (c == kPlainByte + ';') {
                break;
            }
            if (c >= kEscapedByte && c < kEscapedByte + char32_t(kListLevels)) {
                // The placeholder is stored as the bare level number, so \'00 becomes the
                // character value 0.
                level.text += c - kEscapedByte;
            } else if (c >= kEscapedByte) {
                // The low eight bits are the byte under either mark: 0x2000B7 gives 0xB7. A byte
                // that shows nothing is left out and doesn't count towards the length.
                const auto byte = static_cast<unsigned char>(c & 0xFF);
                if (char32_t cp = DecodeByte(byte, font)) {
                    level.text += cp;
                }
            } else if (c >= 0xF020 && c <= 0xF0FF) {
                // UnicodeChar left these as they were, because the level's font was not known
                // then.
                const auto byte = static_cast<unsigned char>(c - 0xF000);
                const char32_t cp = font && font->symbol ? SymbolChar(byte, font->wingdings)
                                                         : PrivateUseSymbol(byte);
                // A symbol without a known equivalent keeps its private-use character.
                level.text += cp != 0 ? cp : c;
            } else {
                level.text += c;
            }
        }
    }
    levelText_.clear();
    if (lists_.lists.empty()) {
        // A level outside any \list still needs a list to belong to, or back() would have none.
        lists_.lists.emplace_back();
    }
    std::vector<ListLevel>& levels = lists_.lists.back().levels;
    if (levels.size() < std::size_t(kListLevels)) {
        levels.push_back(std::move(level));
    }
}

void Reader::FinishPicture() {
    // CloseGroup has already restored the outer state, so the tests below see the destination and
    // format around the picture.
    Picture p = picture_.Take();
    if (cur_.dest != Dest::Text || cur_.hidden) {
        return;
    }
    // A waiting high surrogate belongs before the picture, so it is put out first.
    FlushHighSurrogate();
    if (!formatValid_) {
        format_ = CurrentFormat();
        formatValid_ = true;
    }
    doc_.pictures.push_back(std::move(p));
    Run run;
    run.format = format_;
    // The index of the picture just added, so the first is 0. Text runs have -1 here.
    run.picture = int(doc_.pictures.size() - 1);
    para_.runs.push_back(std::move(run));
}

// The page background is a shape: of its properties only its fill colour
// matters, written as a number 0xBBGGRR.
void Reader::BackgroundWord(std::string_view w) {
    if (w == "sn") {
        cur_.dest = Dest::ShapeName;
        shapeName_.clear();
    } else if (w == "sv") {
        cur_.dest = Dest::ShapeValue;
        shapeValue_.clear();
    }
}

void Reader::FinishShapeProperty() {
    // Ten digits always fit an unsigned long long, and the digit test rules out signs and spaces,
    // so stoull can't throw.
    if (shapeName_ == "fillColor" && !shapeValue_.empty() && shapeValue_.size() <= 10 &&
        std::all_of(shapeValue_.begin(), shapeValue_.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        const unsigned long long v = std::stoull(shapeValue_);
        // Red is the lowest byte: 255 gives pure red, 16711680 (0xFF0000) pure blue.
        backgroundFill_ =
            Rgb{static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF),
                static_cast<unsigned char>((v >> 16) & 0xFF)};
    }
    // Cleared so that a later value without a name isn't taken for this property.
    shapeName_.clear();
    shapeValue_.clear();
}

void Reader::CommitFont() {
    if (pendingIndex_ == kNoFont) {
        return;
    }
    Font f = std::move(pendingFont_);
    while (!f.name.empty() && f.name.back() == ' ') {
        f.name.pop_back();
    }
    // Tells SymbolChar which symbol set to use.
    f.wingdings = f.symbol && ContainsNoCase(f.name, "wingdings");
    // An index given twice keeps the later font.
    fonts_[pendingIndex_] = std::move(f);
    pendingFont_ = {};
    pendingIndex_ = kNoFont;
    // The cached format may hold the name of a font this entry replaces.
    formatValid_ = false;
}

const Font* Reader::FontAt(int index) const {
    auto it = fonts_.find(index);
    return it == fonts_.end() ? nullptr : &it->second;
}

const Font* Reader::CurrentFont() const { return FontAt(cur_.font); }

void Reader::UnicodeChar(int n) {
    // The parameter is a signed 16-bit number, so -3913 becomes 61623, which is U+F0B7. Positive
    // values above 32767 are taken as they stand.
    char32_t cp = char32_t(n < 0 ? n + 65536 : n);
    if (n < -65536 || cp > 0x10FFFF) {
        cp = kReplacement;
    }
    // Symbol fonts' characters are written in the private-use block at
    // U+F000, byte for byte; word processors write their list bullets so
    // even where the text font is already back.
    if (cp >= 0xF020 && cp <= 0xF0FF && cur_.dest != Dest::LevelText) {
        // Level texts are left out above because their font is settled only in FinishLevel. U+F0B7
        // gives byte 0xB7.
        const auto byte = static_cast<unsigned char>(cp - 0xF000);
        const Font* f = CurrentFont();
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
        // Comes before the ASCII test, since a symbol font gives bytes below 0x80 a meaning of its
        // own.
        if (font->symbol) {
            return SymbolChar(byte, font->wingdings);
        }
        if (font->codePage != 0) {
            codePage = font->codePage;
        }
    }
    if (byte < 0x80) {
        return byte;
    }
    // The table covers 0x80 to 0xFF, so byte 0xE4 is found at index 0x64.
    const char16_t* upper = UpperHalf(codePage);
    if (!upper) {
        upper = UpperHalf(kDefaultCodePage);
    }
    return upper[byte - 0x80];
}

// A byte of text in the code page of the current font.
void Reader::EmitByte(unsigned char byte) {
    if (cur_.dest == Dest::FontTable) {
        // The font is not in fonts_ yet, so its code page comes from the pending entry. The name
        // of a symbol font is ordinary text and isn't decoded as symbols.
        int codePage = pendingFont_.codePage != 0 ? pendingFont_.codePage : codePage_;
        const char16_t* upper = UpperHalf(codePage);
        if (!upper) {
            upper = UpperHalf(kDefaultCodePage);
        }
        if (char32_t cp = byte < 0x80 ? byte : upper[byte - 0x80]) {
            Emit(cp);
        }
        return;
    }
    if (char32_t cp = DecodeByte(byte, CurrentFont())) {
        Emit(cp);
    }
}

void Reader::Emit(char32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A high surrogate still waiting has lost its partner and is replaced before the new one
        // is held back.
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
        // Some other character follows, so the replacement for the unpaired half goes out ahead of
        // it.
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

void Reader::Put(char32_t cp) {
    switch (cur_.dest) {
        case Dest::FontTable:
            // Characters before the first \f or after an entry's semicolon belong to no font.
            if (pendingIndex_ != kNoFont) {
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
    // Tested before the label mark, so a hidden label doesn't count as written and TakeParagraph
    // can still supply one.
    if (cur_.hidden) {
        return;
    }
    if (cur_.label) {
        labelWritten_ = true;
    }
    if (!formatValid_) {
        format_ = CurrentFormat();
        formatValid_ = true;
    }
    // Neighbouring characters of equal format share a run, even across groups: a{b}c makes one
    // run, a{\b b}c three. A picture's run never takes text.
    if (para_.runs.empty() || para_.runs.back().picture >= 0 ||
        !(para_.runs.back().format == format_)) {
        para_.runs.push_back(Run{{}, format_, -1});
    }
    AppendUtf8(para_.runs.back().text, cp);
}

std::optional<Rgb> Reader::ColourAt(int index) const {
    // An entry left empty, such as the usual entry 0, gives no colour, just like an index outside
    // the table.
    if (index < 0 || std::size_t(index) >= colours_.size() || !colours_[index].set) {
        return std::nullopt;
    }
    const Colour& c = colours_[index];
    return Rgb{static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
               static_cast<unsigned char>(c.b)};
}

CharFormat Reader::CurrentFormat() const {
    // Fonts and colours are stored by name and value, not by index, so later changes to the tables
    // leave finished runs alone.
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
    if (std::optional<Rgb> c = ColourAt(cur_.colour)) {
        f.hasColour = true;
        f.r = c->r;
        f.g = c->g;
        f.b = c->b;
    }
    f.highlight = ColourAt(cur_.highlight);
    return f;
}

// Each call needs a Reader of its own, since Read uses up its state and moves the document out.
Document Parse(std::string_view bytes) { return Reader(bytes).Read(); }

}  // namespace rtf
