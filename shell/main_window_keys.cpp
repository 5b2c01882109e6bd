#include "main_window_keys.h"

#include "shell/form_main.h"
#include "shell/window_keys.h"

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
    if (GameShortcut(main_, keyCode, shift, repeat)) return true;
    // Keys with Ctrl or Alt are the desktop's.
    if ((shift & (tk::vbCtrlMask | tk::vbAltMask)) != 0) return false;
    return cursor.KeyDown(keyCode, repeat);
}

}  // namespace shell
