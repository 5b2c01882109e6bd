#pragma once
// What the player chooses for the look of the table: its size (Ctrl+Plus,
// Ctrl+Minus, Ctrl+0 and the context menu's "Größer", "Kleiner", "Normale
// Größe"), four suit colours and high contrast; and, for a player who
// listens, "Kurze Ansagen"; the table's sounds ("Töne"). Kept for the next
// start, as is the language ("Sprache: English", "Language: Deutsch").

#include <functional>
#include <memory>

#include "cardart/look.h"
#include "rules/table_state.h"
#include "shell/player_options.h"
#include "toolkit/shape.h"
#include "toolkit/toolkit.h"

namespace shell {

// The controls whose look the options change, and the slots that show where
// the selected run lies.
struct ViewControls {
    tk::Label& status;
    tk::Label& clock;
    const tk::Image& pointer;
    const tk::Image& waste;
    // The face-up slot of row `row` (1: the exposed card) in column `column`.
    std::function<const tk::Image&(int row, int column)> faceUp;
};

class ViewOptions {
  public:
    // The window whose size and colours change, the table whose selection is
    // marked, and the controls that show it.
    ViewOptions(tk::Form& form, const rules::TableState& table, ViewControls controls);
    ViewOptions(const ViewOptions&) = delete;
    ViewOptions& operator=(const ViewOptions&) = delete;

    // At start-up, before the window is shown: the kept options read and put
    // into effect, the keys and the context menu wired.
    void Load();

    void Bigger();
    void Smaller();
    void NormalSize();
    void SetFourColour(bool on);
    void SetHighContrast(bool on);
    // "An Fenster anpassen": the window's size decides the table's.
    void SetFitToWindow(bool on);
    void SetShortSpeech(bool on);
    // "Töne": kept either way, so that a player who listens can have them
    // off and one who does not can have them on.
    void SetSounds(bool on);
    // Told the player's choice of "Kurze Ansagen" at Load and at each change.
    std::function<void(bool on)> ShortSpeechChosen;
    // Kept for the next start ("de" for the game's own German), and said so.
    void ChooseLanguage(const std::string& language);

    double Size() const { return options_.size; }
    const cardgen::Look& Look() const { return look_; }
    // In high contrast the selected run is marked on its cards as well:
    // after each refresh the mark follows the selection.
    void ShowSelection();

  private:
    // The largest of the offered sizes, up to `wanted`, that fits the
    // screen; where not even the layout's own fits (a high desktop scale, a
    // small screen), the largest size below it that fits.
    double Fitting(double wanted) const;
    void ApplySize();
    void ApplyLook();
    void Save();
    void WireKeysAndMenu();

    tk::Form& form_;
    const rules::TableState& table_;
    ViewControls controls_;
    PlayerOptions options_;
    cardgen::Look look_;
    // The look whose colours the window has: at first the layout's own.
    cardgen::Look shown_;
    bool drawerSet_ = false;
    // Made the first time high contrast marks a run.
    std::unique_ptr<tk::Shape> selection_;
};

}  // namespace shell
