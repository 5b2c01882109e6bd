#pragma once
// The reader behind Parse: it walks the tokens, keeps the state each group
// saves and restores, sends the text of each destination where it belongs and
// builds the document's paragraphs, tables, lists and pictures.
//   reader.cpp      groups and destinations; the header; pictures and the page background
//   characters.cpp  fonts, colours, character format, Unicode and symbol characters
//   paragraphs.cpp  paragraph format, tab stops, list labels, breaks and footnotes
//   tables.cpp      table rows and cells, nested tables, merged cells and borders
//   list_table.cpp  the list and override tables

#include <atomic>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/lists.h"
#include "richtext/pictures.h"
#include "richtext/rtf.h"
#include "richtext/tokens.h"

namespace rtf {

// Margins and indents beyond a page width are damage, not layout.
constexpr int kMaxTwips = 22 * 1440;
// A header's default font size, 12 points.
constexpr int kDefaultHalfPoints = 24;
constexpr int kDefaultCodePage = 1252;
// Longer level texts, shape properties and font names than these are damage.
constexpr std::size_t kMaxLevelText = 256;
constexpr std::size_t kMaxShapeText = 64;
constexpr std::size_t kMaxFontName = 64;
// Word processors allow this many cells in a table row; the cells of a
// longer row beyond them are left out (Qt lays out a table whole, and their
// text gathered in the last cell held the view for minutes).
constexpr std::size_t kMaxCells = 64;
// A paragraph outside a table longer than this goes on as a new paragraph at
// its next blank: Qt lays out each block whole, the longer the slower.
constexpr std::size_t kMaxParagraphBytes = 32 * 1024;
// A help text of more paragraphs than this (some hundred pages) is read on
// with each further paragraph end as a line break, and a paragraph ended only
// every kJoinedLines of them: the text stays readable in full, and each
// paragraph mark costs a few bytes, not a paragraph's format and a block of
// the view's layout.
constexpr std::size_t kMaxParagraphs = 20000;
constexpr std::size_t kJoinedLines = 100;
// Blank lines in a row beyond this many (a few screens of nothing) are left
// out: Qt's layout of the view comes to a crawl on long runs of them.
constexpr std::size_t kMaxBlankLines = 100;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLineSeparator = 0x2028;
// A level text keeps its bytes apart from its characters until the level's
// font is known: an escaped byte (\'xx), or a byte written as it stands.
constexpr char32_t kEscapedByte = 0x200000;
constexpr char32_t kPlainByte = 0x300000;

template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
    for (std::string_view w : list) {
        if (w == word) return true;
    }
    return false;
}
inline int ClampTwips(int v) { return v < -kMaxTwips ? -kMaxTwips : v > kMaxTwips ? kMaxTwips : v; }

void AppendUtf8(std::string& out, char32_t cp);

// Where the text of a group goes.
enum class Dest {
    Text,
    Skip,
    FontTable,
    ColourTable,
    ListTable,      // inside \listtable and its \list groups
    ListLevel,      // inside one \listlevel
    LevelText,      // a level's \leveltext
    OverrideTable,  // inside \listoverridetable
    Picture,
    Background,  // the page background's shape
    ShapeName,   // \sn of a shape property inside the background
    ShapeValue,  // \sv of a shape property inside the background
};

struct Font {
    std::string name;
    int codePage = 0;  // 0: the document's code page
    bool symbol = false;
    bool wingdings = false;
};

struct Colour {
    bool set = false;
    int r = 0, g = 0, b = 0;
};

struct ParaFormat {
    Align align = Align::Left;
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    bool inTable = false;
    int nesting = 0;  // \itapN: 2 for a table inside a table's cell
    int list = 0;     // \lsN; 0 for no list
    int level = 0;
    int shading = -1;  // colour index of \cbpatN
    int outline = -1;  // \outlinelevelN, 0 to 8; -1 for body text
    std::vector<TabStop> tabs;
    TabStop pendingTab;  // the kind and leader of the next \txN
};

// A cell as its row's definition gives it, before its text is read.
struct CellDef {
    int right = 0;
    Merge horizontal = Merge::None, vertical = Merge::None;
    Borders borders;
    std::optional<Rgb> shading;
};

// One level of tables being read: the outer table is level 1, a table in one
// of its cells level 2, and so on.
struct TableLevel {
    std::vector<CellDef> cellDefs;  // one for each \cellx of the row
    CellDef pendingCell;            // the words before the next \cellx
    RowFormat row;
    bool open = false;  // a \trowd began a row that no \row has ended yet
    Cell cell;          // the cell being read
    std::vector<Cell> cells;
};

// The runs [begin, end) of the paragraph that hold the label the writer spelled
// out; a label of blanks and tabs alone is no label.
struct WrittenLabel {
    int begin = -1, end = -1;
    bool blank = true;
};

// Where the border words (\brdrs, \brdrw, \brdrcf) that follow go.
enum class BorderSide {
    None,
    CellTop,
    CellBottom,
    CellLeft,
    CellRight,
    RowTop,
    RowBottom,
    RowLeft,
    RowRight,
    RowInsideH,
    RowInsideV
};

