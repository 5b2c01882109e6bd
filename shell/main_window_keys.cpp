#include "main_window_keys.h"

#include "shell/form_main.h"

namespace shell {

MainWindowKeys::MainWindowKeys(Form_Main& main) : cursor(main), main_(main), preview_(main.form) {
    preview_.KeyDown = [this](int keyCode, int shift, bool repeat) {
        return KeyDown(keyCode, shift, repeat);
    };
    // A player who takes the mouse is done with the cursor for now.
    preview_.MouseDown = [this] { cursor.Hide(); };
}

bool MainWindowKeys::KeyDown(int keyCode, int shift, bool repeat) {
    if (main_.table.NameWait) return false;
    // Keys with Ctrl or Alt are the desktop's.
    if ((shift & (tk::vbCtrlMask | tk::vbAltMask)) != 0) return false;
    switch (keyCode) {
        case tk::vbKeyF1:
            if (!repeat) main_.Command3_Click();
            return true;
        case tk::vbKeyF2:
            // The same question first as the button asks.
            if (!repeat) main_.Command1_Click();
            return true;
        default:
            return cursor.KeyDown(keyCode, repeat);
    }
}

}  // namespace shell
