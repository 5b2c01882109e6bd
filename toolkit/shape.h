#pragma once
// A rectangle's outline in front of a window's images and behind its other
// controls. It takes no clicks and no focus: the images under it get them.

#include "toolkit.h"

namespace tk {

class Shape : public Widget {
  public:
    // Hidden at first.
    explicit Shape(QWidget* parent);
    // The outer edge of the outline, in twips.
    void Move(int left, int top, int width, int height);
    // A band of `line`, `pixels` wide, with a one-pixel edge of `edge` on both
    // sides, so that it shows on light and on dark ground alike.
    void SetBorder(Colour line, Colour edge, int pixels);
    // An image of the same window that stays in front of the outline where
    // the two meet, as the selection pointer over a marked place: its
    // picture is drawn again over the outline there. Null for none.
    void KeepInFront(const Image* image);
};

}  // namespace tk
