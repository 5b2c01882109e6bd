#include "shell/richtext/text_document.h"

#include <QBrush>
#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>

namespace rtf {
namespace {

constexpr double kTwipsPerPixel = 15.0;

Qt::Alignment ToQt(Align a) {
    switch (a) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Justify:
            return Qt::AlignJustify;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat BlockFormat(const Paragraph& p) {
    QTextBlockFormat f;
    f.setAlignment(ToQt(p.align));
    f.setLeftMargin(p.leftTwips / kTwipsPerPixel);
    f.setRightMargin(p.rightTwips / kTwipsPerPixel);
    f.setTextIndent(p.firstTwips / kTwipsPerPixel);
    f.setTopMargin(p.beforeTwips / kTwipsPerPixel);
    f.setBottomMargin(p.afterTwips / kTwipsPerPixel);
    // A hanging indent holds a list label: its tab goes to the left indent,
    // where the wrapped lines begin. Tab stops count from the first line's start.
    if (p.firstTwips < 0) {
        f.setTabPositions({QTextOption::Tab(-p.firstTwips / kTwipsPerPixel, QTextOption::LeftTab)});
    }
    return f;
}

// Only what the run sets: the rest comes from the document's default font.
QTextCharFormat CharFormatOf(const CharFormat& c) {
    QTextCharFormat f;
    if (!c.font.empty()) {
        f.setFontFamilies({QString::fromStdString(c.font)});
    }
    if (c.halfPoints > 0) {
        f.setFontPointSize(c.halfPoints / 2.0);
    }
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.hasColour) {
        f.setForeground(QBrush(QColor(c.r, c.g, c.b)));
    }
    return f;
}

// Writes one paragraph's block: into the block the cursor stands in when it is
// still empty and unused, else into a new block after it.
void WriteParagraph(QTextCursor& cursor, const Paragraph& p, bool& freshBlock) {
    QTextBlockFormat block = BlockFormat(p);
    QTextCharFormat mark = CharFormatOf(p.markFormat);
    if (freshBlock) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(mark);
        freshBlock = false;
    } else {
        cursor.insertBlock(block, mark);
    }
    for (const Run& r : p.runs) {
        cursor.insertText(QString::fromUtf8(r.text.data(), qsizetype(r.text.size())),
                          CharFormatOf(r.format));
    }
}

// One table from the rows [first, last) of the document.
void WriteTable(QTextCursor& cursor, const std::vector<Paragraph>& rows, std::size_t first,
                std::size_t last) {
    int columns = 1;
    for (std::size_t i = first; i < last; ++i) {
        columns = std::max(columns, int(rows[i].cells.size()));
    }
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(3);
    // The widths the first row gives its cells, from their right edges.
    const std::vector<Cell>& cells = rows[first].cells;
    if (int(cells.size()) == columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (const Cell& c : cells) {
            if (c.rightTwips <= left) {
                widths.clear();
                break;
            }
            widths.append(
                QTextLength(QTextLength::FixedLength, (c.rightTwips - left) / kTwipsPerPixel));
            left = c.rightTwips;
        }
        format.setColumnWidthConstraints(widths);
    }
    QTextTable* table = cursor.insertTable(int(last - first), columns, format);
    for (std::size_t r = first; r < last; ++r) {
        const std::vector<Cell>& row = rows[r].cells;
        for (std::size_t c = 0; c < row.size(); ++c) {
            QTextCursor cellCursor = table->cellAt(int(r - first), int(c)).firstCursorPosition();
            bool fresh = true;
            for (const Paragraph& p : row[c].paragraphs) {
                WriteParagraph(cellCursor, p, fresh);
            }
        }
    }
}

}  // namespace

void FillTextDocument(QTextDocument& doc, const Document& d) {
    // A read-only view needs no undo history of its filling.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    bool freshBlock = true;
    const std::vector<Paragraph>& ps = d.paragraphs;
    for (std::size_t i = 0; i < ps.size();) {
        if (ps[i].tableRow < 0) {
            WriteParagraph(cursor, ps[i], freshBlock);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < ps.size() && ps[end].tableRow > 0) {
            ++end;
        }
        if (!freshBlock) {
            cursor.insertBlock();
        }
        WriteTable(cursor, ps, i, end);
        cursor.movePosition(QTextCursor::End);
        freshBlock = true;
        i = end;
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

}  // namespace rtf
