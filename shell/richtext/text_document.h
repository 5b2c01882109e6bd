#pragma once
// Shows a read rich-text document in a Qt text document, as a rich-text view
// of the game shows it.

#include "shell/richtext/rtf.h"

class QTextDocument;

namespace rtf {

// Replaces the whole content of doc with d. Text without a font or size of its
// own takes doc's default font; blanks are kept as they stand, so columns
// written with blanks line up in a monospace font. Table rows become rows of
// one QTextTable per table. Twips become pixels at 15 twips a pixel.
void FillTextDocument(QTextDocument& doc, const Document& d);

}  // namespace rtf
