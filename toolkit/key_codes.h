#pragma once
// The toolkit's key codes of Qt's key events; inside the toolkit only.

class QKeyEvent;

namespace tk {

// The key code of the KeyDown events (keyboard.h), 0 for keys without one.
int KeyCodeOf(const QKeyEvent* event);
// The shift state: vbShiftMask, vbCtrlMask, vbAltMask added up.
int ShiftOf(const QKeyEvent* event);

}  // namespace tk
