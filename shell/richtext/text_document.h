#pragma once
// Shows a read rich-text document in a Qt text document, as a rich-text view
// of the game shows it.

#include "shell/richtext/rtf.h"

class QColor;
class QPainter;
class QRectF;
class QTextDocument;

namespace rtf {

// Replaces the whole content of doc with d. Text without a font or size of its
// own takes doc's default font; blanks are kept as they stand, so columns
// written with blanks line up in a monospace font. Table rows become rows of
// one QTextTable per table. Twips become pixels at 15 twips a pixel.
void FillTextDocument(QTextDocument& doc, const Document& d);

// Draws the leaders (dots, hyphens, lines) that fill the space of tabs going
// to a stop with a leader, which Qt's own layout leaves empty; in document
// coordinates, for the blocks within visible. Text without a colour of its
// own has the colour text.
void DrawTabLeaders(QPainter& painter, const QTextDocument& doc, const QRectF& visible,
                    const QColor& text);

}  // namespace rtf
