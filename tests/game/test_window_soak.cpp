// Random play on the real main window: clicks and double-clicks on every slot,
// the stock and the waste, ticks, new games answered Yes or No, and the wins
// with their name entries, some of them with play and second wins during the
// wait. After every event the table keeps its invariants, every slot shows
// what the state calls for, and the best-time list holds each won game's own
// time once, with the name typed for it. DOPPEL_SOAK_EVENTS sets the length.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <random>

#include "game_window.h"
#include "player.h"
#include "table_text.h"
#include "invariants.h"

namespace {

using gamewindow::GameWindow;
using player::Action;
using player::Step;
using rules::Long;
using rules::TableState;

long SoakEvents() {
    const char* text = std::getenv("DOPPEL_SOAK_EVENTS");
    return text != nullptr ? std::atol(text) : 100000;
}

class WindowSoak {
  public:
    explicit WindowSoak(GameWindow& w) : w_(w), t_(w.t()), gen_(20261203) {
        for (int code = 1; code <= 52; ++code) {
            cardPath_[static_cast<std::size_t>(code)] = display::CardImageFile(code);
        }
        empty_ = tk::ProgramFile(display::kEmptyPlace);
        back_ = tk::ProgramFile(display::kWholeBack);
        gamesStart_ = t_.GamesTotal;
        winsStart_ = t_.WinsTotal;
        entryTimer_.setSingleShot(true);
        QObject::connect(&entryTimer_, &QTimer::timeout, [this] { DuringTheWait(); });
    }

    void Run(long events) {
        while (events_ < events && !failed_) OuterEvent();
    }

    long wins = 0, waits = 0, secondWins = 0, deals = 0, realInputs = 0;
    bool failed_ = false;

  private:
    int Pick(int n) { return static_cast<int>(gen_() % static_cast<unsigned>(n)); }

    // --- the events ------------------------------------------------------------

    void NewGame(bool yes) {
        w_.boxes.newGame = yes ? tk::vbYes : tk::vbNo;
        // The soak's own deals, so that a failing run can be run again.
        std::vector<int> draws(104);
        std::iota(draws.begin(), draws.end(), 1);
        std::shuffle(draws.begin(), draws.end(), gen_);
        tk::testing::SetRandomSequence(gamewindow::RandomsFor(draws));
        if (Pick(10) == 0) {
            ++realInputs;
            QTest::mouseClick(w_.m().Command1.Native(), Qt::LeftButton);
        } else {
            w_.m().Command1_Click();
        }
        if (yes) {
            dealt_ = true;
            ++deals;
            ++yes_;
            focused_ = Pick(4) != 0;
        }
    }

    // One step of a player, through the handlers as the window calls them, or
    // now and then as real mouse input on a slot.
    void Perform(Step step) {
        const bool real = Pick(20) == 0;
        const bool mayWin = !t_.GameWon && !t_.NameWait && rules::CardsRemaining(t_) == 1;
        const bool dbl =
            step.action == Action::DoubleClickColumn || step.action == Action::DoubleClickWaste;
        if (dbl && mayWin) entryTimer_.start(0);
        if (real) {
            ++realInputs;
            if (step.action == Action::ClickColumn) {
                // Any face-up card of the column counts as a click on it.
                const int n = t_.OpenCount(step.index + 1);
                const int row = n > 1 ? 1 + Pick(n) : 1;
                w_.Click(w_.m().Iv(row)(step.index));
            } else {
                w_.Play(step);
            }
        } else {
            shell::Form_Main& m = w_.m();
            switch (step.action) {
                case Action::ClickColumn:
                    m.Iv1_Click(step.index);
                    break;
                case Action::DoubleClickColumn:
                    m.Iv1_Click(step.index);
                    m.Iv1_DblClick(step.index);
                    break;
                case Action::ClickStock:
                    m.Source_Hide_Click();
                    break;
                case Action::ClickWaste:
                    m.Source_Click();
                    break;
                case Action::DoubleClickWaste:
                    m.Source_Click();
                    m.Source_DblClick();
                    break;
            }
        }
        entryTimer_.stop();
    }

