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
// Shows the view's document as a word processor shows a page, whatever the
// desktop's colours: on the document's page colour (white unless it names
// one), with black as the colour of text that names none.
void ShowOnPage(QTextEdit& view);
// Reads the whole file; false when it is missing or unreadable.
bool ReadRichTextFile(const std::string& path, std::string& bytes);
}  // namespace tk
