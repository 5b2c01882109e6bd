#pragma once
// Shows a read rich-text document in a Qt text document, as a rich-text view
// of the game shows it.

#include <QColor>
#include <QTextCursor>

#include <cstddef>

#include "richtext/rtf.h"

class QPainter;
class QRectF;
class QTextDocument;

namespace rtf {

// Fills a Qt text document from a read document in steps, so that a long
// document does not hold up the game: each step writes about as much text as
// the view lays out in a few milliseconds and ends one edit of the document.
// The filler clears the document at once and sets its page colour; d must
// outlive it. A long table is written as tables of some hundred cells each,
// one under the other; beyond the 5000th table row of a document the rows
// show as lines, their cells parted by tabs at the cells' edges. A text
// taller than some ten million pixels, which Qt's layout no longer copes
// with, ends there with a line saying the rest is left out.
// The sizes the text names for itself, times this from the next filling on:
// the player's size for the text windows and the desktop's larger font. 1
// shows the sizes as the text names them.
void SetPointScale(double scale);
double PointScale();
// The ground a document without a page colour is shown on (the view's, from
// the desktop's palette), from the next filling on: a colour the text names
// that would read there below 4.5:1 is shown in one that reads.
void SetGround(const QColor& ground);

class DocumentFiller {
  public:
    DocumentFiller(QTextDocument& doc, const Document& d);
    ~DocumentFiller();
    DocumentFiller(const DocumentFiller&) = delete;
    DocumentFiller& operator=(const DocumentFiller&) = delete;
    // Writes the next part; true once the whole document is written.
    bool Step();
    bool Done() const { return done_; }

  private:
    void Finish();

    QTextDocument& doc_;
    const Document& d_;
    QTextCursor cursor_;
    std::size_t next_ = 0;  // the paragraph the next step begins with
    QColor ground_;         // what the text is shown on
    std::size_t tableRows_ = 0;
    bool freshBlock_ = true;
    bool undo_;
    bool done_ = false;
};

// Replaces the whole content of doc with d, all at once. Text without a font or size of its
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
