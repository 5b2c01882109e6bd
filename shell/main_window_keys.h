#pragma once
// What the keyboard does in the main window besides Tab, Enter and Space,
// which stay with the buttons: the keyboard cursor over the table, the keys
// that act from anywhere on the table (the stock, a run laid onto a column,
// Esc for the selection), "T" that reads the whole table to a screen
// reader's user and "W" that says the last words again, and the desktop's
// usual F2 for "neues Spiel" and F1 for "Hilfe", whichever control has the
// focus (the game's other windows hear them too: window_keys.h).
// While the best-time entry waits for a name, every key belongs to the name
// box.

#include <functional>

#include "rules/table_state.h"
#include "shell/keyboard_cursor.h"
#include "shell/window_keys.h"
#include "toolkit/keyboard.h"

namespace shell {

// What the table's own keys do, wherever the cursor stands.
struct TableCommands {
    std::function<void()> turnStock;      // S: a click on the stock
    std::function<void()> dropSelection;  // Esc
    // Alt with a digit: the run of the cursor's place onto that column.
    std::function<void(int column)> layOnto;
    std::function<void()> readTable;  // T
    std::function<void()> sayAgain;   // W
};

class MainWindowKeys {
  public:
    // Letters that no control of the main window uses: "T" ("Tisch") for the
    // whole table, "S" for the stock ("Stapel"), "W" for the last words
    // again ("wiederholen").
    static constexpr int kTableKey = 'T';
    static constexpr int kStockKey = 'S';
    static constexpr int kAgainKey = 'W';

    MainWindowKeys(tk::Form& form, const rules::TableState& table, const PlaceSlots& slots,
                   tk::Image& pointer, GameCommands commands, TableCommands tableCommands);
    KeyboardCursor cursor;

  private:
    bool KeyDown(int keyCode, int shift, bool repeat);

    const rules::TableState& table_;
    GameCommands commands_;
    TableCommands tableCommands_;
    tk::KeyPreview preview_;
};

}  // namespace shell
