// A label that a screen reader finds as the window's status bar: its text is
// there for the asking (Orca reads the status bar on its own command), and a
// clock that changes every second is not spoken every second.
//
// The status bar also carries what the game tells at once (the result of a
// move, the deal): a notification inside it that shows up with the words.
// Orca speaks a notification the moment it shows, wherever the focus is, and
// one that belongs to a status bar without the word "notification" before
// it. A name changed on the focused place would not do: Qt's bridge sends
// the object with that change instead of its new text, and Orca says nothing.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWindow>

#include <unordered_map>

#include "accessible_leaf.h"
#include "toolkit_internal.h"

namespace tk {

namespace {

constexpr const char* kStatusBarProperty = "tkStatusBar";

class StatusBarInterface;

// One utterance: made with its words, shown, and gone with the next one.
class NotificationInterface : public tk::internal::AccessibleLeaf {
  public:
    NotificationInterface(QLabel* bar, QString text) : bar_(bar), text_(std::move(text)) {}
    bool isValid() const override { return !bar_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return bar_ ? QAccessible::queryAccessibleInterface(bar_) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!bar_) return QRect();
        return QRect(bar_->mapToGlobal(QPoint(0, 0)), bar_->size());
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!bar_ || !bar_->isVisible()) s.invisible = true;
        return s;
    }

  private:
    QPointer<QLabel> bar_;
    QString text_;
};

// The notification of each status bar that has said something, by its label.
std::unordered_map<const QObject*, QAccessible::Id>& Notifications() {
    static std::unordered_map<const QObject*, QAccessible::Id> notifications;
    return notifications;
}

QAccessibleInterface* NotificationOf(const QObject* bar) {
    const auto found = Notifications().find(bar);
    return found == Notifications().end() ? nullptr : QAccessible::accessibleInterface(found->second);
}

class StatusBarInterface : public QAccessibleWidget {
  public:
    explicit StatusBarInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return NotificationOf(object()) != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? NotificationOf(object()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == NotificationOf(object()) ? 0 : -1;
    }
};

// Shows a new notification in the status bar with these words.
void Notify(QLabel* bar, const QString& words);

QAccessibleInterface* StatusBarFactory(const QString& key, QObject* object) {
    if (key != QLatin1String("QLabel") || !object->property(kStatusBarProperty).toBool())
        return nullptr;
    return new StatusBarInterface(static_cast<QLabel*>(object));
}

}  // namespace

void Label::TellAsStatusBar(const std::string& description) {
    static const bool installed = [] {
        QAccessible::installFactory(StatusBarFactory);
        return true;
    }();
    (void)installed;
    widget_->setProperty(kStatusBarProperty, true);
    widget_->setAccessibleDescription(Q(description));
    // Its notification goes with it.
    QObject::connect(widget_, &QObject::destroyed, [bar = static_cast<const QObject*>(widget_)] {
        const auto found = Notifications().find(bar);
        if (found == Notifications().end()) return;
        QAccessible::deleteAccessibleInterface(found->second);
        Notifications().erase(found);
    });
}

bool ScreenReaderListening() { return Env().listener || QAccessible::isActive(); }

void Label::Announce(const std::string& text) {
    if (text.empty()) return;
    if (Env().listener) {
        Env().listener(text);
        return;
    }
    if (!QAccessible::isActive()) return;
    // After the handler: the places that changed are told first, and the
    // words come last, so that they are what the reader says.
    QMetaObject::invokeMethod(
        widget_, [bar = static_cast<QLabel*>(widget_), words = Q(text)] { Notify(bar, words); },
        Qt::QueuedConnection);
}

namespace {

void Notify(QLabel* bar, const QString& words) {
    // A new object for every utterance: the reader has cached nothing of it,
    // and the one before is gone, so a review of the status bar finds the
    // last words only.
    if (QAccessibleInterface* old = NotificationOf(bar)) {
        QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        Notifications().erase(bar);
    }
    const QAccessible::Id id =
        QAccessible::registerAccessibleInterface(new NotificationInterface(bar, words));
    Notifications()[bar] = id;
    QAccessibleInterface* made = QAccessible::accessibleInterface(id);
    QAccessibleEvent created(made, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    QAccessibleEvent shown(made, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace

}  // namespace tk
