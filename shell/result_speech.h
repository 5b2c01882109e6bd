#pragma once
// What a click on a place of the table did, said at once while a screen
// reader listens: the clicks of the keyboard's keys and of the places'
// actions go through here. Without a screen reader it is the click alone:
// nothing is copied or compared.
//
// Every such key says something: where a click changes nothing, the place
// says what lies there. The last words said are kept, so that a key can say
// them again.

#include <functional>
#include <string>

#include "display/result_texts.h"
#include "rules/table_state.h"
#include "shell/place_slots.h"
#include "toolkit/toolkit.h"

namespace shell {

class ResultSpeech {
  public:
    ResultSpeech(const rules::TableState& table, const PlaceSlots& slots,
                 std::function<void(const std::string&)> say);

    // The click or the double-click on a place (number: the column's or the
    // foundation's), as the mouse gives it. What each step changed is said
    // once the click is done.
    void Click(TablePlace place, int number, bool doubleClick);
    // Lays the run of column `number`, or the waste's top card, onto column
    // `target`, as the two clicks of the mouse do: any other selection
    // dropped, the source selected where it is not, then the click on the
    // target. Only the move (or why it did not happen) is said.
    void Lay(TablePlace place, int number, int target);
    // The selection dropped, as a second click on the selected place drops it.
    void DropSelection();

    // Said while a screen reader listens, and kept for Repeat.
    void Say(const std::string& words);
    // The last words again.
    void Repeat();
    const std::string& Last() const { return last_; }
    // The player's choice of "Kurze Ansagen".
    void SetWording(display::Wording wording) { wording_ = wording; }

  private:
    // One click, its words collected (only while a reader listens); won is
    // set where the click won the game, which has had its own words then.
    std::string Clicked(TablePlace place, int number, bool doubleClick, bool& won);
    // What a click that changed nothing says.
    std::string Unchanged(TablePlace place, int number) const;

    const rules::TableState& table_;
    PlaceSlots slots_;
    std::function<void(const std::string&)> say_;
    std::string last_;
    display::Wording wording_ = display::Wording::Full;
};

}  // namespace shell
