#pragma once
// A heading of a rich-text view as a screen reader meets it: when a key takes
// the caret to a heading, the heading takes the accessible focus as an object
// of its own, a heading with its level and its text inside the view, so that
// the reader says it as a heading, once. Without a screen reader it is the
// caret's move alone.

class QObject;
class QTextBlock;
class QTextEdit;

namespace tk {

// The object inside the view that owns its caret and tells every move of it,
// to the view and through it to a screen reader: with its signals blocked
// the caret moves untold.
QObject* CaretTeller(QTextEdit& view);

// Puts the caret at the heading's start and tells the reader the heading.
void MoveCaretToHeading(QTextEdit& view, const QTextBlock& heading);

}  // namespace tk
