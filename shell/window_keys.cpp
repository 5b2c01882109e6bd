#include "window_keys.h"

#include "shell/form_main.h"

namespace shell {

bool GameShortcut(Form_Main& main, int keyCode, int shift, bool repeat) {
    if (main.table.NameWait) return false;
    if ((shift & (tk::vbCtrlMask | tk::vbAltMask)) != 0) return false;
    switch (keyCode) {
        case tk::vbKeyF1:
            if (!repeat) main.Command3_Click();
            return true;
        case tk::vbKeyF2:
            // The same question first as the button asks.
            if (!repeat) main.Command1_Click();
            return true;
        default:
            return false;
    }
}

SecondaryWindowKeys::SecondaryWindowKeys(tk::Form& window, Form_Main& main)
    : window_(window), main_(main), preview_(window) {
    preview_.KeyDown = [this](int keyCode, int shift, bool repeat) {
        return KeyDown(keyCode, shift, repeat);
    };
}

bool SecondaryWindowKeys::KeyDown(int keyCode, int shift, bool repeat) {
    if (keyCode == tk::vbKeyEscape && (shift & (tk::vbCtrlMask | tk::vbAltMask)) == 0) {
        // A held Esc closes this window only, not the next one in front.
        if (!repeat) window_.Close();
        return true;
    }
    return GameShortcut(main_, keyCode, shift, repeat);
}

}  // namespace shell
