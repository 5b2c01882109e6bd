#pragma once
// The keyboard as the game's windows hear it: key codes, and a window's look
// at every key and mouse press before its controls get them.

#include <functional>
#include <memory>

namespace tk {

class Form;

// Key codes of the KeyDown events.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyF1 = 112;
inline constexpr int vbKeyF2 = 113;
// The letters and digits have their upper-case character as code: 'K', '7'.

// The shift state beside a key code.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// What a window hears before its controls: every key pressed while one of its
// controls (or the window itself) has the focus, and every mouse button
// pressed over it. Message boxes and other windows are not part of it.
class KeyPreview {
  public:
    explicit KeyPreview(Form& form);
    ~KeyPreview();
    KeyPreview(const KeyPreview&) = delete;
    KeyPreview& operator=(const KeyPreview&) = delete;

    // A key pressed: its code (0 for keys without one), the shift state and
    // whether it is the keyboard's repeat of a key held down. Returning true
    // takes the key: the control with the focus never sees it.
    std::function<bool(int keyCode, int shift, bool repeat)> KeyDown;
    // A mouse button pressed anywhere in the window, before the control under
    // the mouse gets it.
    std::function<void()> MouseDown;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
