/*
 * Turns Qt's key events into the toolkit's key codes and shift masks, and lets a window hear key
 * and mouse presses before its controls do. Each KeyPreview puts its own filter on the application
 * object, which sees events on their way to their receivers, narrows them to one window and calls
 * the owner's handlers. Only KeyDown's result can stop an event; a mouse press goes on to its
 * control regardless. The handlers are looked up at each event, so they may be set after
 * construction.
 */
#include "keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "key_codes.h"
#include "toolkit.h"

namespace tk {

int KeyCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Tab:
            return vbKeyTab;
        case Qt::Key_Space:
            return vbKeySpace;
        case Qt::Key_Left:
            return vbKeyLeft;
        case Qt::Key_Up:
            return vbKeyUp;
        case Qt::Key_Right:
            return vbKeyRight;
        case Qt::Key_Down:
            return vbKeyDown;
        case Qt::Key_F1:
            return vbKeyF1;
        case Qt::Key_F2:
            return vbKeyF2;
        default:
            break;
    }
    // Qt numbers these keys by their upper-case character, so the value passes through: the K key
    // gives 75 with or without Shift.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    return 0;
}

int ShiftOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

namespace {

// Sees the events of every widget of the application and keeps those of one
// window. A key the focused control leaves alone travels on to its parents;
// it is looked at once, where it arrives first.
class PreviewFilter : public QObject {
  public:
    PreviewFilter(Form& form, KeyPreview& owner)
        : form_(form), window_(form.Native()), owner_(owner) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonDblClick) {
            return false;
        }
        // Qt also sends a press to the QWindow behind the widgets, for which the cast below would
        // be invalid.
        if (!object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        if (widget->window() != window_) return false;
        if (type != QEvent::KeyPress) {
            if (owner_.MouseDown) owner_.MouseDown();
            return false;
        }
        // focusWidget() is null while no child has taken the focus; keys then arrive at the window
        // itself.
        QWidget* first = window_->focusWidget() != nullptr ? window_->focusWidget() : window_;
        if (widget != first || !owner_.KeyDown) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Escape while cards are carried puts them back, and is nothing else.
        if (key->key() == Qt::Key_Escape && form_.Carrying()) return false;
        return owner_.KeyDown(KeyCodeOf(key), ShiftOf(key), key->isAutoRepeat());
    }

  private:
    Form& form_;
    QWidget* window_;
    KeyPreview& owner_;
};

}  // namespace

struct KeyPreview::Impl {
    std::unique_ptr<PreviewFilter> filter;
};

KeyPreview::KeyPreview(Form& form) : impl_(std::make_unique<Impl>()) {
    impl_->filter = std::make_unique<PreviewFilter>(form, *this);
    // The application must exist by now, since instance() is null before it.
    QCoreApplication::instance()->installEventFilter(impl_->filter.get());
}

// Deleting the filter also takes it off the application, as with any QObject. Impl must be
// complete here for unique_ptr to delete it.
KeyPreview::~KeyPreview() = default;

}  // namespace tk
