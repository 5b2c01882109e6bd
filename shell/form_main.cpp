#include "form_main.h"

#include <filesystem>

#include "besttimes/best_time_rank.h"
#include "shell/form_highscore.h"
#include "shell/highscore_text.h"
#include "display/picture_names.h"
#include "display/sound_names.h"
#include "rules/rules.h"
#include "shell/form2.h"
#include "shell/window_keys.h"
#include "shell/shell_texts.h"
#include "toolkit/sound.h"

namespace shell {

std::string MainTitle() { return texts::MainTitle(); }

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

// The double quote and every control character, U+0000 to U+001F and U+007F
// to U+009F, in UTF-8.
std::string NameRefusedCharacters() {
    std::string refused = "\"";
    for (char c = 0; c < 0x20; ++c) refused += c;
    refused += '\x7F';
    for (int c = 0x80; c <= 0x9F; ++c) {
        refused += static_cast<char>(0xC0 | (c >> 6));
        refused += static_cast<char>(0x80 | (c & 0x3F));
    }
    return refused;
}

std::string PlatzCaption(int rank) { return texts::PlaceOf(rank); }

std::string CannotTurnText() { return texts::CannotTurn(); }

// Said when the name was typed but other open games filled the list with
// better times during the wait.
std::string NoPlaceLeftText() { return texts::NoPlaceLeft(); }

std::string WonText() { return texts::Won(); }

void SayWinWithoutPlace() { tk::MsgBox(WonText(), tk::vbOKOnly); }

// The name box's words for a screen reader: the time and the place.
std::string WinPrompt(rules::Long seconds, int rank) {
    return texts::WonIn(rules::ClockCaption(seconds), rank);
}

}  // namespace

// The controls are created in the order in which they stand in front of one
// another: the card slots, then the pointer in front of them; then the labels,
// behind the picture boxes, the frame with its contents and the buttons.
Form_Main::Form_Main()
    : form(kClientWidth, kClientHeight, kWindowFont),
      Source_Hide(form.AddImage(9960, 120, 1080, 1440)),
      Source(form.AddImage(11160, 120, 1080, 1440)),
      zeiger(AddColumnSlotsThenPointer()),
      Status(form.Native(), 5160, 7440, 3135, 255, ""),
      Zeitanzeige(form.Native(), 10440, 7320, 1695, 375, ""),
      Diddle(form.Native(), 4080, 960, 3420, 3630),
      Scull(form.Native(), 4560, 720, 2820, 2100),
      FrBestzeiteintrag(form.Native(), 2640, 4680, 6135, 1455, texts::EntryFrame()),
      Label1(FrBestzeiteintrag.Native(), 600, 240, 4935, 1455, texts::NamePrompt()),
      InName(FrBestzeiteintrag.Native(), 600, 480, 4935, 420),
      Platz(FrBestzeiteintrag.Native(), 1680, 960, 2655, 375, texts::PlaceLabel()),
      Command1(form.Native(), 120, 7440, 1215, 255, texts::NewGameButton()),
      Comm_highscore(form.Native(), 1920, 7440, 1215, 255, texts::BestTimesButton()),
      Command3(form.Native(), 3840, 7440, 735, 255, texts::HelpButton()),
      Command_Beenden(form.Native(), 8880, 7440, 1095, 255, texts::EndButton()) {
    form.SetCaption(MainTitle());
    form.SetBackColour(kTableGreen);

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
    // The best-time file has no escape for a double quote, and a control
    // character (a pasted tab or line end) would break its lines and the
    // window's name column.
    InName.RefuseCharacters(NameRefusedCharacters());
    Platz.SetForeColour(kPlatzText);
    Platz.SetFont(kPlatzFont);
    Platz.SetAlignment(tk::Alignment::Centre);

    // In words for a screen reader: the two pictures, the name box with its
    // prompt (its place follows with each entry), and the clock as the
    // window's status bar, read when asked for rather than every second.
    Scull.SetAccessibleName(texts::Skull());
    Scull.SetAccessibleDescription(CannotTurnText());
    Diddle.SetAccessibleName(WonText());
    InName.SetAccessibleName(Label1.Caption());
    Zeitanzeige.TellAsStatusBar(texts::PlayingTime());

    Timer1.SetInterval(1000);
    Timer1.SetEnabled(true);

    keys.cursor.Moved = [this](bool stayed) {
        // A key that leaves the focus where it was is heard all the same.
        if (!places.Focus(keys.cursor) && stayed && tk::ScreenReaderListening())
            speech.Say(places.Said(keys.cursor));
    };
    view.ShortSpeechChosen = [this](bool on) {
        speech.SetWording(on ? display::Wording::Short : display::Wording::Full);
    };
    keys.cursor.Click = [this](TablePlace place, int number, bool doubleClick) {
        speech.Click(place, number, doubleClick);
    };
    form.SetTabOrder(
        {&Command1, &InName, &Comm_highscore, &Command3, &Command_Beenden, &Scull, &Diddle});
    bestTimes_ = MakeBestTimes();
    WireEvents();
}

