#pragma once
// The keyboard cursor over the table: a frame around one of the places a
// player reads or clicks, moved by the arrow keys and the digit keys, with one
// key for the click and one for the double-click on the place under it. It
// shows from the first arrow or digit key on; a mouse click puts it away until
// the next one.

#include <functional>

#include "shell/place_slots.h"
#include "toolkit/shape.h"
#include "toolkit/toolkit.h"

namespace shell {

class KeyboardCursor {
  public:
    // A foundation is only read: a click there does nothing.
    using Place = TablePlace;

    // "K" for the click ("klicken"), "D" for the double-click: keys that no
    // control of the main window uses, so Tab, Enter and Space keep theirs.
    static constexpr int kClickKey = 'K';
    static constexpr int kDoubleClickKey = 'D';
    // "O" goes to the waste ("offener Ablagestapel") from anywhere.
    static constexpr int kWasteKey = 'O';

    // The frame is drawn on the form, around the places' slots, behind the
    // selection pointer.
    KeyboardCursor(tk::Form& form, const PlaceSlots& slots, tk::Image& pointer);

    // An arrow key, a digit key (1 to 9 and 0 for columns 1 to 10), the waste
    // key, the click key or the double-click key; a held arrow key goes on
    // moving, a held click key clicks once. While the frame is put away, the
    // click keys show it where it stands, as the first arrow key does. False
    // for every other key.
    bool KeyDown(int keyCode, bool repeat);
    // The column a digit key names, 0 for any other key.
    static int ColumnOfDigit(int keyCode);
    void Hide();
    // Shows the frame where it stands, and the place is focused as after an
    // arrow key: the way back to the table after a message box.
    void Reveal();
    // Puts the frame around its place again after the table was redrawn: the
    // exposed card of a column moves as the column grows and shrinks.
    void Follow();

    bool Shown() const { return shown_; }
    Place At() const;
    // The column it stands on, or the one under the place it stands on in
    // the row above (so a foundation's number).
    int Column() const { return column_; }
    // The frame the player sees.
    const tk::Shape& Frame() const { return frame_; }
    // The image that a mouse click on the cursor's place reaches.
    tk::Image& Slot() const;
    // After each arrow, digit or waste key, once the frame stands on its
    // place; stayed where the key left it on the place it stood on.
    std::function<void(bool stayed)> Moved;
    // The click keys' click on the cursor's place; unset, the mouse's.
    std::function<void(Place place, int column, bool doubleClick)> Click;

  private:
    void Show();
    // Shows the frame at the place the key brought it to.
    void Arrive(bool wasTop, int wasColumn, bool repeat);
    void Move(int arrowKey);
    void Act(bool doubleClick);

    PlaceSlots slots_;
    tk::Shape frame_;
    bool top_ = false;  // in the row above the columns
    int column_ = 1;
    bool shown_ = false;
};

}  // namespace shell
