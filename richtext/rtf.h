#pragma once
// The game's own rich-text reader: it turns an RTF file (the help text, written
// by a word processor or by hand) or a bare RTF fragment (the best-time window's
// text) into paragraphs of formatted runs. It reads whatever it is given as far
// as it can be read: damaged input never stops it, and time and memory stay
// linear in the size of the input.

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class VerticalAlign { Normal, Sub, Super };

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Font size in half points; 0 means the view's own size (a fragment
    // without a header names none).
    int halfPoints = 0;
    // Font family; empty means the view's own font.
    std::string font;
    // Text colour; without one the text takes the view's colour.
    std::optional<Rgb> colour;
    // Subscript or superscript: smaller, below or above the line.
    VerticalAlign vertical = VerticalAlign::Normal;
    // The marker colour behind the text, as a highlighter pen draws it.
    std::optional<Rgb> highlight;

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A picture as the file holds it: the encoded image and the size it is shown
// at. The reader does not decode it.
struct Picture {
    // Png and Jpeg can be shown; Other (metafiles, device bitmaps) cannot,
    // and its bytes are not kept.
    enum class Kind { Png, Jpeg, Other };
    Kind kind = Kind::Other;
    std::string bytes;
    // The shown size in twips, scaling already applied; 0 when the file gave
    // none, and the image's own size in pixels (scaled) stands instead.
    int widthTwips = 0;
    int heightTwips = 0;
    int scaleXPercent = 100;
    int scaleYPercent = 100;
};

struct Run {
    // UTF-8. A tab stands as '\t', a line break inside the paragraph as U+2028.
    std::string text;
    CharFormat format;
    // A run that is a picture: its index in Document::pictures, text empty.
    int picture = -1;
};

// A tab stop of a paragraph, in twips from the paragraph's left edge of the
// text column (the page margin or the cell's edge).
struct TabStop {
    enum class Kind { Left, Centre, Right, Decimal };
    enum class Leader { None, Dots, Hyphens, Underline, ThickLine, Equals };
    int twips = 0;
    Kind kind = Kind::Left;
    Leader leader = Leader::None;
    friend bool operator==(const TabStop&, const TabStop&) = default;
};

enum class Align { Left, Centre, Right, Justify };

struct Paragraph;

// One side of a cell's frame as the file draws it.
struct Border {
    enum class Style { None, Solid, Double, Dotted, Dashed };
    Style style = Style::None;
    int widthTwips = 15;
    // Without a colour of its own a line takes the text's colour.
    std::optional<Rgb> colour;
    friend bool operator==(const Border&, const Border&) = default;
};

// The four sides of a cell or a row; a side the file did not name is unset,
// one it named without a line is Style::None.
struct Borders {
    std::optional<Border> top, bottom, left, right;
    friend bool operator==(const Borders&, const Borders&) = default;
};

// How a cell joins its neighbours: the first cell of a merged range, or one
// that the cell before it (Horizontal) or above it (Vertical) covers.
enum class Merge { None, First, Continue };

// One cell of a table row: its paragraphs (a nested table among them as rows
// of their own), and its right edge in twips from the page margin (0 when the
// row did not say).
struct Cell {
    std::vector<Paragraph> paragraphs;
    int rightTwips = 0;
    Merge horizontal = Merge::None;
    Merge vertical = Merge::None;
    Borders borders;
    std::optional<Rgb> shading;
};

// What a table row says of itself: where its first cell begins, and the lines
// around it and between its cells, for cells that name no line of their own.
struct RowFormat {
    int leftTwips = 0;
    Borders outer;
    std::optional<Border> insideHorizontal, insideVertical;
};

struct Paragraph {
    std::vector<Run> runs;
    Align align = Align::Left;
    int leftTwips = 0;
    int rightTwips = 0;
    // Indent of the first line, relative to leftTwips; negative for a hanging
    // list label.
    int firstTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    // The format of the paragraph mark: what an empty paragraph is as tall as.
    CharFormat markFormat;
    // The paragraph's own tab stops, in increasing order; after the last of
    // them the document's default stops go on.
    std::vector<TabStop> tabs;
    // The paragraph's background shading.
    std::optional<Rgb> shading;
    // A table row: its number within its table (0 starts a new table) and its
    // cells; runs stay empty. -1 for an ordinary paragraph.
    int tableRow = -1;
    std::vector<Cell> cells;
    RowFormat row;
    // The paragraph starts a new page (or column) of the written document.
    bool pageBreakBefore = false;
    // A heading: its level in the document's outline, 0 for the top; -1 for
    // body text.
    int outlineLevel = -1;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    std::vector<Picture> pictures;
    // The distance of the default tab stops; RTF's own default is half an inch.
    int defaultTabTwips = 720;
    // What a decimal tab stop aligns on: the decimal comma or point of the
    // document's language.
    char32_t decimalPoint = '.';
    // The page colour the document asks for; without one a page is white.
    std::optional<Rgb> pageColour;
    // The text of the footnotes and endnotes, in the order their marks stand;
    // a continuous view shows them after the document's end.
    std::vector<Paragraph> notes;
};

Document Parse(std::string_view bytes);
// The same, on a worker thread: reading ends early, with what was read so
// far, once stop is set.
Document Parse(std::string_view bytes, const std::atomic<bool>& stop);

// The shown text of a paragraph or document, for tests and plain-text use:
// runs joined, paragraphs ended by '\n'; a table row's cells separated by '\t'
// and a cell's paragraphs by ' ' (a nested row's cells by '\t' as well); the
// notes after the document's paragraphs.
std::string PlainText(const Paragraph& p);
std::string PlainText(const Document& d);

// The UTF-8 character starting at byte i, and i moved past it; a broken byte
// stands for itself.
char32_t NextUtf8(std::string_view s, std::size_t& i);

// Writes UTF-8 text as rich text that shows exactly as it stands: backslashes
// and braces escaped, characters beyond ASCII as Unicode escapes.
std::string EscapeText(std::string_view utf8);

}  // namespace rtf
