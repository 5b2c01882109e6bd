#include "richtext/reader.h"

#include <algorithm>

namespace rtf {
namespace {

// Deeper groups than this are read as if they were one group: no file of
// ours or of a word processor nests so deep, and the saved states stay small.
constexpr std::size_t kMaxDepth = 1000;

// Languages that write their decimals with a comma (primary language ids).
bool DecimalComma(int lang) {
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

// Groups whose content is never shown: document data, the page furniture,
// field codes, the word processor's own tables and the picture a writer adds
// for readers that do not know the one beside it.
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
    "listpicture",
    "manager",
    "mmathPr",
    "nonesttables",
    "nonshppict",
    "objclass",
    "objdata",
    "operator",
    "passwordhash",
    "pgdsctbl",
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

// Control words that stand for one character of the text.
struct NamedCharacter {
    std::string_view word;
    char32_t cp;
};
constexpr NamedCharacter kNamedCharacters[] = {
    {"tab", '\t'},         {"line", kLineSeparator}, {"bullet", 0x2022},  {"endash", 0x2013},
    {"emdash", 0x2014},    {"lquote", 0x2018},       {"rquote", 0x2019},  {"ldblquote", 0x201C},
    {"rdblquote", 0x201D}, {"emspace", 0x2003},      {"enspace", 0x2002}, {"qmspace", 0x2005},
};

}  // namespace

Document Reader::Read() {
    for (std::size_t n = 1; !ended_; ++n) {
        if (stop_ && n % 4096 == 0 && stop_->load(std::memory_order_relaxed)) {
            break;
        }
        const Token t = tokens_.Next();
        if (t.kind == Token::Kind::End) {
            break;
        }
        if (t.kind != Token::Kind::Text) {
            hexRun_ = false;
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
                wordBytes_ += t.word.size() + 1;
                if (skipFallback_ > 0) {
                    --skipFallback_;
                } else {
                    const bool star = starPending_;
                    starPending_ = false;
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
    // A paragraph end kept as a line break at the very end breaks no line.
    if (joinedLines_ > 0 && !para_.runs.empty() && para_.runs.back().picture < 0) {
        std::string& last = para_.runs.back().text;
        if (last.size() >= 3 && last.compare(last.size() - 3, 3, "\xE2\x80\xA8") == 0) {
            last.resize(last.size() - 3);
            if (last.empty()) para_.runs.pop_back();
        }
    }
    Finish();
    return std::move(doc_);
}

void Reader::OpenGroup() {
    skipFallback_ = 0;
    starPending_ = false;
    if (stack_.size() >= kMaxDepth) {
        ++overflow_;
        return;
    }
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
    const Dest closing = cur_.dest;
    const Dest outer = stack_.back().dest;
    if (closing == Dest::FontTable) {
        CommitFont();
    }
    if (closing == Dest::ColourTable && outer != Dest::ColourTable && pendingColour_.set) {
        colours_.push_back(pendingColour_);
        pendingColour_ = {};
    }
    if (closing == Dest::ListLevel && outer != Dest::ListLevel) {
        FinishLevel();
    }
    if (closing == Dest::ShapeValue && outer != Dest::ShapeValue) {
        FinishShapeProperty();
    }
    if (cur_.note && !stack_.back().note) {
        FinishNote();
    }
    cur_ = stack_.back();
    stack_.pop_back();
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
        --skipFallback_;
        return;
    }
    starPending_ = false;
    switch (cur_.dest) {
        case Dest::Picture:
            // Room for the whole run of digits at once: a string grown
            // digit by digit would hold up to twice the picture.
            if (!hexRun_) {
                picture_.Reserve(1 + tokens_.HexDigitsAhead());
                hexRun_ = true;
            }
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
        CommitFont();
    } else if (c == ';' && cur_.dest == Dest::ColourTable) {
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
        case '\r':
        case '\n':
            if (!JoinParagraph()) {
                EndParagraph();
            }
            break;
        default:
            break;  // \| \: and unknown symbols show nothing
    }
}

// Words that open a destination: true when w was one of them.
bool Reader::DestinationWord(std::string_view w, bool hasParam, int param, bool star) {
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
        picture_ = PictureReader{};
    } else if (w == "background") {
        cur_.dest = Dest::Background;
    } else if (w == "footnote") {
        if (cur_.note) {
            cur_.dest = Dest::Skip;  // a note has no notes of its own
        } else {
            BeginNote();
        }
    } else if (w == "nesttableprops") {
        // The properties of a nested table's row: read as the row's own words.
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
    formatValid_ = false;
    if (BoundedWord(w) || CharacterWord(w, hasParam, param) || ParagraphWord(w, param) ||
        TableWord(w, param)) {
        return;
    }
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
        defaultFont_ = param;
        if (cur_.font < 0) {
            cur_.font = param;
        }
    } else if (w == "deftab") {
        if (param > 0) {
            doc_.defaultTabTwips = std::min(param, kMaxTwips);
        }
    } else if (w == "deflang") {
        doc_.decimalPoint = DecimalComma(param) ? U',' : U'.';
    } else if (w == "viewbk") {
        showBackground_ = param;
    } else if (w == "uc") {
        cur_.uc = std::clamp(param, 0, 1 << 20);
    } else if (w == "u") {
        UnicodeChar(param);
        skipFallback_ = cur_.uc;
    } else {
        for (const NamedCharacter& c : kNamedCharacters) {
            if (w == c.word) {
                Emit(c.cp);
                break;
            }
        }
    }
}

// The words whose effect the reader's bounds change: a paragraph beyond the
// document's last (see kMaxParagraphs) and a blank line too many. A cell
// beyond a row's last is left out where the cell ends (kMaxCells).
bool Reader::BoundedWord(std::string_view w) {
    if (w == "line" && cur_.dest == Dest::Text && !cur_.hidden) {
        if (!BlankLineTooMany() && !(paragraphEnds_ >= kMaxParagraphs && blankLines_ > 0)) {
            Emit(kLineSeparator);
            LineEnded();
        }
        return true;
    }
    return w == "par" && JoinParagraph();
}

// True when the line ending now has nothing on it and too many such came
// before it; counts it.
bool Reader::BlankLineTooMany() {
    const bool blank = para_.runs.size() == runsAtLineEnd_ &&
                       (para_.runs.empty() || (para_.runs.back().picture < 0 &&
                                               para_.runs.back().text.size() == lastRunAtLineEnd_));
    blankLines_ = blank ? blankLines_ + 1 : 0;
    return blankLines_ > kMaxBlankLines;
}

void Reader::LineEnded() {
    runsAtLineEnd_ = para_.runs.size();
    lastRunAtLineEnd_ = para_.runs.empty() ? 0 : para_.runs.back().text.size();
}

// True when the paragraph end just read is kept as a line break instead, or
// left out as a blank line too many.
bool Reader::JoinParagraph() {
    if (cur_.dest != Dest::Text) {
        return false;
    }
    // Beyond the paragraphs a text keeps, a blank line is left out: Qt's
    // layout crawls on long blocks of lines with blank ones among them.
    if (BlankLineTooMany() || (paragraphEnds_ >= kMaxParagraphs && blankLines_ > 0)) {
        return true;
    }
    if (++paragraphEnds_ <= kMaxParagraphs || joinedLines_ + 1 >= kJoinedLines) {
        joinedLines_ = 0;
        // The paragraph ends; the next one starts empty.
        runsAtLineEnd_ = lastRunAtLineEnd_ = 0;
        return false;
    }
    ++joinedLines_;
    Emit(kLineSeparator);
    LineEnded();
    return true;
}

// Cuts a label made up from the list table to what is left of the labels'
// share, at a character's end; false when nothing is left of it.
bool Reader::FitLabel(std::string& label) {
    const std::size_t room = wordBytes_ > labelBytes_ ? wordBytes_ - labelBytes_ : 0;
    if (label.size() > room) {
        std::size_t end = room;
        while (end > 0 && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) {
            --end;
        }
        label.resize(end);
    }
    labelBytes_ += label.size();
    return !label.empty();
}

void Reader::FinishPicture() {
    Picture p = picture_.Take();
    if (cur_.dest != Dest::Text || cur_.hidden) {
        return;
    }
    FlushHighSurrogate();
    doc_.pictures.push_back(std::move(p));
    Run run;
    run.format = RunFormat();
    run.picture = int(doc_.pictures.size() - 1);
    para_.runs.push_back(std::move(run));
    if (cur_.label) {
        label_.blank = false;  // a picture is a label
    }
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
    if (shapeName_ == "fillColor" && !shapeValue_.empty() && shapeValue_.size() <= 10 &&
        std::all_of(shapeValue_.begin(), shapeValue_.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        const unsigned long long v = std::stoull(shapeValue_);
        backgroundFill_ =
            Rgb{static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF),
                static_cast<unsigned char>((v >> 16) & 0xFF)};
    }
    shapeName_.clear();
    shapeValue_.clear();
}

Document Parse(std::string_view bytes) { return Reader(bytes).Read(); }

Document Parse(std::string_view bytes, const std::atomic<bool>& stop) {
    return Reader(bytes, &stop).Read();
}

}  // namespace rtf
