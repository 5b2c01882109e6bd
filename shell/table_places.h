#pragma once
// The table told to a screen reader: the ten columns, the eight foundations,
// the stock and the waste as places with the help's names and the cards a
// player sees there, the click and the double-click of each, and the
// accessible focus on the place under the keyboard cursor.

#include <functional>
#include <string>

#include "rules/table_state.h"
#include "shell/keyboard_cursor.h"
#include "shell/place_slots.h"
#include "toolkit/accessible_places.h"

namespace shell {

// A place in words, its name first ("Reihe 3: Pik 7"); number is the
// column's or the foundation's.
std::string PlaceInWords(const rules::TableState& table, TablePlace place, int number);

class TablePlaces {
  public:
    // A click or double-click on a place, as the mouse would give it.
    using PlaceClick = std::function<void(TablePlace place, int number, bool doubleClick)>;

    // The places read the table, stand where their slots are, and click
    // through click.
    TablePlaces(tk::Form& form, const rules::TableState& table, const PlaceSlots& slots,
                PlaceClick click);
    // After each redraw of the table: the places that changed say so.
    void Changed() { places_.Changed(); }
    // The keyboard cursor stands there now. False where it stood there
    // already, with the focus: a screen reader hears nothing new.
    bool Focus(const KeyboardCursor& cursor);
    // The cursor's place in words, its name first ("Reihe 3: Pik 7").
    std::string Said(const KeyboardCursor& cursor) const;

  private:
    int IndexOf(const KeyboardCursor& cursor) const;
    const rules::TableState& table_;
    tk::AccessiblePlaces places_;
};

}  // namespace shell
