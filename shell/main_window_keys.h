#pragma once
// What the keyboard does in the main window besides Tab, Enter and Space,
// which stay with the buttons: the keyboard cursor over the table, "T" that
// reads the whole table to a screen reader's user, and the desktop's usual F2
// for "neues Spiel" and F1 for "Hilfe", whichever control has the focus (the
// game's other windows hear them too: window_keys.h).
// While the best-time entry waits for a name, every key belongs to the name
// box.

#include "rules/table_state.h"
#include "shell/keyboard_cursor.h"
#include "shell/window_keys.h"
#include "toolkit/keyboard.h"

namespace shell {

class MainWindowKeys {
  public:
    // "T" ("Tisch") for the whole table: it changes nothing, so no control
    // of the main window needs it.
    static constexpr int kTableKey = 'T';

    MainWindowKeys(tk::Form& form, const rules::TableState& table, const PlaceSlots& slots,
                   tk::Image& pointer, GameCommands commands, std::function<void()> readTable);
    KeyboardCursor cursor;

  private:
    bool KeyDown(int keyCode, int shift, bool repeat);

    const rules::TableState& table_;
    GameCommands commands_;
    std::function<void()> readTable_;
    tk::KeyPreview preview_;
};

}  // namespace shell
