#include "keyboard_cursor.h"

#include "display/table_display.h"
#include "shell/place_click.h"
#include "toolkit/keyboard.h"

namespace shell {

namespace {

// The frame stands 5 pixels outside the place: a pixel of black, three of
// light blue, a pixel of black. Black edges show it on a white card, the blue on
// the dark green table and beside red and black cards, and the colour is not the
// yellow of the selection pointer. On a column the place is the whole column,
// from its first strip down to the exposed card: the frame then runs in the
// bare table between the columns, below the foundations and under the exposed
// card, and covers no strip of a card above the exposed one.
constexpr int kMargin = 5 * tk::kTwipsPerPixel;
constexpr tk::Colour kFrameLine = 0x00FFE000;  // red 0, green 224, blue 255
constexpr tk::Colour kFrameEdge = 0x00000000;
constexpr int kFrameBand = 3;

}  // namespace

KeyboardCursor::KeyboardCursor(tk::Form& form, const PlaceSlots& slots, tk::Image& pointer)
    : slots_(slots), frame_(form.Native()) {
    frame_.SetBorder(kFrameLine, kFrameEdge, kFrameBand);
    // The pointer above a selected column, and over the waste's top, reaches
    // into the frame's band: it stays whole in front of it.
    frame_.KeepInFront(&pointer);
}

KeyboardCursor::Place KeyboardCursor::At() const {
    if (!top_) return Place::Column;
    if (column_ <= rules::kFoundations) return Place::Foundation;
    return column_ == rules::kColumns ? Place::Waste : Place::Stock;
}

tk::Image& KeyboardCursor::Slot() const { return slots_.Of(At(), column_); }

void KeyboardCursor::Follow() {
    if (!shown_) return;
    const tk::Image& slot = Slot();
    int left = slot.Left(), top = slot.Top(), width = slot.Width(), height = slot.Height();
    if (!top_) {
        const display::ColumnRect r = display::ColumnPlace(column_, slot);
        left = r.left;
        top = r.top;
        width = r.width;
        height = r.height;
    }
    frame_.Move(left - kMargin, top - kMargin, width + 2 * kMargin, height + 2 * kMargin);
}

void KeyboardCursor::Show() {
    shown_ = true;
    Follow();
    frame_.SetVisible(true);
}

void KeyboardCursor::Reveal() {
    if (shown_) {
        Follow();
    } else {
        Show();
    }
    if (Moved) Moved(false);
}

void KeyboardCursor::Arrive(bool wasTop, int wasColumn, bool repeat) {
    // A held key that stays says so once. A key that shows the hidden frame
    // where it stood stays too: the reader may have the place already.
    const bool stayed = !repeat && wasTop == top_ && wasColumn == column_;
    if (shown_) {
        Follow();
    } else {
        Show();
    }
    if (Moved) Moved(stayed);
}

void KeyboardCursor::Hide() {
    shown_ = false;
    frame_.SetVisible(false);
}

// Both rows have ten places, one over the other. Left and Right go round a
// row: from its tenth place on to its first. Up goes to the place above the
// column, Down to the column below the place.
void KeyboardCursor::Move(int arrowKey) {
    switch (arrowKey) {
        case tk::vbKeyLeft:
            column_ = column_ == 1 ? rules::kColumns : column_ - 1;
            break;
        case tk::vbKeyRight:
            column_ = column_ == rules::kColumns ? 1 : column_ + 1;
            break;
        case tk::vbKeyUp:
            top_ = true;
            break;
        case tk::vbKeyDown:
            top_ = false;
            break;
        default:
            break;
    }
}

int KeyboardCursor::ColumnOfDigit(int keyCode) {
    if (keyCode == '0') return rules::kColumns;
    return keyCode >= '1' && keyCode <= '9' ? keyCode - '0' : 0;
}

// The click and the double-click reach the handlers as the mouse's do.
void KeyboardCursor::Act(bool doubleClick) {
    if (Click) {
        Click(At(), column_, doubleClick);
    } else {
        ClickPlace(Slot(), doubleClick);
    }
}

bool KeyboardCursor::KeyDown(int keyCode, bool repeat) {
    const bool wasTop = top_;
    const int wasColumn = column_;
    switch (keyCode) {
        case tk::vbKeyLeft:
        case tk::vbKeyRight:
        case tk::vbKeyUp:
        case tk::vbKeyDown:
            // The first arrow key shows the cursor where it stands.
            if (shown_) Move(keyCode);
            Arrive(wasTop, wasColumn, repeat);
            return true;
        case kWasteKey:
            top_ = true;
            column_ = rules::kColumns;
            Arrive(wasTop, wasColumn, repeat);
            return true;
        case kClickKey:
        case kDoubleClickKey:
            if (!shown_) {
                Arrive(wasTop, wasColumn, repeat);
            } else if (!repeat) {
                // A held key clicks once, as a held mouse button does.
                Act(keyCode == kDoubleClickKey);
            }
            return true;
        default:
            break;
    }
    // A digit jumps to its column, the cursor shown there.
    if (const int column = ColumnOfDigit(keyCode); column != 0) {
        top_ = false;
        column_ = column;
        Arrive(wasTop, wasColumn, repeat);
        return true;
    }
    return false;
}

}  // namespace shell
