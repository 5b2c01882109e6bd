// Tables of a read document in a Qt text document: a grid of columns from
// the cell edges of all rows, so that each row keeps its own widths; merged
// cells spanning their columns and rows; tables nested in cells; and the
// lines the file draws around each cell, none where it draws none.
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <algorithm>
#include <cmath>

#include "richtext/text_writing.h"

namespace rtf {
namespace {

// Edges nearer than this (3 pixels) are one edge: rows written a little
// apart line up.
constexpr int kSnapTwips = 45;
// A grid of more columns than this is no layout but damage; such a table
// gets a column for each cell.
constexpr std::size_t kMaxGridColumns = 128;

// A cell of the Qt table and the cells of the file it shows: more than one
// where cells were merged.
struct Region {
    int row = 0, col = 0, rows = 1, cols = 1;
    std::vector<const Cell*> cells;
    const Cell* rightCell = nullptr;   // gives the right side
    const Cell* bottomCell = nullptr;  // gives the bottom side
    std::size_t bottomRow = 0;         // the file's row of bottomCell
    bool lastInRow = false;
};

// The sorted cell edges of all rows, near ones joined; empty when a row gives
// no usable edges or they make no column or too many.
std::vector<int> GridEdges(const std::vector<Paragraph>& rows, std::size_t first,
                           std::size_t last) {
    std::vector<int> all;
    for (std::size_t r = first; r < last; ++r) {
        int left = rows[r].row.leftTwips;
        all.push_back(left);
        for (const Cell& c : rows[r].cells) {
            if (c.rightTwips <= left) return {};
            left = c.rightTwips;
            all.push_back(left);
        }
    }
    std::sort(all.begin(), all.end());
    std::vector<int> edges;
    for (int e : all) {
        if (edges.empty() || e - edges.back() >= kSnapTwips) edges.push_back(e);
    }
    if (edges.size() < 2 || edges.size() > kMaxGridColumns + 1) return {};
    return edges;
}

int EdgeIndex(const std::vector<int>& edges, int twips) {
    auto at = std::lower_bound(edges.begin(), edges.end(), twips);
    if (at == edges.end()) return int(edges.size()) - 1;
    if (at != edges.begin() && twips - *(at - 1) < *at - twips) --at;
    return int(at - edges.begin());
}

bool Drawn(const std::optional<Border>& b) {
    return b && b->style != Border::Style::None && b->widthTwips > 0;
}

// A side of a cell: its own line if the file named one for it, else the row's
// line for that side (the outer one at the table's edge, the inner one
// between cells).
std::optional<Border> Side(const std::optional<Border>& own, const std::optional<Border>& outer,
                           const std::optional<Border>& inner, bool atEdge) {
    if (own) return own;
    return atEdge ? outer : inner;
}

enum class Edge { Top, Bottom, Left, Right };

QTextFrameFormat::BorderStyle ToQt(Border::Style s) {
    switch (s) {
        case Border::Style::Solid:
            return QTextFrameFormat::BorderStyle_Solid;
        case Border::Style::Double:
            return QTextFrameFormat::BorderStyle_Double;
        case Border::Style::Dotted:
            return QTextFrameFormat::BorderStyle_Dotted;
        case Border::Style::Dashed:
            return QTextFrameFormat::BorderStyle_Dashed;
        case Border::Style::None:
            break;
    }
    return QTextFrameFormat::BorderStyle_None;
}

// One side of a Qt cell as the file's line: whole pixels, at least one, a
// double line wide enough for its two strokes; no line at all where the file
// draws none.
void SetSide(QTextTableCellFormat& f, Edge edge, const std::optional<Border>& b) {
    qreal width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QBrush brush(Qt::black);
    if (Drawn(b)) {
        width = std::max(1.0, std::round(b->widthTwips / kTwipsPerPixel));
        style = ToQt(b->style);
        if (b->style == Border::Style::Double) width = std::max<qreal>(width, 3);
        if (b->colour) brush = QBrush(ToQt(*b->colour));
    }
    switch (edge) {
        case Edge::Top:
            f.setTopBorder(width);
            f.setTopBorderStyle(style);
            f.setTopBorderBrush(brush);
            break;
        case Edge::Bottom:
            f.setBottomBorder(width);
            f.setBottomBorderStyle(style);
            f.setBottomBorderBrush(brush);
            break;
        case Edge::Left:
            f.setLeftBorder(width);
            f.setLeftBorderStyle(style);
            f.setLeftBorderBrush(brush);
            break;
        case Edge::Right:
            f.setRightBorder(width);
            f.setRightBorderStyle(style);
            f.setRightBorderBrush(brush);
            break;
    }
}

bool Empty(const Cell& c) {
    return std::all_of(c.paragraphs.begin(), c.paragraphs.end(),
                       [](const Paragraph& p) { return p.runs.empty() && p.tableRow < 0; });
}

// A cell's paragraphs, and the tables nested among them.
void WriteCellContent(QTextCursor& cursor, const Document& d, const std::vector<Paragraph>& ps,
                      bool& fresh) {
    for (std::size_t i = 0; i < ps.size();) {
        if (ps[i].tableRow < 0) {
            WriteParagraph(cursor, d, ps[i], fresh);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < ps.size() && ps[end].tableRow > 0) ++end;
        if (!fresh) cursor.insertBlock();
        QTextTable* inner = WriteTable(cursor, d, ps, i, end);
        // On after the nested table, in the block Qt keeps below it.
        cursor = inner->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        fresh = true;
        i = end;
    }
}

// Places the file's cells of the rows in the grid, merging those the file
// merges. above and here hold, for each column of the row before and of this
// row, the region that covers it.
std::vector<Region> PlaceCells(const std::vector<Paragraph>& rows, std::size_t first,
                               std::size_t last, const std::vector<int>& edges, int columns) {
    const bool grid = !edges.empty();
    const int nRows = int(last - first);
    std::vector<Region> regions;
    std::vector<int> above(std::size_t(columns), -1), here(std::size_t(columns), -1);
    auto cover = [&](int index) {
        const Region& g = regions[std::size_t(index)];
        for (int c = g.col; c < g.col + g.cols && c < columns; ++c) here[std::size_t(c)] = index;
    };
    for (int r = 0; r < nRows; ++r) {
        above.swap(here);
        std::fill(here.begin(), here.end(), -1);
        const Paragraph& row = rows[first + std::size_t(r)];
        int next = 0;
        int previous = -1;
        int left = row.row.leftTwips;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const Cell& cell = row.cells[i];
            int col = int(i), end = int(i) + 1;
            if (grid) {
                col = EdgeIndex(edges, left);
                end = EdgeIndex(edges, cell.rightTwips);
                left = cell.rightTwips;
            }
            col = std::max(col, next);
            end = std::min(std::max(end, col + 1), columns);
            if (col >= columns) {
                // No room left in the row: the text joins the cell before.
                if (previous >= 0) regions[std::size_t(previous)].cells.push_back(&cell);
                continue;
            }
            if (cell.horizontal == Merge::Continue && previous >= 0 &&
                regions[std::size_t(previous)].row == r &&
                regions[std::size_t(previous)].rows == 1) {
                Region& g = regions[std::size_t(previous)];
                g.cols = end - g.col;
                g.rightCell = &cell;
                g.cells.push_back(&cell);
                cover(previous);
                next = end;
                continue;
            }
            if (cell.vertical == Merge::Continue && r > 0) {
                const int over = above[std::size_t(col)];
                if (over >= 0) {
                    Region& g = regions[std::size_t(over)];
                    if (g.col == col && g.row + g.rows == r) {
                        ++g.rows;
                        g.bottomCell = &cell;
                        g.bottomRow = first + std::size_t(r);
                        g.cells.push_back(&cell);
                        cover(over);
                        next = g.col + g.cols;
                        previous = over;
                        continue;
                    }
                }
            }
            Region g;
            g.row = r;
            g.col = col;
            g.cols = end - col;
            g.cells = {&cell};
            g.rightCell = g.bottomCell = &cell;
            g.bottomRow = first + std::size_t(r);
            regions.push_back(std::move(g));
            previous = int(regions.size()) - 1;
            cover(previous);
            next = end;
        }
        if (previous >= 0) regions[std::size_t(previous)].lastInRow = true;
    }
    return regions;
}

}  // namespace

