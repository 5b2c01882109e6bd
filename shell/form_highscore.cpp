/*
 * Shows the best times as rich text and hands the player's choices on through callbacks. The
 * window changes no game state itself: Fill only reads it, and clearing is left to clearList_.
 */
#include "form_highscore.h"

#include "highscore_text.h"
#include "shell/shell_texts.h"

namespace besttimes {

// Members are built in declaration order, so form must stay declared before the controls that take
// its native handle.
Form_Highscore::Form_Highscore(std::function<void()> clearList)
    : form(10830, 7020),
      RTB1(form.Native(), 0, 0, 10815, 6495),
      Command_Ok(form.Native(), 4320, 6600, 1335, 375, shell::texts::BestTimesOk()),
      Comm_clear_highscore(form.Native(), 120, 6600, 1455, 375, shell::texts::ClearButton()),
      clearList_(std::move(clearList)) {
    form.SetCaption(shell::texts::BestTimesTitle());
    RTB1.SetFont(tk::Font{"Courier New", 11.25, false});
    form.SetTabOrder({&Command_Ok, &RTB1, &Comm_clear_highscore});
    Command_Ok.Click = [this] { Command_Ok_Click(); };
    Comm_clear_highscore.Click = [this] { Comm_clear_highscore_Click(); };
}

void Form_Highscore::Fill(const rules::TableState& t) {
    RTB1.SetRichText(HighscoreText(t, tk::DecimalSeparator()));
}

void Form_Highscore::ShowWindow(const tk::Form& game) {
    if (!shownBefore_) {
        shownBefore_ = true;
        form.CentreOver(game);
    }
    form.Show();
    Command_Ok.SetFocus();
}

void Form_Highscore::Command_Ok_Click() {
    form.Hide();
    // Hidden may be unset, and calling an empty std::function throws; clearList_ is called
    // untested, so it must be set.
    if (Hidden) Hidden();
}

void Form_Highscore::Comm_clear_highscore_Click() {
    if (tk::MsgBox(shell::texts::ReallyClear(), tk::vbOKCancel) == tk::vbOK) {
        clearList_();
    }
}

}  // namespace besttimes
