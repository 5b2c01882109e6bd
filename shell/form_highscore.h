#pragma once
// The best-time window: the filled places and the statistics, "Löschen" and "Ok".

#include <functional>

#include "rules/table_state.h"
#include "toolkit/toolkit.h"

namespace besttimes {

class Form_Highscore {
  public:
    // clearList empties the list and the counters and writes the file; it is
    // the main window's clear_Highscore followed by write_Highscore.
    explicit Form_Highscore(std::function<void()> clearList);

    // Fills the view from the state, replacing what it showed.
    void Fill(const rules::TableState& t);
    // Shows the window, the first time centred over the game's window (where
    // the player looks, not in the middle of a large screen), or brings it to
    // the front where the player left it.
    void ShowWindow(const tk::Form& game);

    void Command_Ok_Click();
    // After Ok has hidden the window.
    std::function<void()> Hidden;
    void Comm_clear_highscore_Click();

    tk::Form form;
    tk::RichTextView RTB1;
    tk::Button Command_Ok;
    tk::Button Comm_clear_highscore;

  private:
    std::function<void()> clearList_;
    bool shownBefore_ = false;
};

}  // namespace besttimes
