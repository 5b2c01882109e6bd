#pragma once
// The main window: the one table state of the game, every control of the
// table, and the event handlers, grouped as the game is.

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "besttimes/best_time_worker.h"
#include "display/table_display.h"
#include "rules/table_state.h"
#include "display/result_texts.h"
#include "shell/main_window_keys.h"
#include "shell/result_speech.h"
#include "shell/table_places.h"
#include "shell/window_keys.h"
#include "shell/view_options.h"
#include "toolkit/toolkit.h"

namespace besttimes {
class Form_Highscore;
}

namespace shell {

class Form2;
class SecondaryWindowKeys;

class Form_Main {
  public:
    Form_Main();
    ~Form_Main();
    Form_Main(const Form_Main&) = delete;
    Form_Main& operator=(const Form_Main&) = delete;

    // Start-up: the fixed pictures, every card slot hidden, the best-time entry
    // hidden, the counters of this run 0, then the best-time file.
    void Form_Load();
    void Show();

    // Public operations of the main window.
    void read_Highscore();
    void write_Highscore();
    void clear_Highscore();

    // --- event handlers, in the order of the game -------------------------
    void Command1_Click();  // "neues Spiel"
    void Timer1_Timer();
    void Source_Hide_Click();
    void Source_Click();
    void Source_DblClick();
    void Iv1_Click(int index);
    void Iv1_DblClick(int index);
    // Cards carried by the mouse: a press on a column's face-up run or on
    // the waste lifts it, a release over a column makes the move of the two
    // clicks, over a foundation the double-click's.
    bool Table_DragStart(tk::Image& pressed);
    void Table_DragOver(int x, int y);
    void Table_DragDrop(int x, int y);
    void Table_DragCancel();
    void InName_KeyDown(int keyCode);
    void Comm_highscore_Click();  // "Bestzeiten"
    void Command3_Click();        // "Hilfe"
    void Command_Beenden_Click();
    // Builds the help window hidden and reads the help file into it, so that
    // a click on "Hilfe" only shows it; again whenever the window is closed.
    // For a moment after the first paint: the table comes first.
    void PreloadHelp();
    static std::string HelpFileName();

    // --- the state --------------------------------------------------------
    rules::TableState table;

    // --- the window and its controls ----------------------------------------
    tk::Form form;

    // Table display: foundations, stock, waste, the columns' slots, the pointer.
    tk::ImageArray Stapel;
    tk::Image& Source_Hide;
    tk::Image& Source;
    tk::ImageArray Ih1, Ih2, Ih3, Ih4, Ih5, Ih6, Ih7, Ih8, Ih9;
    tk::ImageArray Iv1, Iv2, Iv3, Iv4, Iv5, Iv6, Iv7, Iv8, Iv9, Iv10, Iv11, Iv12, Iv13;
    tk::Image& zeiger;
    tk::Label Status;

    // Clock.
    tk::Label Zeitanzeige;
    tk::Timer Timer1;
    // Runs while a write of the best-time list waits for another game's lock.
    tk::Timer BestTimesLater;

    // Win and loss pictures.
    tk::PictureBox Diddle;
    tk::PictureBox Scull;

    // Best-time entry.
    tk::Frame FrBestzeiteintrag;
    tk::Label Label1;
    tk::TextBox InName;
    tk::Label Platz;

    // Buttons.
    tk::Button Command1;
    tk::Button Comm_highscore;
    tk::Button Command3;
    tk::Button Command_Beenden;

    // What a click of the keyboard or of a screen reader did, said at once.
    ResultSpeech speech{table, PlaceSlotsOf(),
                        [this](const std::string& words) { Zeitanzeige.Announce(words); }};
    // The keyboard cursor over the table, the table's keys, F1 and F2.
    MainWindowKeys keys{form, table, PlaceSlotsOf(), zeiger, Commands(), TableKeys()};
    // The table as a screen reader tells it.
    TablePlaces places{form, table, PlaceSlotsOf(),
                       [this](TablePlace place, int number, bool doubleClick) {
                           speech.Click(place, number, doubleClick);
                       }};
    // The table's size and look as the player chose them.
    ViewOptions view{form, table,
                     {Status, Zeitanzeige, zeiger, Source,
                      [this](int row, int column) -> const tk::Image& { return Iv(row)(column - 1); }}};

    // The face-down slot array of position k (1 to 9) and the face-up slot
    // array of row r (1 to 13).
    tk::ImageArray& Ih(int k);
    tk::ImageArray& Iv(int r);

    // The secondary windows, created on first use (null while unloaded).
    besttimes::Form_Highscore* highscoreWindow() const { return highscore_.get(); }
    Form2* helpWindow() const { return help_.get(); }

    // A write of the best-time list waits for another game's lock, or for
    // the disk, or the list's file work has an answer still to come (the
    // start's read among them).
    bool BestTimesPending() const {
        return pendingByLock_ || writeWanted_ || bestTimes_->Busy();
    }
    // How long a click waits for the list's file work it started before it
    // goes on and takes the answer when it comes (short: a slow disk never
    // holds up the table). Tests that read the file right after a click wait
    // for as long as it takes.
    void SetBestTimesPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    // Redraws the whole table from the state.
    void RefreshTable();
    // The controls the table display writes.
    display::TableSlots Slots();
    // The slots of the places a player reads and clicks.
    PlaceSlots PlaceSlotsOf();
    // What the game's shortcut keys do, from any of its windows.
    GameCommands Commands();
    // What the table's own keys do.
    TableCommands TableKeys();

