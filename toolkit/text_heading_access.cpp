#include "text_heading_access.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <map>
#include <vector>

#include "accessible_leaf.h"

namespace tk {

namespace {

int HeadingHoldingFocus(QTextEdit& view);

// One heading of a view: its text as it was when a reader first met it, and
// where it stands in the view now. Its level stays with the text: Qt 6.4's
// bridge passes no object attributes, by which a reader would learn it.
class HeadingInterface : public tk::internal::AccessibleLeaf {
  public:
    HeadingInterface(QTextEdit* view, int block, QString text)
        : view_(view), block_(block), text_(std::move(text)) {}
    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return text_;
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!view_) return QRect();
        const QTextBlock block = view_->document()->findBlockByNumber(block_);
        if (!block.isValid()) return QRect();
        QRectF r = view_->document()->documentLayout()->blockBoundingRect(block);
        r.translate(-view_->horizontalScrollBar()->value(), -view_->verticalScrollBar()->value());
        return QRect(view_->viewport()->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
    }
    QAccessible::Role role() const override { return QAccessible::Heading; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        if (!view_ || !view_->isVisible()) s.invisible = true;
        if (view_ && view_->hasFocus() && HeadingHoldingFocus(*view_) == block_) s.focused = true;
        return s;
    }

  private:
    QPointer<QTextEdit> view_;
    const int block_;
    const QString text_;
};

// The headings of each view that a reader has met: the blocks that are
// headings, found once for each text, and an object for each heading asked
// for, which stays the same object while the text stands, so that a reader
// that comes back to one finds the object it knows.
struct ViewHeadings {
    bool found = false;
    int focused = -1;  // the block of the heading that has the accessible focus
    std::vector<int> blocks;
    std::map<int, QAccessible::Id> objects;
};

std::map<const QTextEdit*, ViewHeadings>& Known() {
    static std::map<const QTextEdit*, ViewHeadings> known;
    return known;
}

// The view's headings gone: with its text (the view stays known) or with
// the view.
void Forget(const QTextEdit* view, bool withView) {
    const auto found = Known().find(view);
    if (found == Known().end()) return;
    for (const auto& [block, id] : found->second.objects) QAccessible::deleteAccessibleInterface(id);
    found->second = ViewHeadings{};
    if (withView) Known().erase(found);
}

ViewHeadings& HeadingsOf(QTextEdit& view) {
    auto [entry, fresh] = Known().try_emplace(&view);
    if (fresh) {
        QObject::connect(&view, &QObject::destroyed, [key = &view] { Forget(key, true); });
        // A new text has other headings.
        QObject::connect(view.document(), &QTextDocument::contentsChanged, &view,
                         [key = &view] { Forget(key, false); });
    }
    ViewHeadings& headings = entry->second;
    if (!headings.found) {
        headings.found = true;
        for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().headingLevel() > 0) headings.blocks.push_back(b.blockNumber());
    }
    return headings;
}

QAccessibleInterface* ObjectFor(QTextEdit& view, ViewHeadings& headings, int number) {
    const auto found = headings.objects.find(number);
    if (found != headings.objects.end()) return QAccessible::accessibleInterface(found->second);
    const QTextBlock block = view.document()->findBlockByNumber(number);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(
        new HeadingInterface(&view, number, block.text()));
    headings.objects[number] = id;
    return QAccessible::accessibleInterface(id);
}

int HeadingHoldingFocus(QTextEdit& view) {
    const auto found = Known().find(&view);
    return found == Known().end() ? -1 : found->second.focused;
}

}  // namespace

bool HeadingHasFocus(QTextEdit& view) { return HeadingHoldingFocus(view) >= 0; }

void HeadingFocusEnded(QTextEdit& view) {
    const auto found = Known().find(&view);
    if (found != Known().end()) found->second.focused = -1;
}

void ReturnFocusToText(QTextEdit& view) {
    const auto found = Known().find(&view);
    if (found == Known().end() || found->second.focused < 0) return;
    found->second.focused = -1;
    if (!QAccessible::isActive() || !view.hasFocus()) return;
    QAccessibleEvent focused(&view, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

QObject* CaretTeller(QTextEdit& view) {
    for (QObject* child : view.children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0) return child;
    return nullptr;
}

void MoveCaretToHeading(QTextEdit& view, const QTextBlock& heading) {
    if (!QAccessible::isActive()) {
        view.setTextCursor(QTextCursor(heading));
        return;
    }
    // The caret's move untold: the reader would read the heading's line as
    // a line first. The heading, focused, is said as a heading instead.
    {
        const QSignalBlocker quiet(CaretTeller(view));
        view.setTextCursor(QTextCursor(heading));
    }
    view.viewport()->update();
    ViewHeadings& headings = HeadingsOf(view);
    headings.focused = heading.blockNumber();
    QAccessibleEvent focused(ObjectFor(view, headings, heading.blockNumber()), QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

int HeadingCount(QTextEdit& view) { return static_cast<int>(HeadingsOf(view).blocks.size()); }

QAccessibleInterface* HeadingChild(QTextEdit& view, int index) {
    ViewHeadings& headings = HeadingsOf(view);
    if (index < 0 || index >= static_cast<int>(headings.blocks.size())) return nullptr;
    return ObjectFor(view, headings, headings.blocks[static_cast<std::size_t>(index)]);
}

int HeadingIndex(QTextEdit& view, const QAccessibleInterface* child) {
    if (child == nullptr) return -1;
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    ViewHeadings& headings = HeadingsOf(view);
    for (std::size_t i = 0; i < headings.blocks.size(); ++i) {
        const auto found = headings.objects.find(headings.blocks[i]);
        if (found != headings.objects.end() && found->second == id) return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* HeadingAt(QTextEdit& view, const QPoint& screen) {
    const int block = view.cursorForPosition(view.viewport()->mapFromGlobal(screen)).blockNumber();
    ViewHeadings& headings = HeadingsOf(view);
    for (std::size_t i = 0; i < headings.blocks.size(); ++i)
        if (headings.blocks[i] == block) return HeadingChild(view, static_cast<int>(i));
    return nullptr;
}

}  // namespace tk