    Step RandomStep() {
        const int roll = Pick(100);
        if (roll < 15) return {Action::ClickStock, 0};
        if (roll < 25) return {Action::ClickWaste, 0};
        if (roll < 30) return {Action::DoubleClickWaste, 0};
        if (roll < 80) return {Action::ClickColumn, Pick(10)};
        return {Action::DoubleClickColumn, Pick(10)};
    }

    // A click on a face-down strip, which takes no clicks.
    bool ClickStrip() {
        const int i = Pick(10);
        const int h = t_.HiddenCount(i + 1);
        if (h == 0) return false;
        ++realInputs;
        w_.Click(w_.m().Ih(1 + Pick(h))(i));
        return true;
    }

    // One event of the soak; `what` names it for a failure. Returns whether a
    // new game was dealt.
    bool RandomEvent(const char*& what) {
        const int roll = Pick(1000);
        const bool stuck = dealt_ && (t_.GameWon || rules::CardsRemaining(t_) == 0);
        if (roll < 2 || (stuck && roll < 50)) {
            const bool yes = Pick(10) < 7;
            what = yes ? "new game, Yes" : "new game, No";
            NewGame(yes);
            return yes;
        }
        if (roll < 40) {
            what = "tick";
            w_.m().Timer1_Timer();
            return false;
        }
        if (roll < 50) {
            what = "click on a face-down strip";
            const TableState before = t_;
            if (ClickStrip() && !(t_ == before)) Fail(what, "the table changed");
            return false;
        }
        if (focused_ && roll < 900) {
            what = "greedy move";
            const std::vector<Step> steps = player::NextGreedyMove(t_);
            if (steps.empty()) {
                NewGame(true);
                what = "new game for a stuck table";
                return true;
            }
            for (std::size_t k = 0; k < steps.size(); ++k) {
                const TableState before = t_;
                Perform(steps[k]);
                if (k + 1 < steps.size()) Check(what, before, true);
            }
            return false;
        }
        what = "random step";
        Perform(RandomStep());
        return false;
    }

    void OuterEvent() {
        ++events_;
        const TableState before = t_;
        waitedNow_ = false;
        const char* what = "";
        const bool newGame = RandomEvent(what);
        if (!waitedNow_ && !before.GameWon && t_.GameWon) {
            // Won with a time beyond place 30: the congratulation, no entry.
            ++wins;
        }
        if (!dealt_ && !(t_ == before)) Fail(what, "the table changed before the first deal");
        Check(what, before, !newGame && !waitedNow_);
        if (failed_) return;
        ExpectCountsAndList(what);
    }

    // --- the wait for the winner's name -----------------------------------------

    // Runs inside the entry's wait: plays a little, sometimes wins a second game,
    // then gives every waiting entry its name.
    void DuringTheWait() {
        if (!t_.NameWait) return;
        ++waits;
        waitedNow_ = true;
        ++wins;
        pending_.push_back(t_.ElapsedSeconds);
        Check("the win", t_, true);
        for (int k = Pick(4); k > 0 && !failed_; --k) {
            const TableState before = t_;
            const char* what = "";
            const bool newGame = RandomEvent(what);
            NoteWin(before);
            Check(what, before, !newGame);
        }
        if (Pick(4) == 0 && !failed_) {
            // A second game brought to its last card and won while the first waits.
            NewGame(true);
            gamewindow::SetNearlyWon(t_, 1 + Pick(400));
            w_.m().Zeitanzeige.SetCaption(rules::ClockCaption(t_.ElapsedSeconds));
            w_.m().RefreshTable();
            const TableState before = t_;
            Perform({Action::DoubleClickColumn, 0});
            if (!t_.GameWon) Fail("second win", "the last card did not win");
            ++secondWins;
            NoteWin(before);
            Check("second win", before, true);
        }
        while (t_.NameWait && !failed_) {
            if (pending_.empty()) {
                Fail("name entry", "the entry waits for a win the soak did not see");
                w_.m().InName_KeyDown(13);
                break;
            }
            EnterName();
        }
        if (w_.m().FrBestzeiteintrag.Visible())
            Fail("name entry", "the frame stays after the last name");
    }

