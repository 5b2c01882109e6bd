#pragma once
// What the keyboard does in the main window besides Tab, Enter and Space,
// which stay with the buttons: the keyboard cursor over the table, and the
// desktop's usual F2 for "neues Spiel" and F1 for "Hilfe", whichever control
// has the focus (the game's other windows hear them too: window_keys.h).
// While the best-time entry waits for a name, every key belongs to the name
// box.

#include "shell/keyboard_cursor.h"
#include "toolkit/keyboard.h"

namespace shell {

class Form_Main;

class MainWindowKeys {
  public:
    explicit MainWindowKeys(Form_Main& main);
    KeyboardCursor cursor;

  private:
    bool KeyDown(int keyCode, int shift, bool repeat);

    Form_Main& main_;
    tk::KeyPreview preview_;
};

}  // namespace shell
