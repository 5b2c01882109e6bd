#pragma once
// The headings of a rich-text view, for a reader who skims: H and Shift+H
// take the caret to the next and the previous heading, and Page Down and
// Page Up stop at a heading that the page would pass over. A text without
// headings keeps Qt's own keys.

#include <functional>

class QKeyEvent;
class QTextEdit;

namespace tk {

// Handles the key where it is one of the headings' keys and the text has a
// heading, or where it takes the caret away from a heading a screen reader
// was told; true then. qtKey gives Qt's own handling of the key, which a page
// key takes as its first step.
bool HeadingKey(QTextEdit& view, QKeyEvent& key, const std::function<void(QKeyEvent&)>& qtKey);

}  // namespace tk
