#pragma once
// Mouse input as a desktop delivers it: a double-click is press, release,
// press, double-click, release.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace testinput {

inline void Click(QWidget* w, QPoint at) {
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

inline void DoubleClick(QWidget* w, QPoint at) {
    Click(w, at);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), QPointF(w->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

}  // namespace testinput
