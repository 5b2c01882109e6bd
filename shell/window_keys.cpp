/*
 * Routes key presses in a secondary window: the preview handler tries Esc first, then hands other
 * keys to the shared shortcut test, and true means the key is used up.
 */
#include "window_keys.h"

namespace shell {

bool GameShortcut(const rules::TableState& table, const GameCommands& commands, int keyCode,
                  int shift, bool repeat) {
    if (table.NameWait) return false;
    // Shift alone passes, so Shift+F1 still calls help.
    if ((shift & (tk::vbCtrlMask | tk::vbAltMask)) != 0) return false;
    switch (keyCode) {
        case tk::vbKeyF1:
            // A repeat runs nothing yet still returns true, so a held key stays away from the
            // focused control.
            if (!repeat) commands.help();
            return true;
        case tk::vbKeyF2:
            // The same question first as the button asks.
            if (!repeat) commands.newGame();
            return true;
        default:
            return false;
    }
}

SecondaryWindowKeys::SecondaryWindowKeys(tk::Form& window, const rules::TableState& table,
                                         GameCommands commands)
    : window_(window), table_(table), commands_(std::move(commands)), preview_(window) {
    // The handler captures this object's address, so the object must stay in place while keys can
    // arrive.
    preview_.KeyDown = [this](int keyCode, int shift, bool repeat) {
        return KeyDown(keyCode, shift, repeat);
    };
}

bool SecondaryWindowKeys::KeyDown(int keyCode, int shift, bool repeat) {
    // Comes before GameShortcut and its NameWait test, so Esc closes the window even while a name
    // is awaited.
    if (keyCode == tk::vbKeyEscape && (shift & (tk::vbCtrlMask | tk::vbAltMask)) == 0) {
        // A held Esc closes this window only, not the next one in front.
        if (!repeat) window_.Close();
        return true;
    }
    return GameShortcut(table_, commands_, keyCode, shift, repeat);
}

}  // namespace shell