  private:
    tk::Image& AddColumnSlotsThenPointer();
    void WireEvents();
    // The winner's name: the entry frame shown, a wait until Enter. Wins that
    // come during the wait queue up behind it, each with its own time.
    void TakeBestTimeEntry(rules::Long seconds);
    void ShowBestTimeEntry(int rank);
    void ShowPlatz(int rank);
    void ShowNextBestTimeEntry();
    // The place it was stored at, 0 for none.
    int StoreBestTime(rules::Long seconds);
    // The same without a word: the place taken, or 0 where none is left.
    int PlaceBestTime(rules::Long seconds);
    // The window closed, or the session ending, while wins wait for their
    // names: each stored as Enter would store it, counted, and written.
    void StoreWaitingWins();
    // SIGTERM, SIGHUP or the desktop's logout: the waiting wins stored, a
    // held-back write finished within kSessionEndPatience, and the game ended.
    void EndSession();
    // After a message box, the name entry or another window of the game: the
    // keyboard back in the main window (without a window manager nothing
    // else gives it back), on the control that had it, a button or the
    // table; on the table a screen reader names the cursor's place. After a
    // deal or the name entry (toTable), a player who listens goes on at the
    // table. Then these words, if any.
    void BackToTable(const std::string& words = "", bool toTable = false);
    void CountAndWriteWin();
    // The table's sound (display/sound_names.h), unless quiet_: the clicks a
    // drag makes of its release sound as the release, not as each click.
    void Sound(const char* name);
    bool quiet_ = false;
    // A run of another column, or the waste's card, is selected: a click on
    // `column` tries to lay it there.
    bool HoldsCardsFor(int column) const;
    // A waiting name's "Platz" after the list changed under it.
    void ShowPendingPlace();
    // The pile the carried cards come from (the waste's selection index 0, a
    // column 1 to 10), kNotCarried while nothing is carried; the column the
    // pointer marks as taking them, 0 for none.
    static constexpr int kNotCarried = -1;
    int carriedFrom_ = kNotCarried;
    int markedColumn_ = 0;
    // Where the pointer stood when the cards were lifted; it goes back there.
    int pointerLeft_ = 0, pointerTop_ = 0;
    // The pile that a press on this slot lifts, if it may be lifted now.
    std::optional<int> LiftableFrom(const tk::Image& pressed);
    // The table as it is while the cards are carried: their pile without them.
    void ShowWhatIsLeft();
    void MarkTarget(int column);
    void EndDrag();
    std::deque<rules::Long> pendingEntries_;
    tk::WaitLoop nameWait_;

    display::PictureCache pictures_;
    std::unique_ptr<besttimes::Form_Highscore> highscore_;
    void MakeHelpWindow();
    std::unique_ptr<Form2> help_;
    // Esc, F1 and F2 in those windows; made and dropped with them (and gone
    // before them).
    std::unique_ptr<SecondaryWindowKeys> highscoreKeys_;
    std::unique_ptr<SecondaryWindowKeys> helpKeys_;
    bool preloadHelp_ = false;
    // highscore.scr beside the program, with the per-user file where the
    // program folder cannot be written.
    static besttimes::SharedBestTimes HighscoreLocation();
    // The list's file work on its own thread, for this location.
    static std::unique_ptr<besttimes::BestTimeWorker> MakeBestTimes();
    // Asks the list's thread for `kind` with the table's list, and waits for
    // the answer up to `patience`; the answer is taken when it comes. One
    // request at a time: while one is under way, a write is asked for once
    // its answer is in, and a fresh read is left to that answer.
    void AskBestTimes(besttimes::BestTimeWorker::Kind kind, besttimes::BestTimeWorker::Done then,
                      std::chrono::milliseconds patience);
    // The start's read taken into the table, and what the player must hear
    // of it (a list not used, or not readable).
    void TakeStartList(const besttimes::BestTimeWorker::Answer& answer);
    // A result of this game is not in the file yet: a write held back or
    // under way. The start's read alone holds none.
    bool ResultsWaiting() const {
        return pendingByLock_ || writeWanted_ || (bestTimes_->Busy() && !startListDue_);
    }
    // The list as the file holds it now, with this game's results, into the
    // table (as far as the answer comes within the patience; else when it comes).
    void ReadBestTimesAfresh();
    // An answer of the list's thread taken into the table.
    void TakeBestTimes(const besttimes::BestTimeWorker::Answer& answer);
    // The write that another game's lock held back, tried again.
    void WritePendingBestTimes();
    // What came of a write, told to the player where it failed.
    void AfterWrite(const besttimes::SharedBestTimes::Written& written);
    // "Beenden" with a write held back: waits for it, and asks the player
    // whether to wait on while the lock stays held. False while it waits
    // already (a second click).
    bool WaitForPendingBestTimes();
    std::unique_ptr<besttimes::BestTimeWorker> bestTimes_;
    // Long enough for a write to a local disk, short enough that the next
    // click is answered at once.
    std::chrono::milliseconds patience_{50};
    // The player cleared the list since the last request was sent.
    bool clearedSinceAsked_ = false;
    // The start's read has not answered yet: it is the request under way.
    bool startListDue_ = false;
    // A write was asked for while another request was under way.
    bool writeWanted_ = false;
    // The last write's answer: it waits for another game's lock, held by this.
    bool pendingByLock_ = false;
    besttimes::BestTimeLock::Holding holder_;
    // The list's file as of the last answer.
    std::string bestTimesFile_;
    bool writeFailureReported_ = false;
    // The list moved from the program folder to the per-user file: said once.
    bool movedReported_ = false;
    bool unreadReported_ = false;
    bool waitingToEnd_ = false;
    // The session ends: the game tells nothing more, nobody would read it.
    bool sessionEnding_ = false;
};

// The window's title: the game's name, its version, a credit line.
std::string MainTitle();

}  // namespace shell
