#include "main_window_keys.h"

namespace shell {

MainWindowKeys::MainWindowKeys(tk::Form& form, const rules::TableState& table,
                               const PlaceSlots& slots, tk::Image& pointer, GameCommands commands,
                               std::function<void()> readTable)
    : cursor(form, slots, pointer),
      table_(table),
      commands_(std::move(commands)),
      readTable_(std::move(readTable)),
      preview_(form) {
    preview_.KeyDown = [this](int keyCode, int shift, bool repeat) {
        return KeyDown(keyCode, shift, repeat);
    };
    // A player who takes the mouse is done with the cursor for now.
    preview_.MouseDown = [this] { cursor.Hide(); };
}

bool MainWindowKeys::KeyDown(int keyCode, int shift, bool repeat) {
    if (table_.NameWait) return false;
    if (GameShortcut(table_, commands_, keyCode, shift, repeat)) return true;
    // Keys with Ctrl or Alt are the desktop's.
    if ((shift & (tk::vbCtrlMask | tk::vbAltMask)) != 0) return false;
    if (keyCode == kTableKey) {
        if (!repeat) readTable_();
        return true;
    }
    return cursor.KeyDown(keyCode, repeat);
}

}  // namespace shell