    // A win by an event during the wait: its entry waits its turn, or a time
    // beyond place 30 is congratulated at once.
    void NoteWin(const TableState& before) {
        if (before.GameWon || !t_.GameWon) return;
        ++wins;
        const Long s = t_.ElapsedSeconds;
        if (model_.size() < 30 || s < model_[29].first) pending_.push_back(s);
    }

    void EnterName() {
        const std::string typed =
            "N" + std::to_string(++names_) + (Pick(3) == 0 ? " \"x\", y" : "");
        std::string kept;
        for (char ch : typed)
            if (ch != '"') kept += ch;
        if (Pick(3) == 0) {
            ++realInputs;
            w_.TypeName(typed);
            w_.PressEnter();
        } else {
            w_.m().InName.SetText(typed);
            w_.m().InName_KeyDown(13);
        }
        // The entry takes its place at the moment it is stored, after every equal time.
        const Long s = pending_.front();
        pending_.pop_front();
        const auto at = std::upper_bound(model_.begin(), model_.end(), s,
                                         [](Long v, const auto& e) { return v < e.first; });
        model_.insert(at, {s, kept});
        if (model_.size() > 30) model_.resize(30);
    }

    // --- the checks ---------------------------------------------------------------

    void Fail(const char* what, const std::string& why) {
        if (failed_) return;
        failed_ = true;
        ADD_FAILURE() << "event " << events_ << ", " << what << ": " << why << "\n"
                      << table_text::DumpTable(t_);
    }

    void Check(const char* what, const TableState& before, bool sameGame) {
        if (failed_) return;
        const auto broken = testrules::CheckInvariants(t_, dealt_, sameGame ? &before : nullptr);
        if (!broken.empty()) return Fail(what, broken.front());
        if (dealt_) {
            const std::string wrong = WrongSlot();
            if (!wrong.empty()) return Fail(what, wrong);
        }
    }

    void ExpectCountsAndList(const char* what) {
        if (t_.NameWait) return Fail(what, "an entry still waits after the event");
        if (t_.GamesTotal != gamesStart_ + yes_) return Fail(what, "games counted wrongly");
        if (t_.WinsTotal != winsStart_ + wins) return Fail(what, "wins counted wrongly");
        for (int k = 1; k <= 30; ++k) {
            const bool filled = static_cast<std::size_t>(k) <= model_.size();
            const Long s = filled ? model_[static_cast<std::size_t>(k - 1)].first : 0;
            const std::string name = filled ? model_[static_cast<std::size_t>(k - 1)].second : " ";
            if (t_.BestSeconds(k) != s || t_.BestName(k) != name) {
                return Fail(what, "place " + std::to_string(k) + " holds " +
                                      std::to_string(t_.BestSeconds(k)) + " " + t_.BestName(k) +
                                      ", not " + std::to_string(s) + " " + name);
            }
        }
    }

    const std::string& CardPath(int code) { return cardPath_[static_cast<std::size_t>(code)]; }

