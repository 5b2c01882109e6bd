#pragma once
// What the keyboard does in the main window besides Tab, Enter and Space,
// which stay with the buttons: the keyboard cursor over the table, and the
// desktop's usual F2 for "neues Spiel" and F1 for "Hilfe", whichever control
// has the focus (the game's other windows hear them too: window_keys.h).
// While the best-time entry waits for a name, every key belongs to the name
// box.

#include "rules/table_state.h"
#include "shell/keyboard_cursor.h"
#include "shell/window_keys.h"
#include "toolkit/keyboard.h"

namespace shell {

class MainWindowKeys {
  public:
    MainWindowKeys(tk::Form& form, const rules::TableState& table, const PlaceSlots& slots,
                   tk::Image& pointer, GameCommands commands);
    KeyboardCursor cursor;

  private:
    bool KeyDown(int keyCode, int shift, bool repeat);

    const rules::TableState& table_;
    GameCommands commands_;
    tk::KeyPreview preview_;
};

}  // namespace shell
