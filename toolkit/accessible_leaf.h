#pragma once
// An object on the accessibility bus that stands for one part of a widget (a
// place of the table, a heading of the help, a line told by the status bar)
// and has no parts of its own.
#include <QAccessibleInterface>

namespace tk::internal {

class AccessibleLeaf : public QAccessibleInterface {
  public:
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
};

}  // namespace tk::internal