// Everything a group saves at '{' and gets back at '}'.
struct State {
    Dest dest = Dest::Text;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    VerticalAlign vertical = VerticalAlign::Normal;
    int halfPoints = 0;
    int font = -1;
    int colour = -1;
    int highlight = -1;
    int uc = 1;  // characters of fallback after each \u
    // Inside a label the writer spelled out ({\listtext} or {\pntext}).
    bool label = false;
    // Inside the text of a footnote or endnote.
    bool note = false;
    ParaFormat para;
};

class Reader {
  public:
    // Reading ends early, with what was read so far, once *stop is set.
    explicit Reader(std::string_view in, const std::atomic<bool>* stop = nullptr)
        : tokens_(in), stop_(stop) {}
    Document Read();

  private:
    // reader.cpp
    bool BoundedWord(std::string_view w);
    bool JoinParagraph();
    bool BlankLineTooMany();
    void LineEnded();
    bool FitLabel(std::string& label);
    void OpenGroup();
    void CloseGroup();
    void Text(unsigned char c);
    void Hex(const Token& t);
    void Symbol(unsigned char c);
    void Word(std::string_view w, bool hasParam, int param, bool star);
    bool DestinationWord(std::string_view w, bool hasParam, int param, bool star);
    void BackgroundWord(std::string_view w);
    void FinishPicture();
    void FinishShapeProperty();

    // list_table.cpp
    void ListWord(std::string_view w, bool hasParam, int param);
    void FinishLevel();

    // characters.cpp
    bool CharacterWord(std::string_view w, bool hasParam, int param);
    void FontWord(std::string_view w, bool hasParam, int param);
    void CommitFont();
    const Font* CurrentFont() const;
    const Font* FontAt(int index) const;
    void UnicodeChar(int n);
    void EmitByte(unsigned char byte);
    char32_t DecodeByte(unsigned char byte, const Font* font) const;
    void Emit(char32_t cp);
    void FlushHighSurrogate();
    void Put(char32_t cp);
    CharFormat CurrentFormat() const;
    const CharFormat& RunFormat();
    std::optional<Rgb> ColourAt(int index) const;

    // paragraphs.cpp
    bool ParagraphWord(std::string_view w, int param);
    void AddTabStop(int twips);
    void NoteMark();
    void BeginNote();
    void FinishNote();
    Paragraph TakeParagraph();
    void PutLabel(Paragraph& p);
    void EndParagraph();
    void Finish();

    // tables.cpp
    bool TableWord(std::string_view w, int param);
    bool BorderWord(std::string_view w, int param);
    std::optional<Border>* BorderSlot();
    TableLevel& Level(int level);
    int Depth() const;
    bool InRow() const;
    void EndTableParagraph(int depth);
    void EndCell(int level);
    void EndRow(int level);
    void FlushRow(int level);
    void FlushDeeper(int level);

    static constexpr int kNoFont = std::numeric_limits<int>::min();

    Tokenizer tokens_;
    const std::atomic<bool>* stop_;
    // The bounds of what the reader keeps: labels it makes up from the list
    // table take no more bytes than the control words read so far, so what is
    // shown stays within a small multiple of the file.
    std::size_t wordBytes_ = 0;
    std::size_t labelBytes_ = 0;
    std::size_t paragraphEnds_ = 0;
    std::size_t joinedLines_ = 0;
    // The paragraph as it stood at its last line end, and the blank lines
    // since the last line with something on it.
    std::size_t runsAtLineEnd_ = 0, lastRunAtLineEnd_ = 0;
    std::size_t blankLines_ = 0;
    std::size_t paragraphBytes_ = 0;  // the text of the paragraph being read
    bool hexRun_ = false;             // a picture's run of hex digits has its room
    bool started_ = false;
    bool ended_ = false;
    bool header_ = false;

    State cur_;
    std::vector<State> stack_;
    std::size_t overflow_ = 0;
    bool starPending_ = false;
    int skipFallback_ = 0;
    char32_t highSurrogate_ = 0;

    int codePage_ = 1252;
    int defaultFont_ = -1;
    std::map<int, Font> fonts_;
    Font pendingFont_;
    int pendingIndex_ = kNoFont;
    std::vector<Colour> colours_;
    Colour pendingColour_;

    ListNumbering lists_;
    ListLevel pendingLevel_;
    std::u32string levelText_;  // a \leveltext as written, bytes marked apart
    int levelFont_ = -1;
    int overrideLevel_ = -1;  // the \lfolevel being read in the override table
    WrittenLabel label_;

    PictureReader picture_;
    std::string shapeName_, shapeValue_;
    int showBackground_ = -1;  // \viewbkN; -1 when the file did not say
    std::optional<Rgb> backgroundFill_;

    CharFormat format_;
    bool formatValid_ = false;

    Document doc_;
    Paragraph para_;
    bool pageBreak_ = false;  // the next paragraph starts a new page

    // Footnotes: the main text's paragraph waits while a note is read.
    Paragraph noteOuter_;
    WrittenLabel noteOuterLabel_;
    int notesNumbered_ = 0;     // footnotes numbered so far
    bool markPending_ = false;  // a mark was shown for the note that follows
    int noteNumber_ = 0;        // the number of the note being read

    std::vector<TableLevel> tables_;
    BorderSide borderSide_ = BorderSide::None;
    int borderLevel_ = 1;
};

}  // namespace rtf
