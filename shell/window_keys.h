#pragma once
// The keys of the game's other windows, the help window and the best-time
// window: F1 and F2 act there as in the main window, and Esc closes the
// window as its close box does, so that a player without a mouse never needs
// the desktop to get back to the table.

#include <functional>

#include "rules/table_state.h"
#include "toolkit/keyboard.h"
#include "toolkit/toolkit.h"

namespace shell {

// What the game's shortcut keys do: the main window's buttons.
struct GameCommands {
    std::function<void()> newGame;  // "neues Spiel", with its question
    std::function<void()> help;     // "Hilfe"
};

// F1 for "Hilfe" and F2 for "neues Spiel" (with its question), from whichever
// window of the game has the focus. False, leaving the key to the control
// with the focus, for every other key, for keys with Ctrl or Alt, which are
// the desktop's, and while the best-time entry waits for a name.
bool GameShortcut(const rules::TableState& table, const GameCommands& commands, int keyCode,
                  int shift, bool repeat);

class SecondaryWindowKeys {
  public:
    SecondaryWindowKeys(tk::Form& window, const rules::TableState& table, GameCommands commands);

  private:
    bool KeyDown(int keyCode, int shift, bool repeat);

    tk::Form& window_;
    const rules::TableState& table_;
    GameCommands commands_;
    tk::KeyPreview preview_;
};

}  // namespace shell
