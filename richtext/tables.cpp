// Table rows and cells as the reader meets their words: each row's cell
// edges, merged cells and borders, and tables nested in a table's cells
// (\itapN paragraphs, ended by \nestcell and \nestrow).
#include <algorithm>

#include "richtext/reader.h"

namespace rtf {
namespace {

// Word processors nest tables no deeper than this.
constexpr int kMaxNesting = 16;
// The widest line a border word can ask for, in twips.
constexpr int kMaxBorderTwips = 300;

// Border words of paragraphs, pages and characters, which the view does not
// draw: the style words after them must not change a cell's border.
constexpr std::string_view kOtherBorders[] = {
    "brdrt",  "brdrb",   "brdrl",   "brdrr",   "brdrbtw", "brdrbar",    "box",
    "chbrdr", "pgbrdrt", "pgbrdrb", "pgbrdrl", "pgbrdrr", "pgbrdrhead", "pgbrdrfoot",
};
constexpr std::string_view kDashed[] = {"brdrdash", "brdrdashsm", "brdrdashd", "brdrdashdd",
                                        "brdrdashdotstr"};
// Lines a word processor draws in ways of its own (thick and thin, wavy,
// embossed): shown as a single line.
constexpr std::string_view kSolid[] = {
    "brdrs",      "brdrth",       "brdrsh",     "brdrhair",   "brdrtriple",   "brdrtnthsg",
    "brdrthtnsg", "brdrtnthtnsg", "brdrtnthmg", "brdrthtnmg", "brdrtnthtnmg", "brdrtnthlg",
    "brdrthtnlg", "brdrtnthtnlg", "brdrwavy",   "brdrwavydb", "brdremboss",   "brdrengrave",
    "brdroutset", "brdrinset",    "brdrframe",
};

}  // namespace

bool Reader::TableWord(std::string_view w, int param) {
    ParaFormat& pf = cur_.para;
    // The row definition words belong to the table the paragraph stands in;
    // before a table's first paragraph, to the outer table.
    const int level = std::max(1, Depth());
    if (w == "intbl") {
        pf.inTable = true;
    } else if (w == "itap") {
        // A nesting level; some writers put \itap0 beside \intbl, so only
        // \pard takes a paragraph out of its table.
        pf.nesting = std::clamp(param, 0, kMaxNesting);
        if (param > 0) {
            pf.inTable = true;
        }
    } else if (w == "trowd") {
        TableLevel& t = Level(level);
        t.cellDefs.clear();
        t.pendingCell = CellDef{};
        t.row = RowFormat{};
        t.open = true;
        borderSide_ = BorderSide::None;
    } else if (w == "trleft") {
        Level(level).row.leftTwips = ClampTwips(param);
    } else if (w == "cellx") {
        TableLevel& t = Level(level);
        CellDef def = std::move(t.pendingCell);
        t.pendingCell = CellDef{};
        def.right = ClampTwips(param);
        if (t.cellDefs.size() < kMaxCells) {
            t.cellDefs.push_back(std::move(def));
        }
        borderSide_ = BorderSide::None;
    } else if (w == "clmgf" || w == "clmrg") {
        Level(level).pendingCell.horizontal = w == "clmgf" ? Merge::First : Merge::Continue;
    } else if (w == "clvmgf" || w == "clvmrg") {
        Level(level).pendingCell.vertical = w == "clvmgf" ? Merge::First : Merge::Continue;
    } else if (w == "clcbpat") {
        Level(level).pendingCell.shading = ColourAt(param);
    } else if (w == "cell" || w == "nestcell") {
        // A cell mark outside any table, or in a footnote, only parts its text.
        if (cur_.note || !InRow()) {
            Emit('\t');
        } else {
            EndCell(w == "cell" ? 1 : std::max(2, Depth()));
        }
    } else if (w == "row" || w == "nestrow") {
        if (cur_.note) {
            EndParagraph();
        } else if (w == "row") {
            EndRow(1);
        } else if (InRow()) {
            EndRow(std::max(2, Depth()));
        } else {
            Emit(kLineSeparator);
        }
    } else {
        return BorderWord(w, param);
    }
    return true;
}

bool Reader::BorderWord(std::string_view w, int param) {
    static constexpr struct {
        std::string_view word;
        BorderSide side;
    } kSides[] = {
        {"clbrdrt", BorderSide::CellTop},    {"clbrdrb", BorderSide::CellBottom},
        {"clbrdrl", BorderSide::CellLeft},   {"clbrdrr", BorderSide::CellRight},
        {"trbrdrt", BorderSide::RowTop},     {"trbrdrb", BorderSide::RowBottom},
        {"trbrdrl", BorderSide::RowLeft},    {"trbrdrr", BorderSide::RowRight},
        {"trbrdrh", BorderSide::RowInsideH}, {"trbrdrv", BorderSide::RowInsideV},
    };
    for (const auto& s : kSides) {
        if (w == s.word) {
            // Named, the side has no line until a style word gives it one.
            borderLevel_ = std::max(1, Depth());
            Level(borderLevel_);
            borderSide_ = s.side;
            *BorderSlot() = Border{};
            return true;
        }
    }
    if (OneOf(w, kOtherBorders)) {
        borderSide_ = BorderSide::None;
        return true;
    }
    Border::Style style = Border::Style::None;
    if (w == "brdrw" || w == "brdrcf") {
        if (std::optional<Border>* slot = BorderSlot()) {
            if (w == "brdrw") {
                (*slot)->widthTwips = std::clamp(param, 0, kMaxBorderTwips);
            } else {
                (*slot)->colour = ColourAt(param);
            }
        }
        return true;
    } else if (w == "brdrnone" || w == "brdrnil") {
        style = Border::Style::None;
    } else if (w == "brdrdb") {
        style = Border::Style::Double;
    } else if (w == "brdrdot") {
        style = Border::Style::Dotted;
    } else if (OneOf(w, kDashed)) {
        style = Border::Style::Dashed;
    } else if (OneOf(w, kSolid)) {
        style = Border::Style::Solid;
    } else {
        return false;
    }
    if (std::optional<Border>* slot = BorderSlot()) {
        (*slot)->style = style;
    }
    return true;
}

std::optional<Border>* Reader::BorderSlot() {
    if (borderSide_ == BorderSide::None || std::size_t(borderLevel_) > tables_.size()) {
        return nullptr;
    }
    TableLevel& t = tables_[std::size_t(borderLevel_ - 1)];
    switch (borderSide_) {
        case BorderSide::CellTop:
            return &t.pendingCell.borders.top;
        case BorderSide::CellBottom:
            return &t.pendingCell.borders.bottom;
        case BorderSide::CellLeft:
            return &t.pendingCell.borders.left;
        case BorderSide::CellRight:
            return &t.pendingCell.borders.right;
        case BorderSide::RowTop:
            return &t.row.outer.top;
        case BorderSide::RowBottom:
            return &t.row.outer.bottom;
        case BorderSide::RowLeft:
            return &t.row.outer.left;
        case BorderSide::RowRight:
            return &t.row.outer.right;
        case BorderSide::RowInsideH:
            return &t.row.insideHorizontal;
        case BorderSide::RowInsideV:
            return &t.row.insideVertical;
        case BorderSide::None:
            break;
    }
    return nullptr;
}

TableLevel& Reader::Level(int level) {
    level = std::clamp(level, 1, kMaxNesting);
    if (tables_.size() < std::size_t(level)) {
        tables_.resize(std::size_t(level));
    }
    return tables_[std::size_t(level - 1)];
}

// How deep in tables the paragraph being read stands: 0 outside any table.
// A paragraph belongs to the outer table when it says so, or when a row was
// begun and not yet ended: some writers give no \intbl at all.
int Reader::Depth() const {
    const ParaFormat& pf = cur_.para;
    if (pf.nesting > 0) {
        return pf.nesting;
    }
    return pf.inTable || (!tables_.empty() && tables_[0].open) ? 1 : 0;
}

bool Reader::InRow() const {
    return Depth() > 0 ||
           (!tables_.empty() && (!tables_[0].cells.empty() || !tables_[0].cell.paragraphs.empty()));
}

void Reader::EndTableParagraph(int depth) {
    Level(depth);
    FlushDeeper(depth);
    Paragraph p = TakeParagraph();
    Level(depth).cell.paragraphs.push_back(std::move(p));
}

void Reader::EndCell(int level) {
    if (cur_.dest != Dest::Text) {
        return;
    }
    Level(level);
    FlushDeeper(level);
    TableLevel& t = Level(level);
    if (!para_.runs.empty() || t.cell.paragraphs.empty()) {
        t.cell.paragraphs.push_back(TakeParagraph());
    }
    // Beyond the cells a row can have, a cell is left out: one cell holding
    // the text of a million would hold the view as one block.
    if (t.cells.size() < kMaxCells) {
        t.cells.push_back(std::move(t.cell));
    }
    t.cell = Cell{};
}

void Reader::EndRow(int level) {
    if (cur_.dest != Dest::Text) {
        return;
    }
    Level(level);
    FlushDeeper(level);
    if (!para_.runs.empty() || !Level(level).cell.paragraphs.empty()) {
        EndCell(level);
    }
    FlushRow(level);
}

// Closes the rows still open in tables deeper than level, innermost first.
void Reader::FlushDeeper(int level) {
    for (int k = int(tables_.size()); k > level; --k) {
        FlushRow(k);
    }
}

// Closes the row being read at the level, if any, as a table row of the
// document or of the cell around it. A row whose definition was read has as
// many cells as its \cellx gave, the ones not written left empty.
void Reader::FlushRow(int level) {
    if (std::size_t(level) > tables_.size()) {
        return;
    }
    TableLevel& t = tables_[std::size_t(level - 1)];
    const bool defined = t.open;
    t.open = false;
    if (!t.cell.paragraphs.empty()) {
        if (t.cells.size() < kMaxCells) t.cells.push_back(std::move(t.cell));
        t.cell = Cell{};
    }
    if (t.cells.empty()) {
        return;
    }
    while (defined && t.cells.size() < t.cellDefs.size()) {
        Cell empty;
        empty.paragraphs.emplace_back();
        t.cells.push_back(std::move(empty));
    }
    Paragraph row;
    for (std::size_t i = 0; i < t.cells.size() && i < t.cellDefs.size(); ++i) {
        const CellDef& def = t.cellDefs[i];
        Cell& c = t.cells[i];
        c.rightTwips = def.right;
        c.horizontal = def.horizontal;
        c.vertical = def.vertical;
        c.borders = def.borders;
        c.shading = def.shading;
    }
    row.cells = std::move(t.cells);
    t.cells.clear();
    row.row = t.row;
    std::vector<Paragraph>& container =
        level == 1 ? doc_.paragraphs : tables_[std::size_t(level - 2)].cell.paragraphs;
    row.tableRow =
        !container.empty() && container.back().tableRow >= 0 ? container.back().tableRow + 1 : 0;
    if (level == 1 && row.tableRow == 0) {
        row.pageBreakBefore = pageBreak_;
        pageBreak_ = false;
    }
    container.push_back(std::move(row));
}

}  // namespace rtf
