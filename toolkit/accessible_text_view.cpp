// A rich-text view (the help, the best-time list) as a screen reader finds
// it: a read-only text whose caret the reader follows line by line, as Qt's
// own text view offers it, and whose headings are its children, so that a
// reader finds each heading inside the text it belongs to.

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

#include "text_heading_access.h"
#include "toolkit_internal.h"

namespace tk {

namespace {

constexpr const char* kTextViewProperty = "tkTextView";

class TextViewInterface : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextViewInterface(QTextEdit* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = View().isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return View().toPlainText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return HeadingCount(View()); }
    QAccessibleInterface* child(int index) const override { return HeadingChild(View(), index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return HeadingIndex(View(), child);
    }
    QAccessibleInterface* childAt(int x, int y) const override { return HeadingAt(View(), {x, y}); }

    // The caret and the selection.
    void selection(int index, int* start, int* end) const override {
        const QTextCursor c = View().textCursor();
        *start = *end = 0;
        if (index != 0 || !c.hasSelection()) return;
        *start = c.selectionStart();
        *end = c.selectionEnd();
    }
    int selectionCount() const override { return View().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor c = View().textCursor();
        c.clearSelection();
        View().setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        QTextCursor c = CursorAt(start);
        c.setPosition(Clamped(end), QTextCursor::KeepAnchor);
        View().setTextCursor(c);
    }
    int cursorPosition() const override { return View().textCursor().position(); }
    void setCursorPosition(int position) override { View().setTextCursor(CursorAt(position)); }

    // The text, by the document's positions.
    QString text(int start, int end) const override {
        QTextCursor c = CursorAt(start);
        c.setPosition(Clamped(end), QTextCursor::KeepAnchor);
        return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    int characterCount() const override {
        QTextCursor c(View().document());
        c.movePosition(QTextCursor::End);
        return c.position();
    }
    // A line is a line as the view shows it, wrapped at the view's edge: the
    // caret's Down goes to the next one, and the reader says that one.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        LineAt(offset, start, end);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        LineAt(offset, start, end);
        if (*start == 0) {
            *end = 0;
            return QString();
        }
        // The line before ends where this one begins, or before the
        // paragraph's end between them.
        LineAt(*start - 1, start, end);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        LineAt(offset, start, end);
        const int count = characterCount();
        const QTextBlock block = View().document()->findBlock(*start);
        // A paragraph's end lies between its last line and the next one.
        const int next = *end == block.position() + block.length() - 1 ? *end + 1 : *end;
        if (next >= count) {
            *start = *end = count;
            return QString();
        }
        LineAt(next, start, end);
        return text(*start, *end);
    }

    QRect characterRect(int offset) const override {
        const QTextCursor c = CursorAt(offset);
        QRect r = View().cursorRect(c);
        const QString character = text(offset, offset + 1);
        r.setWidth(character.isEmpty() ? 1 : QFontMetrics(c.charFormat().font()).horizontalAdvance(character));
        return QRect(View().viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return View().cursorForPosition(View().viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override {
        const QRect r = View().cursorRect(CursorAt(start));
        QScrollBar* bar = View().verticalScrollBar();
        bar->setValue(bar->value() + r.top());
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        (void)offset;
        return QString();
    }

  private:
    QTextEdit& View() const { return *static_cast<QTextEdit*>(widget()); }
    int Clamped(int position) const { return std::clamp(position, 0, characterCount()); }
    QTextCursor CursorAt(int position) const {
        QTextCursor c(View().document());
        c.setPosition(Clamped(position));
        return c;
    }
    // The shown line around the position: its first position and the one
    // after its last character.
    void LineAt(int offset, int* start, int* end) const {
        const QTextBlock block = View().document()->findBlock(Clamped(offset));
        *start = *end = block.position();
        // The view lays out a long text in parts as it goes; a reader may ask
        // about a line further on.
        View().document()->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() == 0) return;
        const QTextLine line = layout->lineForTextPosition(Clamped(offset) - block.position());
        if (!line.isValid()) return;
        *start = block.position() + line.textStart();
        *end = *start + line.textLength();
    }
};

QAccessibleInterface* TextViewFactory(const QString&, QObject* object) {
    // A view being destroyed is asked about once more when it is only a
    // widget any longer: then Qt's own interface for a widget does.
    auto* view = qobject_cast<QTextEdit*>(object);
    if (view == nullptr || !view->property(kTextViewProperty).toBool()) return nullptr;
    return new TextViewInterface(view);
}

}  // namespace

void TellAsTextView(QTextEdit& view) {
    static const bool installed = [] {
        QAccessible::installFactory(TextViewFactory);
        return true;
    }();
    (void)installed;
    view.setProperty(kTextViewProperty, true);
}

}  // namespace tk
