#pragma once
// The rich-text part of the toolkit: reading a rich-text file and filling a Qt
// text document from rich text.
#include <string>

class QTextDocument;
class QTextEdit;
class QWidget;

namespace tk {
// Replaces the whole document by the rich text. Text without a font of its own
// takes the document's default font.
void ShowRichText(QTextDocument& doc, const std::string& rtf);
// A text view that also draws the leaders of tab stops (dots and lines that
// fill a tab's space), which Qt's layout of the text leaves out.
QTextEdit* NewRichTextEdit(QWidget* parent);
// Replaces the whole content of a view made by NewRichTextEdit by the rich
// text, all at once; a load still going on in it ends.
void SetViewText(QTextEdit& view, const std::string& rtf);
// Replaces the whole content of such a view by the rich text without holding
// up the game: a long text is read on a worker thread and the view filled in
// steps from the event loop, its start shown first. The same text as the
// view was last given is not read again. Either way the view shows the text
// from its beginning.
void LoadViewText(QTextEdit& view, std::string rtf);
// True while the view is still reading or filling a text given to
// LoadViewText.
bool ViewLoading(const QTextEdit& view);
// For the tests of a long load on a fast machine: each part of a load that
// follows (the worker's read, each step of the filling) waits this many
// milliseconds after the one before, the game's events served meanwhile, as
// on a slow machine with a long text. 0, the default: no wait.
void SetViewLoadPace(int milliseconds);
// Shows the view's document on its page: the document's page colour where it
// names one, else the desktop's ground for text; text that names no colour
// in the desktop's text colour (black or white instead where that would not
// read on a page colour the document names).
void ShowOnPage(QTextEdit& view);
// Fills the view again where the player's size or the desktop's font changed
// since its text was shown.
void RescaleViewText(QTextEdit& view);
// Reads the whole file; false when it is missing or unreadable.
bool ReadRichTextFile(const std::string& path, std::string& bytes);
}  // namespace tk