QTextTable* WriteTable(QTextCursor& cursor, const Document& d, const std::vector<Paragraph>& rows,
                       std::size_t first, std::size_t last) {
    const int nRows = int(last - first);
    const std::vector<int> edges = GridEdges(rows, first, last);
    int columns = 1;
    if (!edges.empty()) {
        columns = std::max(1, int(edges.size()) - 1);
    } else {
        for (std::size_t i = first; i < last; ++i) {
            columns = std::max(columns, int(rows[i].cells.size()));
        }
    }
    QTextTableFormat format;
    // Each cell draws the lines the file gives it, a line shared by two cells
    // once; a table without border words has none.
    format.setBorderCollapse(true);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(3);
    if (!edges.empty()) {
        QList<QTextLength> widths;
        for (int c = 0; c < columns; ++c) {
            widths.append(
                QTextLength(QTextLength::FixedLength,
                            (edges[std::size_t(c) + 1] - edges[std::size_t(c)]) / kTwipsPerPixel));
        }
        format.setColumnWidthConstraints(widths);
    }
    if (rows[first].pageBreakBefore && cursor.position() > 0) {
        bool fresh = true;
        WriteRule(cursor, fresh, 100);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }
    const std::vector<Region> regions = PlaceCells(rows, first, last, edges, columns);
    QTextTable* table = cursor.insertTable(nRows, columns, format);
    for (const Region& g : regions) {
        const RowFormat& top = rows[first + std::size_t(g.row)].row;
        const RowFormat& bottom = rows[g.bottomRow].row;
        const Cell& cell = *g.cells.front();
        const bool firstInRow = &cell == &rows[first + std::size_t(g.row)].cells.front();
        QTextTableCell qcell = table->cellAt(g.row, g.col);
        QTextCursor at = qcell.firstCursorPosition();
        bool fresh = true;
        for (const Cell* c : g.cells) {
            if (c != &cell && Empty(*c)) continue;
            WriteCellContent(at, d, c->paragraphs, fresh);
        }
        // The cell's format is the one of its first block's mark, which the
        // paragraph written there set: the lines go on top of it.
        QTextTableCellFormat f = qcell.format().toTableCellFormat();
        SetSide(f, Edge::Top,
                Side(cell.borders.top, top.outer.top, top.insideHorizontal, g.row == 0));
        SetSide(f, Edge::Bottom,
                Side(g.bottomCell->borders.bottom, bottom.outer.bottom, bottom.insideHorizontal,
                     g.row + g.rows == nRows));
        SetSide(f, Edge::Left,
                Side(cell.borders.left, top.outer.left, top.insideVertical, firstInRow));
        SetSide(f, Edge::Right,
                Side(g.rightCell->borders.right, top.outer.right, top.insideVertical, g.lastInRow));
        if (cell.shading) f.setBackground(ToQt(*cell.shading));
        qcell.setFormat(f);
    }
    // Merged last: the mark of a cell's first paragraph is the cell's own
    // format, spans included. The cells merged in are empty.
    for (const Region& g : regions) {
        if (g.rows > 1 || g.cols > 1) table->mergeCells(g.row, g.col, g.rows, g.cols);
    }
    return table;
}

}  // namespace rtf
