#pragma once
// The headings of a rich-text view as a screen reader meets them: objects of
// their own inside the view, each a heading with its text.
// When a key takes the caret to a heading, that heading takes the accessible
// focus, so that the reader says it as a heading, once. Without a screen
// reader it is the caret's move alone.

class QAccessibleInterface;
class QObject;
class QPoint;
class QTextBlock;
class QTextEdit;

namespace tk {

// The object inside the view that owns its caret and tells every move of it,
// to the view and through it to a screen reader: with its signals blocked
// the caret moves untold.
QObject* CaretTeller(QTextEdit& view);

// The view is told to a screen reader as a read-only text with its headings
// as its children.
void TellAsTextView(QTextEdit& view);

// Puts the caret at the heading's start and tells the reader the heading.
void MoveCaretToHeading(QTextEdit& view, const QTextBlock& heading);

// True while a heading that a key went to has the accessible focus; the
// focus goes back to the text, where the caret now stands, when the caret
// leaves the heading.
bool HeadingHasFocus(QTextEdit& view);
void ReturnFocusToText(QTextEdit& view);
// The view took the keyboard focus anew (its window came back): the view
// itself has the accessible focus now, none of its headings.
void HeadingFocusEnded(QTextEdit& view);

// The view's headings as its accessible children, in the text's order: how
// many, the one at an index, the index of one (-1 for none of them), the one
// at a point of the screen (nullptr for none).
int HeadingCount(QTextEdit& view);
QAccessibleInterface* HeadingChild(QTextEdit& view, int index);
int HeadingIndex(QTextEdit& view, const QAccessibleInterface* child);
QAccessibleInterface* HeadingAt(QTextEdit& view, const QPoint& screen);

}  // namespace tk
