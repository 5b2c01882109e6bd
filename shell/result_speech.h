#pragma once
// What a click on a place of the table did, said at once while a screen
// reader listens: the clicks of the keyboard cursor's K and D and of the
// places' actions go through here. Without a screen reader it is the click
// alone: nothing is copied or compared.

#include <functional>
#include <string>

#include "rules/table_state.h"
#include "shell/place_slots.h"
#include "toolkit/toolkit.h"

namespace shell {

class ResultSpeech {
  public:
    ResultSpeech(const rules::TableState& table, std::function<void(const std::string&)> say);

    // The click or the double-click on the place through its slot, as the
    // mouse gives it. What each step changed is said once the click is done.
    void Click(TablePlace place, int column, tk::Image& slot, bool doubleClick);

  private:
    const rules::TableState& table_;
    std::function<void(const std::string&)> say_;
};

}  // namespace shell
