#include "text_headings.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "toolkit/text_heading_access.h"

namespace tk {

namespace {

bool IsHeading(const QTextBlock& block) { return block.blockFormat().headingLevel() > 0; }

// The first heading after the block, or the last one before it; an invalid
// block where there is none that way.
QTextBlock HeadingAfter(QTextBlock block) {
    for (block = block.next(); block.isValid(); block = block.next())
        if (IsHeading(block)) return block;
    return {};
}
QTextBlock HeadingBefore(QTextBlock block) {
    for (block = block.previous(); block.isValid(); block = block.previous())
        if (IsHeading(block)) return block;
    return {};
}

// The caret at the heading's start, and the heading at the top of the view,
// where a sighted reader looks first.
void GoToHeading(QTextEdit& view, const QTextBlock& heading) {
    MoveCaretToHeading(view, heading);
    const qreal top = view.document()->documentLayout()->blockBoundingRect(heading).top();
    view.verticalScrollBar()->setValue(static_cast<int>(top));
}

}  // namespace

namespace {

// A key that moves the caret away from a heading that holds the accessible
// focus: the focus goes back to the text, which the reader then says with
// the caret's new line; the move itself is not told as well.
bool LeaveHeading(QTextEdit& view, QKeyEvent& key, const std::function<void(QKeyEvent&)>& qtKey) {
    if (!HeadingHasFocus(view)) return false;
    const int before = view.textCursor().position();
    {
        const QSignalBlocker quiet(CaretTeller(view));
        qtKey(key);
    }
    view.viewport()->update();
    if (view.textCursor().position() != before) {
        view.ensureCursorVisible();
        ReturnFocusToText(view);
    }
    return true;
}

}  // namespace

bool HeadingKey(QTextEdit& view, QKeyEvent& key, const std::function<void(QKeyEvent&)>& qtKey) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool next = key.key() == Qt::Key_H && mods == Qt::NoModifier;
    const bool previous = key.key() == Qt::Key_H && mods == Qt::ShiftModifier;
    const bool pageDown = key.key() == Qt::Key_PageDown && mods == Qt::NoModifier;
    const bool pageUp = key.key() == Qt::Key_PageUp && mods == Qt::NoModifier;
    if (!next && !previous && !pageDown && !pageUp) return LeaveHeading(view, key, qtKey);
    QTextDocument& doc = *view.document();
    const QTextBlock first = IsHeading(doc.firstBlock()) ? doc.firstBlock() : HeadingAfter(doc.firstBlock());
    if (!first.isValid()) return false;
    key.accept();
    const QTextBlock here = view.textCursor().block();

    if (next || previous) {
        // Past the last heading H goes round to the first, Shift+H from
        // before the first to the last, as a screen reader's own heading
        // keys do.
        QTextBlock to = next ? HeadingAfter(here) : HeadingBefore(here);
        if (!to.isValid()) {
            QTextBlock last = HeadingBefore(doc.lastBlock());
            if (IsHeading(doc.lastBlock())) last = doc.lastBlock();
            to = next ? first : last;
        }
        GoToHeading(view, to);
        return true;
    }

    // The page is turned as Qt turns it, without the caret's move being told;
    // then the caret goes where it lands, or to the first heading the page
    // passed over, and that one move is told.
    const QTextCursor before = view.textCursor();
    QTextCursor after;
    {
        const QSignalBlocker quiet(CaretTeller(view));
        qtKey(key);
        after = view.textCursor();
        view.setTextCursor(before);
    }
    QTextBlock stop;
    if (pageDown) {
        const QTextBlock b = HeadingAfter(here);
        if (b.isValid() && b.blockNumber() <= after.blockNumber()) stop = b;
    } else {
        // Going back, the nearest heading above: the one whose section the
        // reader was in, or the one before where the page lands.
        const QTextBlock b = HeadingBefore(here);
        if (b.isValid() && b.blockNumber() >= after.blockNumber()) stop = b;
    }
    if (stop.isValid()) {
        GoToHeading(view, stop);
    } else if (HeadingHasFocus(view)) {
        {
            const QSignalBlocker quiet(CaretTeller(view));
            view.setTextCursor(after);
        }
        ReturnFocusToText(view);
    } else {
        view.setTextCursor(after);
    }
    view.viewport()->update();
    return true;
}

}  // namespace tk
