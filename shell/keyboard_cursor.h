#pragma once
// The keyboard cursor over the table: a frame around one of the places a
// player clicks, moved by the arrow keys, with one key for the click and one
// for the double-click on the place under it. It shows from the first arrow
// key on; a mouse click puts it away until the next arrow key.

#include <functional>

#include "shell/place_slots.h"
#include "toolkit/shape.h"
#include "toolkit/toolkit.h"

namespace shell {

class KeyboardCursor {
  public:
    // The places a click acts on: a column (its exposed card, or its empty
    // place), the stock, the waste.
    enum class Place { Column, Stock, Waste };

    // "K" for the click ("klicken"), "D" for the double-click: keys that no
    // control of the main window uses, so Tab, Enter and Space keep theirs.
    static constexpr int kClickKey = 'K';
    static constexpr int kDoubleClickKey = 'D';

    // The frame is drawn on the form, around the places' slots, behind the
    // selection pointer.
    KeyboardCursor(tk::Form& form, const PlaceSlots& slots, tk::Image& pointer);

    // An arrow key, the click key or the double-click key; a held arrow key
    // goes on moving, a held click key clicks once. False for every other key.
    bool KeyDown(int keyCode, bool repeat);
    void Hide();
    // Puts the frame around its place again after the table was redrawn: the
    // exposed card of a column moves as the column grows and shrinks.
    void Follow();

    bool Shown() const { return shown_; }
    Place At() const { return place_; }
    // The column it stands on, or the one it left for the stock or the waste.
    int Column() const { return column_; }
    // The frame the player sees.
    const tk::Shape& Frame() const { return frame_; }
    // The image that a mouse click on the cursor's place reaches.
    tk::Image& Slot() const;
    // After each arrow key, once the frame stands on its place.
    std::function<void()> Moved;

  private:
    void Show();
    void Move(int arrowKey);
    void Act(bool doubleClick);

    PlaceSlots slots_;
    tk::Shape frame_;
    Place place_ = Place::Column;
    int column_ = 1;
    bool shown_ = false;
};

}  // namespace shell