Form_Main::~Form_Main() { tk::OnSessionEnd({}); }

tk::Image& Form_Main::AddColumnSlotsThenPointer() {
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
            Iv(r).Add(form, display::ColumnLeft(c), 3120 + 240 * (r - 3), 1095, c == 1 ? 240 : 255);
        }
    }
    // Created last, the pointer stands in front of every card slot.
    return form.AddImage(9720, 1440, 675, 360);
}

tk::ImageArray& Form_Main::Ih(int k) {
    tk::ImageArray* const arrays[] = {&Ih1, &Ih2, &Ih3, &Ih4, &Ih5, &Ih6, &Ih7, &Ih8, &Ih9};
    return *arrays[k - 1];
}

tk::ImageArray& Form_Main::Iv(int r) {
    tk::ImageArray* const arrays[] = {&Iv1, &Iv2, &Iv3,  &Iv4,  &Iv5,  &Iv6, &Iv7,
                                      &Iv8, &Iv9, &Iv10, &Iv11, &Iv12, &Iv13};
    return *arrays[r - 1];
}

void Form_Main::WireEvents() {
    Command1.Click = [this] { Command1_Click(); };
    Comm_highscore.Click = [this] { Comm_highscore_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command_Beenden.Click = [this] { Command_Beenden_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    BestTimesLater.Tick = [this] { WritePendingBestTimes(); };
    Source_Hide.Click = [this] { Source_Hide_Click(); };
    // Clicked fast, the stock turns cards at every click.
    Source_Hide.EveryClickCounts = true;
    Source.Click = [this] { Source_Click(); };
    Source.DblClick = [this] { Source_DblClick(); };
    // A click on any face-up card of a column counts as a click on the column;
    // only the exposed card takes double-clicks.
    for (int r = 1; r <= rules::kMaxOpen; ++r) {
        Iv(r).Click = [this](int index) { Iv1_Click(index); };
    }
    Iv1.SetDblClick([this](int index) { Iv1_DblClick(index); });
    form.SetDrag({.lift = [this](tk::Image& pressed) { return Table_DragStart(pressed); },
                  .over = [this](int x, int y) { Table_DragOver(x, y); },
                  .drop = [this](int x, int y) { Table_DragDrop(x, y); },
                  .cancel = [this] { Table_DragCancel(); }});
    InName.KeyDown = [this](int keyCode) { InName_KeyDown(keyCode); };
    // The close box ends the game as "Beenden" does, but a win that waits for
    // its name keeps it: it is stored with the name in the box, as Enter does.
    form.Closing = [this] {
        StoreWaitingWins();
        Command_Beenden_Click();
    };
    tk::OnSessionEnd([this] { EndSession(); });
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

PlaceSlots Form_Main::PlaceSlotsOf() {
    PlaceSlots s;
    for (int f = 1; f <= rules::kFoundations; ++f) s.foundations[f - 1] = &Stapel(f - 1);
    s.stock = &Source_Hide;
    s.waste = &Source;
    for (int c = 1; c <= rules::kColumns; ++c) s.columns[c - 1] = &Iv1(c - 1);
    return s;
}

GameCommands Form_Main::Commands() {
    return {.newGame = [this] { Command1_Click(); }, .help = [this] { Command3_Click(); }};
}

TableCommands Form_Main::TableKeys() {
    return {.turnStock = [this] { speech.Click(TablePlace::Stock, 0, false); },
            .dropSelection = [this] { speech.DropSelection(); },
            .layOnto =
                [this](int column) { speech.Lay(keys.cursor.At(), keys.cursor.Column(), column); },
            .readTable = [this] { speech.Say(display::TableText(table)); },
            .sayAgain = [this] { speech.Repeat(); }};
}

void Form_Main::RefreshTable() {
    // Whatever changed the table under carried cards (a key, a screen
    // reader's action) ends the carrying: the cards are back in their pile.
    if (carriedFrom_ != kNotCarried) {
        form.EndCarry();
        EndDrag();
    }
    display::TableSlots s = Slots();
    display::RefreshTable(table, s, pictures_);
    keys.cursor.Follow();
    places.Changed();
    view.ShowSelection();
}

void Form_Main::Show() {
    form.CentreOnScreen();
    form.Show();
    Command1.SetFocus();
}

// --- start-up ----------------------------------------------------------------

void Form_Main::Form_Load() {
    // The four pictures are checked now, so that a missing one is named at
    // start, but decoded only when first shown: none of them is on the table
    // the window opens with.
    std::vector<std::string> missing;
    auto load = [&missing](const char* name) {
        tk::Picture picture = tk::LoadPictureWhenShown(tk::DataFile(name));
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
    view.Load();

    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        tk::MsgBox(texts::PicturesMissing(names, tk::DataPath()), tk::vbOKOnly);
    }
}

// --- new game ----------------------------------------------------------------

void Form_Main::Command1_Click() {
    // Any answer but Yes leaves the game on the table as it is.
    if (tk::MsgBox(texts::NewGameQuestion(), tk::vbYesNo) != tk::vbYes) {
        BackToTable();
        return;
    }
    tk::Randomize();
    rules::DealNewGame(table, tk::Rnd);
    // The pointer of a selection in the old game goes; the refresh only ever
    // shows it.
    zeiger.SetVisible(false);
    RefreshTable();
    rules::StartClock(table);
    Zeitanzeige.SetCaption("0:00");
    rules::CountNewGame(table);
    write_Highscore();
    BackToTable(tk::ScreenReaderListening() ? display::DealText(table) : "", true);
}

void Form_Main::BackToTable(const std::string& words, bool toTable) {
    if (tk::ProgramEnding() || table.NameWait) return;
    form.Activate([this, words, toTable] {
        if (table.NameWait || tk::ProgramEnding()) return;
        if (tk::ScreenReaderListening() && (toTable || form.CanvasHasFocus())) keys.cursor.Reveal();
        speech.Say(words);
    });
}

// --- clock -------------------------------------------------------------------

void Form_Main::Timer1_Timer() {
    if (rules::TickClock(table)) Zeitanzeige.SetCaption(rules::ClockCaption(table.ElapsedSeconds));
}

// --- stock and waste ---------------------------------------------------------

void Form_Main::Source_Hide_Click() {
    const rules::StockTurn turn = rules::TurnStock(table);
    switch (turn.event) {
        // The handler puts in the pictures of the turned piles itself; the
        // refresh that follows draws the same from the state.
        case rules::StockEvent::TurnedUp:
            Sound(display::kSoundStockTurn);
            if (turn.stockEmptied) Source_Hide.SetPicture(pictures_.Named(display::kEmptyPlace));
            Source.SetPicture(
                pictures_.Get(display::CardImageFile(table.WastePile(table.WasteCount))));
            break;
        case rules::StockEvent::TurnedOver:
            // A waste selection goes with the cards it marked.
            Sound(display::kSoundTurnOver);
            if (turn.wasteDeselected) zeiger.SetVisible(false);
            Source.SetPicture(pictures_.Named(display::kEmptyPlace));
            Source_Hide.SetPicture(pictures_.Named(display::kWholeBack));
            break;
        case rules::StockEvent::CannotTurn:
            Scull.SetVisible(true);
            Sound(display::kSoundLost);
            tk::MsgBox(CannotTurnText(), tk::vbOKOnly);
            Scull.SetVisible(false);
            BackToTable();
            break;
        case rules::StockEvent::Nothing:
            // Before the first deal the stock does nothing.
            return;
    }
    RefreshTable();
}

void Form_Main::Source_Click() {
    switch (rules::ClickWaste(table)) {
        case rules::WasteClick::Deselected:
            zeiger.SetVisible(false);
            break;
        case rules::WasteClick::Selected:
            Sound(display::kSoundHeld);
            zeiger.SetVisible(true);
            break;
        case rules::WasteClick::Nothing:
            break;
        case rules::WasteClick::NoGameYet:
            // Before the first deal the waste does nothing, as the stock.
            return;
    }
    RefreshTable();
}

// --- columns -----------------------------------------------------------------

void Form_Main::Iv1_Click(int index) {
    // With cards held elsewhere, the click tries to lay them on this column.
    const bool laying = HoldsCardsFor(index + 1);
    const rules::ColumnClick click = rules::ClickColumn(table, index);
    if (click == rules::ColumnClick::Moved || click == rules::ColumnClick::Deselected) {
        zeiger.SetVisible(false);
    }
    // A refused move holds the clicked run instead (or nothing, on an empty
    // column): the player hears that the cards did not go.
    if (laying && (click == rules::ColumnClick::Selected || click == rules::ColumnClick::Nothing)) {
        Sound(display::kSoundRefused);
    } else if (click == rules::ColumnClick::Selected) {
        Sound(display::kSoundHeld);
    }
    RefreshTable();
}

bool Form_Main::HoldsCardsFor(int column) const {
    if (table.Selected(rules::kWaste)) return table.WasteCount >= 1;
    for (int c = 1; c <= rules::kColumns; ++c) {
        if (c != column && table.Selected(c) && table.OpenCount(c) >= 1) return true;
    }
    return false;
}

void Form_Main::Sound(const char* name) {
    if (!quiet_) tk::PlaySound(name);
}

// --- foundations and the win -------------------------------------------------

void Form_Main::Source_DblClick() {
    if (table.WasteCount >= 1) Iv1_DblClick(rules::kWasteDoubleClick);
}

void Form_Main::Iv1_DblClick(int index) {
    bool offered = false;
    bool taken = false;
    if (index < rules::kWasteDoubleClick && rules::DoubleClickActsAsClick(table, index)) {
        // A waiting card is turned, an empty column handled, as by a click.
        Iv1_Click(index);
    } else {
        zeiger.SetVisible(false);
        offered = index >= rules::kWasteDoubleClick ? table.WasteCount >= 1
                                                    : table.OpenCount(index + 1) >= 1;
        taken = rules::SendToFoundation(table, index);
    }
    RefreshTable();

    const bool won = rules::TakeWin(table);
    // The last card's own sound gives way to the win's.
    if (won) {
        Sound(display::kSoundWon);
    } else if (taken) {
        Sound(display::kSoundFoundation);
    } else if (offered) {
        Sound(display::kSoundRefused);
    }
    if (!won) return;
    // The place is the one the time has in the list as the file holds it now,
    // with what other open games stored since.
    ReadBestTimesAfresh();
    const int rank = besttimes::FindRank(table, table.ElapsedSeconds);
    Diddle.SetVisible(true);
    const bool hasPlace = rank <= rules::kPlaces;
    // A win with a place is counted and written with its name, at its Enter.
    if (hasPlace) {
        TakeBestTimeEntry(table.ElapsedSeconds);
    } else {
        SayWinWithoutPlace();
        BackToTable();
    }
    // "Beenden" during the name entry ends the game before the win is counted.
    if (tk::ProgramEnding()) return;
    if (!table.NameWait) Diddle.SetVisible(false);
    if (!hasPlace) CountAndWriteWin();
}

void Form_Main::CountAndWriteWin() {
    rules::CountWin(table);
    write_Highscore();
}

// --- best-time entry ---------------------------------------------------------

void Form_Main::TakeBestTimeEntry(rules::Long seconds) {
    pendingEntries_.push_back(seconds);
    // A win while an entry already waits joins that wait: its entry is asked
    // for once the entries before it have their names.
    if (table.NameWait) return;
    ShowBestTimeEntry(besttimes::FindRank(table, seconds));
    table.NameWait = true;
    nameWait_.Run();
}

// The place the name will take: shown in the frame, and told with the name box.
void Form_Main::ShowPlatz(int rank) {
    Platz.SetCaption(PlatzCaption(rank));
    InName.SetAccessibleDescription(
        pendingEntries_.empty() ? PlatzCaption(rank) : WinPrompt(pendingEntries_.front(), rank));
}

void Form_Main::ShowBestTimeEntry(int rank) {
    ShowPlatz(rank);
    FrBestzeiteintrag.SetEnabled(true);
    FrBestzeiteintrag.SetVisible(true);
    InName.SetFocus();
}

void Form_Main::InName_KeyDown(int keyCode) {
    if (keyCode != 13 || !table.NameWait || pendingEntries_.empty()) return;
    // Each Enter stores its own entry and its win at once, so ending the game
    // later loses only the entries still waiting.
    const int stored = StoreBestTime(pendingEntries_.front());
    pendingEntries_.pop_front();
    CountAndWriteWin();
    ShowNextBestTimeEntry();
    // The name box is gone: the player hears where the name went.
    if (stored > 0) {
        BackToTable(texts::StoredAtPlace(stored), true);
    }
}

void Form_Main::StoreWaitingWins() {
    if (!table.NameWait) return;
    // Each waiting win as its Enter would store it, with the name in the box;
    // no message: the game is ending.
    while (!pendingEntries_.empty()) {
        PlaceBestTime(pendingEntries_.front());
        pendingEntries_.pop_front();
        rules::CountWin(table);
    }
    table.NameWait = false;
    FrBestzeiteintrag.SetEnabled(false);
    FrBestzeiteintrag.SetVisible(false);
    nameWait_.Quit();
    write_Highscore();
}

void Form_Main::ShowNextBestTimeEntry() {
    while (!pendingEntries_.empty()) {
        const int rank = besttimes::FindRank(table, pendingEntries_.front());
        if (rank <= rules::kPlaces) {
            ShowBestTimeEntry(rank);
            return;
        }
        // The entries before it took the last places: a win without a place,
        // congratulated as every such win is.
        pendingEntries_.pop_front();
        FrBestzeiteintrag.SetEnabled(false);
        FrBestzeiteintrag.SetVisible(false);
        SayWinWithoutPlace();
        if (tk::ProgramEnding()) return;
        CountAndWriteWin();
    }
    table.NameWait = false;
    FrBestzeiteintrag.SetEnabled(false);
    FrBestzeiteintrag.SetVisible(false);
    nameWait_.Quit();
}

int Form_Main::StoreBestTime(rules::Long seconds) {
    const int rank = PlaceBestTime(seconds);
    if (rank == 0) tk::MsgBox(NoPlaceLeftText(), tk::vbOKOnly);
    return rank;
}

int Form_Main::PlaceBestTime(rules::Long seconds) {
    // The place is found again now, in the list as the file holds it: a clear
    // or another entry during the wait, here or in another open game, may
    // have changed the list, and it stays in ascending order.
    ReadBestTimesAfresh();
    const int rank = besttimes::FindRank(table, seconds);
    if (rank > rules::kPlaces) return 0;
    const tk::DateTime now = tk::Now();
    besttimes::InsertBestTime(
        table, rank, seconds, besttimes::StorableText(InName.Text()),
        besttimes::StorableText(besttimes::DateText(now.day, tk::MonthAbbreviation(now.month),
                                                    now.year, now.hour, now.minute)));
    return rank;
}

void Form_Main::Comm_highscore_Click() {
    if (!highscore_) {
        highscore_ = std::make_unique<besttimes::Form_Highscore>([this] {
            clear_Highscore();
            write_Highscore();
        });
        // Ok hides the window as its close box and Esc do; each way the
        // player is back where they were on the main window.
        highscore_->Hidden = [this] { BackToTable(); };
        highscore_->form.Closing = [this] {
            highscore_->form.Hide();
            BackToTable();
            // Unloaded by its close box: the next click builds it anew.
            tk::Later([this] {
                if (highscore_ && !highscore_->form.Visible()) {
                    highscoreKeys_.reset();
                    highscore_.reset();
                }
            });
        };
        highscoreKeys_ = std::make_unique<SecondaryWindowKeys>(highscore_->form, table, Commands());
    }
    // What another open game stored since shows too.
    ReadBestTimesAfresh();
    ShowPendingPlace();
    highscore_->Fill(table);
    highscore_->ShowWindow(form);
}

void Form_Main::MakeHelpWindow() {
    help_ = std::make_unique<Form2>();
    help_->form.Closing = [this] {
        help_->form.Hide();
        BackToTable();
        // Unloaded by its close box: the next click builds it anew.
        tk::Later([this] {
            if (help_ && !help_->form.Visible()) {
                helpKeys_.reset();
                help_.reset();
                if (preloadHelp_) PreloadHelp();
            }
        });
    };
    helpKeys_ = std::make_unique<SecondaryWindowKeys>(help_->form, table, Commands());
}

// The help in the game's language: Help.rtf is the German one, each other
// language's lies beside it as Help_LANG.rtf. A language whose help is not
// written yet shows the German one rather than none.
std::string Form_Main::HelpFileName() {
    const std::string& language = tk::Language();
    if (language == tk::kGerman) return "\\Help.rtf";
    const std::string own = "\\Help_" + language + ".rtf";
    std::error_code error;
    return std::filesystem::exists(tk::DataFile(own), error) ? own : "\\Help.rtf";
}

void Form_Main::PreloadHelp() {
    preloadHelp_ = true;
    if (help_) return;
    MakeHelpWindow();
    help_->LoadHelp(tk::DataFile(HelpFileName()));
    help_->form.Prepare();
}

void Form_Main::Command3_Click() {
    // The help file is read afresh at every click into the one help window;
    // when it still holds what was read before, that is shown as it stands.
    if (!help_) MakeHelpWindow();
    help_->LoadHelp(tk::DataFile(HelpFileName()));
    // A help window not on the screen yet opens over the game, not in a
    // corner of the screen; one already open stays where the player put it.
    if (!help_->form.Visible()) help_->form.CentreOver(form);
    help_->form.Show();
}

void Form_Main::Command_Beenden_Click() {
    // Results that another game's lock kept from the file are written first,
    // or given up by the player's own choice.
    if (!WaitForPendingBestTimes()) return;
    tk::EndProgram();
}

}  // namespace shell
