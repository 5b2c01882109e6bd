#pragma once
// The table told to a screen reader: the ten columns, the eight foundations,
// the stock and the waste as places with the help's names and the cards a
// player sees there, the click and the double-click of each, and the
// accessible focus on the place under the keyboard cursor.

#include "toolkit/accessible_places.h"

namespace shell {

class Form_Main;

class TablePlaces {
  public:
    explicit TablePlaces(Form_Main& main);
    // After each redraw of the table: the places that changed say so.
    void Changed() { places_.Changed(); }

  private:
    int CursorPlace() const;

    Form_Main& main_;
    tk::AccessiblePlaces places_;
};

}  // namespace shell