    // The first slot that does not show what the state calls for, or "".
    std::string WrongSlot() {
        shell::Form_Main& m = w_.m();
        auto slot = [](const char* what, int c, int r) {
            return std::string(what) + " of column " + std::to_string(c) + " row " +
                   std::to_string(r);
        };
        for (int c = 1; c <= rules::kColumns; ++c) {
            const int i = c - 1;
            const int h = t_.HiddenCount(c);
            const int n = t_.OpenCount(c);
            const int top = h * 120 + 1800;
            for (int k = 1; k <= 9; ++k) {
                if (m.Ih(k)(i).Visible() != (k <= h)) return slot("face-down strip", c, k);
            }
            for (int r = 1; r <= 13; ++r) {
                const tk::Image& s = m.Iv(r)(i);
                if (r <= n) {
                    const std::string& want =
                        r == 1 && t_.TurnPending(c) ? back_ : CardPath(t_.OpenCards(c, r));
                    if (!s.Visible() || s.GetPicture().Path() != want ||
                        s.Top() != (n - r) * 240 + top || s.Height() != (r == 1 ? 1440 : 240)) {
                        return slot("face-up slot", c, r);
                    }
                } else if (r == 1 && n == 0) {
                    if (!s.Visible() || s.GetPicture().Path() != empty_ || s.Top() != 1800)
                        return slot("empty place", c, r);
                } else if (s.Visible()) {
                    return slot("stale face-up slot", c, r);
                }
            }
        }
        for (int f = 1; f <= 8; ++f) {
            const int n = t_.FoundationCount(f);
            if (m.Stapel(f - 1).GetPicture().Path() !=
                (n > 0 ? CardPath(t_.FoundationCards(f, n)) : empty_))
                return "foundation " + std::to_string(f);
        }
        if (m.Source.GetPicture().Path() !=
            (t_.WasteCount > 0 ? CardPath(t_.WastePile(t_.WasteCount)) : empty_))
            return "the waste";
        if (m.Source_Hide.GetPicture().Path() != (t_.DeckCount > 0 ? back_ : empty_))
            return "the stock";
        int selected = -1;
        for (int s = 0; s <= rules::kColumns; ++s) {
            if (t_.Selected(s)) selected = s;
        }
        if (m.zeiger.Visible() != (selected >= 0)) return "the pointer without its selection";
        if (t_.Selected(0) && (m.zeiger.Left() != 11370 || m.zeiger.Top() != 20))
            return "the pointer off the waste";
        if (selected > 0 &&
            (m.zeiger.Left() != (selected - 1) * 1200 + 330 || m.zeiger.Top() != 1440))
            return "the pointer off its column";
        if (m.Status.Caption() != display::RoundText(t_.DrawCount)) return "the round text";
        if (m.Zeitanzeige.Caption() != rules::ClockCaption(t_.ElapsedSeconds)) return "the clock";
        return "";
    }

    GameWindow& w_;
    TableState& t_;
    std::mt19937 gen_;
    std::array<std::string, 53> cardPath_;
    std::string empty_, back_;
    QTimer entryTimer_;
    long events_ = 0;
    bool dealt_ = false;
    bool focused_ = false;
    bool waitedNow_ = false;
    long yes_ = 0;
    long names_ = 0;
    Long gamesStart_ = 0, winsStart_ = 0;
    std::deque<Long> pending_;
    std::vector<std::pair<Long, std::string>> model_;
};

TEST(WindowSoak, RandomPlayKeepsTableSlotsAndBestTimesRight) {
    // Not shown: a hidden window takes the same input and sets the same slots,
    // and the soak need not wait for the paints.
    GameWindow w(nullptr, false);
    WindowSoak soak(w);
    const long events = SoakEvents();
    soak.Run(events);
    if (!soak.failed_) {
        // The file holds what memory holds once no entry waits.
        const besttimes::BestTimeList file = w.FileList();
        EXPECT_EQ(file.GamesTotal, w.t().GamesTotal);
        EXPECT_EQ(file.WinsTotal, w.t().WinsTotal);
        for (int k = 1; k <= 30; ++k) {
            EXPECT_EQ(file.BestSeconds(k), w.t().BestSeconds(k)) << k;
            EXPECT_EQ(file.BestName(k), w.t().BestName(k)) << k;
        }
    }
    // The soak must reach the states it is meant to shake.
    if (events >= 100000) {
        EXPECT_GT(soak.deals, 50);
        EXPECT_GT(soak.waits, 3);
        EXPECT_GT(soak.secondWins, 0);
    }
    RecordProperty("deals", std::to_string(soak.deals));
    RecordProperty("wins", std::to_string(soak.wins));
    RecordProperty("waits", std::to_string(soak.waits));
    RecordProperty("real_inputs", std::to_string(soak.realInputs));
    std::printf("deals %ld, wins %ld, waits %ld, second wins %ld, real inputs %ld\n", soak.deals,
                soak.wins, soak.waits, soak.secondWins, soak.realInputs);
}

}  // namespace
