#include "main_window_keys.h"

namespace shell {

MainWindowKeys::MainWindowKeys(tk::Form& form, const rules::TableState& table,
                               const PlaceSlots& slots, tk::Image& pointer, GameCommands commands,
                               TableCommands tableCommands)
    : cursor(form, slots, pointer),
      table_(table),
      commands_(std::move(commands)),
      tableCommands_(std::move(tableCommands)),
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
    // Alt with a digit lays the run where the cursor stands onto that column:
    // with the digit that jumps to the run, a move takes two keys.
    if (shift == tk::vbAltMask) {
        const int target = KeyboardCursor::ColumnOfDigit(keyCode);
        if (target == 0) return false;
        if (!cursor.Shown()) {
            // As the click keys do: first the frame, where the run would come from.
            cursor.Reveal();
        } else if (!repeat) {
            tableCommands_.layOnto(target);
        }
        return true;
    }
    // Other keys with Ctrl or Alt are the desktop's.
    if ((shift & (tk::vbCtrlMask | tk::vbAltMask)) != 0) return false;
    // A held key of these acts once.
    switch (keyCode) {
        case kTableKey:
            if (!repeat) tableCommands_.readTable();
            return true;
        case kStockKey:
            if (!repeat) tableCommands_.turnStock();
            return true;
        case kAgainKey:
            if (!repeat) tableCommands_.sayAgain();
            return true;
        case tk::vbKeyEscape:
            if (!repeat) tableCommands_.dropSelection();
            return true;
        default:
            break;
    }
    return cursor.KeyDown(keyCode, repeat);
}

}  // namespace shell
