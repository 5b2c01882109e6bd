#pragma once
// The click and the double-click on a place of the table as the mouse gives
// them, for the keyboard cursor and for a screen reader's actions alike.

#include <functional>

#include "toolkit/toolkit.h"

namespace shell {

// Runs one step of a click (the slot's Click, or the DblClick that follows
// it), so that a caller can look at the table before and after it.
using ClickStep = std::function<void(bool doubleClickStep, const std::function<void()>& step)>;

// A click is the slot's Click; a double-click is Click then DblClick on a slot
// that takes double-clicks, two Clicks on the stock, which takes none. A
// hidden slot is no place to click: before the first deal a mouse click on a
// column finds nothing there.
void ClickPlace(tk::Image& slot, bool doubleClick, const ClickStep& around = {});

}  // namespace shell
