// A label that a screen reader finds as the window's status bar: its text is
// there for the asking (Orca reads the status bar on its own command), and a
// clock that changes every second is not spoken every second.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "toolkit_internal.h"

namespace tk {

namespace {

constexpr const char* kStatusBarProperty = "tkStatusBar";

class StatusBarInterface : public QAccessibleWidget {
  public:
    explicit StatusBarInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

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
}

}  // namespace tk
