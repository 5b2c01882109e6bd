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
    void Changed();
    // The keyboard cursor stands there now. False where it stood there
    // already, with the focus: a screen reader hears nothing new.
    bool Focus(const KeyboardCursor& cursor);
    // The cursor's place in words, its name first ("Reihe 3: Pik 7").
    std::string Said(const KeyboardCursor& cursor) const;

  private:
    // A round of one game: the games started so far and the cards a turn
    // takes.
    struct Round {
        long game = -1;
        int draw = -1;
        bool operator==(const Round&) const = default;
    };
    Round RoundNow() const { return {table_.GamesSinceStart, table_.DrawCount}; }
    // How often the stock can still be turned over is told once a round: by
    // the turn-over that begins the round, or else by the stock's text the
    // first time the stock is focused in it.
    bool TurnsLeftDue() const { return !(turnsTold_ == RoundNow()); }
    // The stock's text, told on its focus, keeps the turns left until the
    // focus moves on or the table changes: a reader fetches the text after
    // the focus has moved, not at once.
    void SettleTurnsTold();
    std::string StockText() const;
    int IndexOf(const KeyboardCursor& cursor) const;
    const rules::TableState& table_;
    Round turnsTold_;
    Round seen_;
    bool toldOnFocus_ = false;
    tk::AccessiblePlaces places_;
};

}  // namespace shell
