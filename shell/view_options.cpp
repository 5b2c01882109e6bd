#include "shell/view_options.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cardart/named_picture.h"
#include "display/sound_names.h"
#include "display/table_display.h"
#include "shell/shell_texts.h"
#include "toolkit/language.h"
#include "toolkit/sound.h"

namespace shell {

namespace {

// The layout's colours (&H00BBGGRR), and in high contrast a black table with
// the clock in light cyan: the layout's dark cyan gives 2.2:1 on the green.
constexpr tk::Colour kTableGreen = 0x00004000;
constexpr tk::Colour kStatusText = 0x00C0C000;
constexpr tk::Colour kClockText = 0x00808000;
constexpr tk::Colour kContrastTable = 0x00000000;
constexpr tk::Colour kContrastStatus = 0x00FFFF00;  // red 0, green 255, blue 255
constexpr tk::Colour kContrastClock = 0x00FFFF00;
// The selected run in high contrast: a magenta band with black edges over
// the rim of its cards, apart from the keyboard frame's light blue.
constexpr tk::Colour kSelectionLine = 0x00FF00FF;
constexpr tk::Colour kSelectionEdge = 0x00000000;

// The other language the game speaks: with two, the menu offers the one
// that is not shown.
// Every sound read and an output opened, so the first one comes at once; only
// where sounds are wanted, the sound library is loaded.
void PrepareTheSounds() {
    tk::PrepareSounds(
        std::vector<std::string>(std::begin(display::kSounds), std::end(display::kSounds)));
}

std::string OtherLanguage() { return tk::Language() == tk::kGerman ? "en" : tk::kGerman; }

// The smallest the table is drawn, on the screen's own pixels: three
// quarters of the layout, where a card is 54 pixels wide and its index 9
// pixels high. A window made smaller than that cuts the table off rather
// than show cards nobody can read.
constexpr double kLegibleScale = 0.75;

}  // namespace

ViewOptions::ViewOptions(tk::Form& form, const rules::TableState& table, ViewControls controls)
    : form_(form), table_(table), controls_(std::move(controls)) {}

void ViewOptions::Load() {
    options_ = ReadPlayerOptions(PlayerOptionsFile());
    tk::SetSoundChoice(options_.sounds);
    // No key reaches the window before it is on the screen: the keys and the
    // menu are wired after the first paint, which comes the sooner for it.
    tk::AfterFirstPaint(form_, [this] {
        WireKeysAndMenu();
        // The window manager's frame is known now: a window that with it
        // reaches past the screen's free area is made to fit.
        ApplySize();
        // The sounds after the table: the player sees it before the sound
        // library is loaded.
        tk::Later(PrepareTheSounds);
    });
    ApplyLook();
    form_.SetFitToWindow(options_.fitToWindow, kLegibleScale);
    ApplySize();
    if (ShortSpeechChosen) ShortSpeechChosen(options_.shortSpeech);
}

void ViewOptions::WireKeysAndMenu() {
    form_.AddShortcut("Ctrl++", [this] { Bigger(); });
    // The plus sits on "=" on many keyboards: Ctrl+= is the same key unshifted.
    form_.AddShortcut("Ctrl+=", [this] { Bigger(); });
    form_.AddShortcut("Ctrl+-", [this] { Smaller(); });
    form_.AddShortcut("Ctrl+0", [this] { NormalSize(); });
    form_.SetContextMenu([this] {
        std::vector<tk::Form::MenuEntry> entries;
        entries.push_back({texts::Bigger(), "Ctrl++", false, false, [this] { Bigger(); }});
        entries.push_back({texts::Smaller(), "Ctrl+-", false, false, [this] { Smaller(); }});
        entries.push_back({texts::NormalSize(), "Ctrl+0", false, false, [this] { NormalSize(); }});
        entries.push_back({texts::FourColour(), "", true, look_.fourColour,
                           [this] { SetFourColour(!look_.fourColour); }});
        entries.push_back({texts::HighContrast(), "", true, look_.highContrast,
                           [this] { SetHighContrast(!look_.highContrast); }});
        entries.push_back({texts::FitToWindow(), "", true, options_.fitToWindow,
                           [this] { SetFitToWindow(!options_.fitToWindow); }});
        entries.push_back({texts::ShortSpeech(), "", true, options_.shortSpeech,
                           [this] { SetShortSpeech(!options_.shortSpeech); }});
        entries.push_back({texts::Sounds(), "", true, tk::SoundsWanted(),
                           [this] { SetSounds(!tk::SoundsWanted()); }});
        entries.push_back({texts::OtherLanguage(), "", false, false,
                           [this] { ChooseLanguage(OtherLanguage()); }});
        return entries;
    });
}

double ViewOptions::Fitting(double wanted) const {
    if (!form_.FitsOnScreen(1)) {
        return std::max(form_.LargestFittingZoom(), kLegibleScale / tk::DevicePixelRatio());
    }
    double best = 1;
    for (const double size : kTableSizes) {
        if (size <= wanted + 1e-9 && form_.FitsOnScreen(size)) best = size;
    }
    return best;
}

void ViewOptions::ApplySize() { tk::SetZoom(Fitting(options_.size)); }

void ViewOptions::Bigger() {
    const double now = tk::Zoom();
    for (const double size : kTableSizes) {
        if (size > now + 1e-9) {
            // Never larger than the screen's free area: the step that does not fit is not taken.
            if (!form_.FitsOnScreen(size)) return;
            options_.size = size;
            ApplySize();
            Save();
            return;
        }
    }
}

void ViewOptions::Smaller() {
    const double now = tk::Zoom();
    double smaller = 0;
    for (const double size : kTableSizes) {
        if (size < now - 1e-9) smaller = size;
    }
    if (smaller == 0) return;
    options_.size = smaller;
    ApplySize();
    Save();
}

void ViewOptions::NormalSize() {
    options_.size = 1;
    ApplySize();
    Save();
}

void ViewOptions::SetFourColour(bool on) {
    options_.fourColour = on;
    ApplyLook();
    Save();
}

void ViewOptions::SetHighContrast(bool on) {
    options_.highContrast = on;
    ApplyLook();
    Save();
}

void ViewOptions::SetFitToWindow(bool on) {
    options_.fitToWindow = on;
    form_.SetFitToWindow(on, kLegibleScale);
    Save();
}

void ViewOptions::SetShortSpeech(bool on) {
    options_.shortSpeech = on;
    if (ShortSpeechChosen) ShortSpeechChosen(on);
    Save();
}

void ViewOptions::SetSounds(bool on) {
    options_.sounds = on;
    tk::SetSoundChoice(on);
    if (on) PrepareTheSounds();
    Save();
}

namespace {

// The files in data/ (and data/en/ for the English letters) show the
// layout's own colours.
bool SameColoursAsFiles(cardgen::Look look) {
    look.letters = cardgen::Look{}.letters;
    return look == cardgen::Look{};
}

}  // namespace

void ViewOptions::ApplyLook() {
    look_.fourColour = options_.fourColour;
    look_.highContrast = options_.highContrast.value_or(tk::DesktopHasHighContrast());
    // The court cards print the German letters only in German; every other
    // language has the English ones (J, Q, K), as its files in data/en show.
    look_.letters = tk::Language() == tk::kGerman ? cardgen::Look::Letters::German
                                                  : cardgen::Look::Letters::English;
    // Nothing to do at start-up for the layout's own look: the files serve at
    // 1x and 2x, the window has the layout's colours.
    if (drawerSet_ && look_ == shown_) return;
    drawerSet_ = true;
    const cardgen::Look look = look_;
    // Sizes other than 1x and 2x are drawn by the card art as the game runs;
    // a look other than the files' is drawn at every size.
    tk::SetPictureDrawer(
        [look](const std::string& name, double scale, tk::DrawnPicture& out) {
            cardgen::Pixels pixels;
            if (!cardgen::DrawNamedPicture(name, scale, look, pixels)) return false;
            out.width = pixels.width;
            out.height = pixels.height;
            out.alpha = pixels.alpha;
            out.argb = std::move(pixels.argb);
            return true;
        },
        !SameColoursAsFiles(look));
    if (look_.highContrast == shown_.highContrast) {
        shown_ = look_;
        return;
    }
    shown_ = look_;
    const bool contrast = look_.highContrast;
    form_.SetBackColour(contrast ? kContrastTable : kTableGreen);
    controls_.status.SetBackColour(contrast ? kContrastTable : kTableGreen);
    controls_.status.SetForeColour(contrast ? kContrastStatus : kStatusText);
    controls_.clock.SetBackColour(contrast ? kContrastTable : kTableGreen);
    controls_.clock.SetForeColour(contrast ? kContrastClock : kClockText);
    ShowSelection();
}

void ViewOptions::ShowSelection() {
    const rules::TableState& t = table_;
    int column = 0;
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (t.Selected(c)) column = c;
    }
    if (!look_.highContrast || (!t.Selected(0) && column == 0)) {
        if (selection_) selection_->SetVisible(false);
        return;
    }
    if (!selection_) {
        selection_ = std::make_unique<tk::Shape>(form_.Native());
        selection_->SetBorder(kSelectionLine, kSelectionEdge, 2);
        selection_->KeepInFront(&controls_.pointer);
    }
    if (t.Selected(0)) {
        const tk::Image& waste = controls_.waste;
        selection_->Move(waste.Left(), waste.Top(), waste.Width(), waste.Height());
    } else {
        // The face-up run: from the top of its deepest card to the foot of the exposed one.
        const int n = t.OpenCount(column);
        if (n < 1) {
            selection_->SetVisible(false);
            return;
        }
        const tk::Image& top = controls_.faceUp(n, column);
        const tk::Image& exposed = controls_.faceUp(1, column);
        selection_->Move(exposed.Left(), top.Top(), exposed.Width(),
                        exposed.Top() + exposed.Height() - top.Top());
    }
    selection_->SetVisible(true);
}

void ViewOptions::ChooseLanguage(const std::string& language) {
    options_.language = language == tk::kGerman ? "" : language;
    Save();
    // The texts of a running game (its captions, the names of its places for
    // a screen reader, the help read before it is asked for) stay as they
    // started: the new language comes with the next start, and the box says
    // so in that language, for the player who reads it.
    tk::MsgBox(texts::NextStartIn(language), tk::vbOKOnly);
}

void ViewOptions::Save() { WritePlayerOptions(PlayerOptionsFile(), options_); }

}  // namespace shell
