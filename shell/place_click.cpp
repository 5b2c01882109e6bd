/*
 * Runs a slot's click handlers in the mouse's order, each through the caller's wrapper if there is
 * one.
 */
#include "place_click.h"

namespace shell {

void ClickPlace(tk::Image& slot, bool doubleClick, const ClickStep& around) {
    if (!slot.Visible()) return;
    auto run = [&around](bool doubleClickStep, const std::function<void()>& step) {
        if (around) {
            around(doubleClickStep, step);
        } else {
            step();
        }
    };
    if (slot.Click) run(false, slot.Click);
    // The first step may have ended the program; then no second step follows.
    if (!doubleClick || tk::ProgramEnding()) return;
    if (slot.DblClick) {
        run(true, slot.DblClick);
    } else if (slot.Click) {
        run(false, slot.Click);
    }
}

}  // namespace shell
