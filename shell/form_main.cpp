#include "form_main.h"

#include "display/picture_names.h"
#include "besttimes/best_time_file.h"
#include "besttimes/best_time_rank.h"
#include "besttimes/form_highscore.h"
#include "shell/form2.h"

namespace shell {

const char* const kMainTitle = "Doppelpatience V1.6 - zwei Spiele, zehn Reihen, acht Ablagen";

namespace {

// The layout's colours (&H00BBGGRR) and fonts.
constexpr tk::Colour kTableGreen = 0x00004000;
constexpr tk::Colour kStatusText = 0x00C0C000;
constexpr tk::Colour kClockText = 0x00808000;
constexpr tk::Colour kLabel1Text = 0x00FF0000;
constexpr tk::Colour kPlatzText = 0x00C000C0;
const tk::Font kWindowFont{"MS Sans Serif", 8.25, false};
const tk::Font kClockFont{"MS Sans Serif", 12, true};
const tk::Font kLabel1Font{"MS Sans Serif", 9.75, true};
const tk::Font kInNameFont{"MS Sans Serif", 12, true};
const tk::Font kPlatzFont{"MS Sans Serif", 13.5, true};

constexpr int kClientWidth = 12330;
constexpr int kClientHeight = 7800;

}  // namespace

// The controls are created in the order in which they stand in front of one
// another: the card slots, then the pointer in front of them; then the labels,
// behind the picture boxes, the frame with its contents and the buttons.
Form_Main::Form_Main()
    : form(kClientWidth, kClientHeight),
      Source_Hide(form.AddImage(9960, 120, 1080, 1440)),
      Source(form.AddImage(11160, 120, 1080, 1440)),
      zeiger((
          [this] {
              for (int f = 1; f <= rules::kFoundations; ++f) {
                  Stapel.Add(form, display::ColumnLeft(f), 120, 1080, 1440);
              }
              for (int k = 1; k <= rules::kMaxHidden; ++k) {
                  for (int c = 1; c <= rules::kColumns; ++c) {
                      Ih(k).Add(form, display::ColumnLeft(c), 1800 + 120 * (k - 1), 1080, 120);
                  }
              }
              for (int c = 1; c <= rules::kColumns; ++c) {
                  Iv1.Add(form, display::ColumnLeft(c), 5760, 1080, 1440);
                  Iv2.Add(form, display::ColumnLeft(c), 2880, 1080, 240);
              }
              for (int r = 3; r <= rules::kMaxOpen; ++r) {
                  for (int c = 1; c <= rules::kColumns; ++c) {
                      Iv(r).Add(form, display::ColumnLeft(c), 3120 + 240 * (r - 3), 1095,
                                c == 1 ? 240 : 255);
                  }
              }
          }(),
          form.AddImage(9720, 1440, 675, 360))),
      Status(form.Native(), 5160, 7440, 3135, 255, ""),
      Zeitanzeige(form.Native(), 10440, 7320, 1695, 375, ""),
      Timer1(form.Native()),
      Diddle(form.Native(), 4080, 960, 3420, 3630),
      Scull(form.Native(), 4560, 720, 2820, 2100),
      FrBestzeiteintrag(form.Native(), 2640, 4680, 6135, 1455, "Eintrag in die Bestzeitliste"),
      Label1(FrBestzeiteintrag.Native(), 600, 240, 4935, 1455,
             "Gratulation, bitte geben Sie Ihren Namen ein:"),
      InName(FrBestzeiteintrag.Native(), 600, 480, 4935, 420),
      Platz(FrBestzeiteintrag.Native(), 1680, 960, 2655, 375, "Platz:"),
      Command1(form.Native(), 120, 7440, 1215, 255, "neues Spiel"),
      Comm_highscore(form.Native(), 1920, 7440, 1215, 255, "Bestzeiten"),
      Command3(form.Native(), 3840, 7440, 735, 255, "Hilfe"),
      Command_Beenden(form.Native(), 8880, 7440, 1095, 255, "Beenden") {
    form.SetCaption(kMainTitle);
    form.SetBackColour(kTableGreen);
    form.SetDefaultFont(kWindowFont);
    form.SetIcon(tk::ProgramFile("\\doppelpatience.png"));

    Status.SetBackColour(kTableGreen);
    Status.SetForeColour(kStatusText);
    Status.SetAlignment(tk::Alignment::Left);
    Zeitanzeige.SetBackColour(kTableGreen);
    Zeitanzeige.SetForeColour(kClockText);
    Zeitanzeige.SetFont(kClockFont);
    Zeitanzeige.SetAlignment(tk::Alignment::Right);
    Label1.SetForeColour(kLabel1Text);
    Label1.SetFont(kLabel1Font);
    Label1.SetAlignment(tk::Alignment::Centre);
    InName.SetFont(kInNameFont);
    // The best-time file has no escape for a double quote.
    InName.RefuseCharacters("\"");
    Platz.SetForeColour(kPlatzText);
    Platz.SetFont(kPlatzFont);
    Platz.SetAlignment(tk::Alignment::Centre);

    Timer1.SetInterval(1000);
    Timer1.SetEnabled(true);

    form.SetTabOrder({&Command1, &InName, &Comm_highscore, &Command3, &Command_Beenden, &Scull,
                      &Diddle});
    WireEvents();
}

Form_Main::~Form_Main() = default;

tk::ImageArray& Form_Main::Ih(int k) {
    tk::ImageArray* const arrays[] = {&Ih1, &Ih2, &Ih3, &Ih4, &Ih5, &Ih6, &Ih7, &Ih8, &Ih9};
    return *arrays[k - 1];
}

tk::ImageArray& Form_Main::Iv(int r) {
    tk::ImageArray* const arrays[] = {&Iv1, &Iv2,  &Iv3,  &Iv4,  &Iv5,  &Iv6, &Iv7,
                                      &Iv8, &Iv9, &Iv10, &Iv11, &Iv12, &Iv13};
    return *arrays[r - 1];
}

void Form_Main::WireEvents() {
    Command1.Click = [this] { Command1_Click(); };
    Comm_highscore.Click = [this] { Comm_highscore_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command_Beenden.Click = [this] { Command_Beenden_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Source_Hide.Click = [this] { Source_Hide_Click(); };
    Source.Click = [this] { Source_Click(); };
    Source.DblClick = [this] { Source_DblClick(); };
    // A click on any face-up card of a column counts as a click on the column;
    // only the exposed card takes double-clicks.
    for (int r = 1; r <= rules::kMaxOpen; ++r) {
        Iv(r).Click = [this](int index) { Iv1_Click(index); };
    }
    Iv1.SetDblClick([this](int index) { Iv1_DblClick(index); });
    InName.KeyDown = [this](int keyCode) { InName_KeyDown(keyCode); };
    // The close box ends the game as "Beenden" does.
    form.Closing = [this] { Command_Beenden_Click(); };
}

display::TableSlots Form_Main::Slots() {
    display::TableSlots s;
    s.Stapel = &Stapel;
    s.Source = &Source;
    s.Source_Hide = &Source_Hide;
    for (int k = 1; k <= rules::kMaxHidden; ++k) s.Ih[k] = &Ih(k);
    for (int r = 1; r <= rules::kMaxOpen; ++r) s.Iv[r] = &Iv(r);
    s.zeiger = &zeiger;
    s.Status = &Status;
    return s;
}

void Form_Main::RefreshTable() {
    display::TableSlots s = Slots();
    display::RefreshTable(table, s, pictures_);
}

void Form_Main::Show() {
    form.CentreOnScreen();
    form.Show();
    Command1.SetFocus();
}

void Form_Main::Form_Load() {
    std::vector<std::string> missing;
    auto load = [&missing](const char* name) {
        tk::Picture picture = tk::LoadPicture(tk::ProgramFile(name));
        if (picture.LoadFailed()) missing.push_back(std::string(name).substr(1));
        return picture;
    };

    table.GameWon = false;
    Diddle.SetPicture(load(display::kWinPicture));
    Scull.SetPicture(load(display::kLossPicture));
    Diddle.SetVisible(false);
    Scull.SetVisible(false);
    zeiger.SetPicture(load(display::kPointer));
    // The face-down strip is read once and given to all 90 slots.
    const tk::Picture strip = load(display::kHiddenStrip);
    for (int i = 0; i < rules::kColumns; ++i) {
        for (int k = 1; k <= rules::kMaxHidden; ++k) {
            Ih(k)(i).SetVisible(false);
            Ih(k)(i).SetPicture(strip);
        }
        for (int k = 1; k <= rules::kMaxOpen; ++k) Iv(k)(i).SetVisible(false);
    }
    zeiger.SetVisible(false);
    FrBestzeiteintrag.SetEnabled(false);
    FrBestzeiteintrag.SetVisible(false);
    table.WinsSinceStart = 0;
    table.GamesSinceStart = 0;
    read_Highscore();

    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        tk::MsgBox("Diese Bilder fehlen oder sind nicht lesbar: " + names + "\nGesucht im Ordner: " +
                       tk::AppPath() + "\nDas Spiel l\xC3\xA4uft ohne sie weiter.",
                   tk::vbOKOnly);
    }
}

std::string Form_Main::HighscoreFile() const { return tk::ProgramFile(std::string("\\") + besttimes::kFileName); }

void Form_Main::read_Highscore() {
    besttimes::CopyToTable(besttimes::ReadBestTimeFile(HighscoreFile()), table);
}

void Form_Main::write_Highscore() {
    const besttimes::WriteOutcome outcome =
        besttimes::WriteBestTimeFile(HighscoreFile(), besttimes::CopyFromTable(table));
    // The game goes on from memory; the player hears of it once per run, and a
    // later write that succeeds stores everything, since the file is written whole.
    if (!outcome.ok && !writeFailureReported_) {
        writeFailureReported_ = true;
        tk::MsgBox("Die Bestzeitliste konnte nicht gespeichert werden: " + outcome.reason +
                       "\nDatei: " + HighscoreFile(),
                   tk::vbOKOnly);
    }
}

void Form_Main::clear_Highscore() {
    besttimes::BestTimeList empty = besttimes::EmptyBestTimes();
    besttimes::CopyToTable(empty, table);
    table.GamesTotal = 0;
    table.WinsTotal = 0;
    table.GamesSinceStart = 0;
    table.WinsSinceStart = 0;
    if (highscore_) highscore_->form.Hide();
    Comm_highscore_Click();
}
void Form_Main::Command1_Click() {}
void Form_Main::Timer1_Timer() {}
void Form_Main::Source_Hide_Click() {}
void Form_Main::Source_Click() {}
void Form_Main::Source_DblClick() {}
void Form_Main::Iv1_Click(int) {}
void Form_Main::Iv1_DblClick(int) {}
void Form_Main::InName_KeyDown(int) {}
void Form_Main::Comm_highscore_Click() {
    if (!highscore_) {
        highscore_ = std::make_unique<besttimes::Form_Highscore>([this] {
            clear_Highscore();
            write_Highscore();
        });
        highscore_->form.Closing = [this] {
            highscore_->form.Hide();
            // Unloaded by its close box: the next click builds it anew.
            tk::Later([this] {
                if (highscore_ && !highscore_->form.Visible()) highscore_.reset();
            });
        };
    }
    highscore_->Fill(table);
    highscore_->ShowWindow();
}

void Form_Main::Command3_Click() {
    // The help file is read afresh at every click into the one help window.
    if (!help_) {
        help_ = std::make_unique<Form2>();
        help_->form.Closing = [this] {
            help_->form.Hide();
            // Unloaded by its close box: the next click builds it anew.
            tk::Later([this] {
                if (help_ && !help_->form.Visible()) help_.reset();
            });
        };
    }
    help_->LoadHelp(tk::ProgramFile("\\Help.rtf"));
    help_->form.Show();
}

void Form_Main::Command_Beenden_Click() { tk::EndProgram(); }

}  // namespace shell
