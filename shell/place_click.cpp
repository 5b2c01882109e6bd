#include "place_click.h"

namespace shell {

void ClickPlace(tk::Image& slot, bool doubleClick) {
    if (!slot.Visible()) return;
    if (slot.Click) slot.Click();
    if (!doubleClick || tk::ProgramEnding()) return;
    if (slot.DblClick) {
        slot.DblClick();
    } else if (slot.Click) {
        slot.Click();
    }
}

}  // namespace shell
