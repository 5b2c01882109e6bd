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

namespace tk {

namespace {

// One heading of a view: its text and level as they were when a key first
// reached it, and where it stands in the view now.
class HeadingInterface : public QAccessibleInterface {
  public:
    HeadingInterface(QTextEdit* view, int block, QString text, int level)
        : view_(view), block_(block), text_(std::move(text)), level_(level) {}
    bool isValid() const override { return !view_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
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
        if (view_ && view_->hasFocus() && view_->textCursor().blockNumber() == block_)
            s.focused = true;
        return s;
    }
    const QString& Text() const { return text_; }
    int Level() const { return level_; }

  private:
    QPointer<QTextEdit> view_;
    const int block_;
    const QString text_;
    const int level_;
};

// The headings told so far, by view and block: each stays the same object
// while the view's text stands, so that a reader that comes back to one
// finds the object it knows.
std::map<const QTextEdit*, std::map<int, QAccessible::Id>>& Told() {
    static std::map<const QTextEdit*, std::map<int, QAccessible::Id>> told;
    return told;
}

// The view's headings gone: with its text (the view stays known) or with
// the view.
void Forget(const QTextEdit* view, bool withView) {
    const auto found = Told().find(view);
    if (found == Told().end()) return;
    for (const auto& [block, id] : found->second) QAccessible::deleteAccessibleInterface(id);
    found->second.clear();
    if (withView) Told().erase(found);
}

QAccessibleInterface* HeadingOf(QTextEdit& view, const QTextBlock& heading) {
    auto [views, fresh] = Told().try_emplace(&view);
    if (fresh) {
        QObject::connect(&view, &QObject::destroyed, [key = &view] { Forget(key, true); });
        // A new text has other headings.
        QObject::connect(view.document(), &QTextDocument::contentsChanged, &view,
                         [key = &view] { Forget(key, false); });
    }
    std::map<int, QAccessible::Id>& headings = views->second;
    const int number = heading.blockNumber();
    const auto found = headings.find(number);
    if (found != headings.end()) {
        auto* known = static_cast<HeadingInterface*>(QAccessible::accessibleInterface(found->second));
        if (known != nullptr && known->Text() == heading.text() &&
            known->Level() == heading.blockFormat().headingLevel())
            return known;
        QAccessible::deleteAccessibleInterface(found->second);
        headings.erase(found);
    }
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(new HeadingInterface(
        &view, number, heading.text(), heading.blockFormat().headingLevel()));
    headings[number] = id;
    return QAccessible::accessibleInterface(id);
}

}  // namespace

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
    QAccessibleEvent focused(HeadingOf(view, heading), QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

}  // namespace tk
