#pragma once
// Mouse input as Qt 6 delivers it to a widget: a double-click is press,
// release, double-click, release; the second press comes as the double-click
// alone. Each event carries a time, as the desktop's do, on QTest's clock, so
// that these and QTest's own mouse events follow one another in time.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testinput {

// Milliseconds between the events of one double-click: well inside any
// double-click time.
inline constexpr int kFast = 40;

inline void Send(QWidget* w, QEvent::Type type, QPoint at) {
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QTest::lastMouseTimestamp += kFast;
    event.setTimestamp(static_cast<quint64>(QTest::lastMouseTimestamp));
    QApplication::sendEvent(w, &event);
}

// A pause longer than any double-click time before the next event.
inline void Pause() { QTest::lastMouseTimestamp += 5000; }

inline void Click(QWidget* w, QPoint at) {
    Pause();
    Send(w, QEvent::MouseButtonPress, at);
    Send(w, QEvent::MouseButtonRelease, at);
}

// The second half of a double-click: what a widget gets when the first
// click went to another widget or window just before.
inline void SecondPress(QWidget* w, QPoint at) {
    Send(w, QEvent::MouseButtonDblClick, at);
    Send(w, QEvent::MouseButtonRelease, at);
}

inline void DoubleClick(QWidget* w, QPoint at) {
    Click(w, at);
    SecondPress(w, at);
}

// Through the window system, as the desktop hands a press to the program: Qt
// itself then makes the second of two presses close in time and place a
// double-click, whichever windows they go to. The widget's window must be shown.
inline void SendToWindow(QWidget* w, QEvent::Type type, QPoint at) {
    QWindow* window = w->window()->windowHandle();
    const QPoint global = w->mapToGlobal(at);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QTest::lastMouseTimestamp += kFast;
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, Qt::LeftButton, type,
                        Qt::NoModifier, QTest::lastMouseTimestamp);
    QApplication::processEvents();
}

// A click through the window system; the one before it was long ago.
inline void ClickThroughWindow(QWidget* w, QPoint at) {
    Pause();
    SendToWindow(w, QEvent::MouseButtonPress, at);
    SendToWindow(w, QEvent::MouseButtonRelease, at);
}

// The second press and release of a double-click through the window system,
// right after a click elsewhere.
inline void SecondPressThroughWindow(QWidget* w, QPoint at) {
    SendToWindow(w, QEvent::MouseButtonPress, at);
    SendToWindow(w, QEvent::MouseButtonRelease, at);
}

}  // namespace testinput
