#pragma once
// The pieces that fill a Qt text document from a read document, shared by
// the paragraph writer (text_document.cpp) and the table writer
// (text_tables.cpp).

#include <QColor>
#include <cstddef>
#include <vector>

#include "richtext/rtf.h"

class QTextCursor;
class QTextTable;

namespace rtf {

constexpr double kTwipsPerPixel = 15.0;

inline QColor ToQt(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// Writes one paragraph's block: into the block the cursor stands in when it is
// still empty and unused, else into a new block after it.
void WriteParagraph(QTextCursor& cursor, const Document& d, const Paragraph& p, bool& freshBlock);

// One table from the rows [first, last) of rows; the cursor stands in an empty
// block where the table goes.
QTextTable* WriteTable(QTextCursor& cursor, const Document& d, const std::vector<Paragraph>& rows,
                       std::size_t first, std::size_t last);

// A blank line across which a thin rule is drawn, percent of the text's width
// long: where a new page began, and above the notes.
void WriteRule(QTextCursor& cursor, bool& freshBlock, double percent);

}  // namespace rtf
