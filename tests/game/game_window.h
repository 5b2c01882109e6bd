#pragma once
// The real main window in a program folder of its own, with its message boxes
// answered, its clock ticked by hand, and helpers that click its slots where a
// player would: the exposed card of a column, the stock, the waste.

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "besttimes/best_time_file.h"
#include "display/picture_names.h"
#include "player_steps.h"
#include "rules/rules.h"
#include "shell/form_main.h"
#include "support/draws.h"
#include "support/input.h"
#include "support/picture_file.h"
#include "support/program_folder.h"

namespace gamewindow {

// Answers every message box: "Neues Spiel?" with `newGame`, every other box
// with OK. Remembers each text; `whileOpen` looks at the window while the box
// is up.
struct Boxes {
    std::vector<std::string> asked;
    int newGame = tk::vbYes;
    std::function<void(const std::string& text)> whileOpen;
    Boxes() {
        tk::testing::SetMsgBoxAnswerer([this](const std::string& text, int buttons) {
            asked.push_back(text);
            if (whileOpen) whileOpen(text);
            return buttons == tk::vbYesNo ? newGame : tk::vbOK;
        });
    }
    ~Boxes() { tk::testing::SetMsgBoxAnswerer(nullptr); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
};

inline const char* const kNewGameQuestion = "Neues Spiel?";
inline const char* const kLossText =
    "Leider k\xC3\xB6nnen Sie den Stapel nicht mehr umdrehen. Wenn nichts mehr geht, ist das "
    "Spiel verloren!";
inline const char* const kCongratulation = "Gratulation! Spiel gewonnen!";

using testdraws::RandomsFor;
using testpictures::FileOf;
inline std::string FileOfCard(int code) { return display::CardImageName(code).substr(1); }

// Every slot as the player sees it: visible, place, height and picture.
inline std::string Snapshot(shell::Form_Main& m) {
    std::string out;
    auto add = [&out](const tk::Image& s) {
        out += std::to_string(s.Visible()) + "@" + std::to_string(s.Left()) + "," +
               std::to_string(s.Top()) + "/" + std::to_string(s.Height()) + ":" +
               FileOf(s.GetPicture()) + " ";
    };
    for (int i = 0; i < 8; ++i) add(m.Stapel(i));
    for (int k = 1; k <= 9; ++k)
        for (int i = 0; i < 10; ++i) add(m.Ih(k)(i));
    for (int r = 1; r <= 13; ++r)
        for (int i = 0; i < 10; ++i) add(m.Iv(r)(i));
    add(m.Source);
    add(m.Source_Hide);
    add(m.zeiger);
    return out + m.Status.Caption() + " " + m.Zeitanzeige.Caption();
}

// What a picture box shows against the picture file it must show, inside its
// sunken border of 2 pixels as far as the box reaches: "" when every pixel
// matches, else the first that does not.
inline std::string PictureBoxMismatch(const tk::PictureBox& box, const char* file) {
    const QImage want = QImage(QStringLiteral(DOPPEL_DATA "/") + QString::fromLatin1(file))
                            .convertToFormat(QImage::Format_RGB32);
    if (want.isNull()) return std::string("cannot read ") + file;
    const QImage shown = box.Native()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int border = 2;
    const int w = std::min(want.width(), shown.width() - 2 * border);
    const int h = std::min(want.height(), shown.height() - 2 * border);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb got = shown.pixel(border + x, border + y);
            if (got != want.pixel(x, y)) {
                auto hex = [](QRgb c) {
                    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
                };
                return std::string(file) + " at " + std::to_string(x) + "," + std::to_string(y) +
                       ": shown " + hex(got).toStdString() + ", in the file " +
                       hex(want.pixel(x, y)).toStdString();
            }
        }
    }
    return "";
}

// A point inside a slot, in the canvas's pixels. On the waste it is low in
// the card, below the pointer that marks a selected waste.
inline QPoint PointInSlot(shell::Form_Main& m, const tk::Image& slot) {
    const int x = slot.Left() + slot.Width() / 2;
    const int y = &slot == &m.Source ? slot.Top() + slot.Height() - 300
                                     : slot.Top() + std::min(slot.Height() / 2, 600);
    return {x / tk::kTwipsPerPixel, y / tk::kTwipsPerPixel};
}

// One step of a player, as real mouse input on the slots of the main window.
inline void PlayStep(shell::Form_Main& m, player::Step step) {
    QWidget* canvas = m.form.Canvas();
    switch (step.action) {
        case player::Action::ClickColumn:
            return testinput::Click(canvas, PointInSlot(m, m.Iv1(step.index)));
        case player::Action::DoubleClickColumn:
            return testinput::DoubleClick(canvas, PointInSlot(m, m.Iv1(step.index)));
        case player::Action::ClickStock:
            return testinput::Click(canvas, PointInSlot(m, m.Source_Hide));
        case player::Action::ClickWaste:
            return testinput::Click(canvas, PointInSlot(m, m.Source));
        case player::Action::DoubleClickWaste:
            return testinput::DoubleClick(canvas, PointInSlot(m, m.Source));
    }
}

class GameWindow {
  public:
    // The best-time file the program finds at start, if any. A window that is
    // not shown still takes input and draws its slots, without painting.
    // The tests read the file right after a click: each click (and the start)
    // waits for its file work up to `patience`, as long as the disk takes.
    explicit GameWindow(const besttimes::BestTimeList* file = nullptr, bool show = true,
                        std::chrono::milliseconds patience = std::chrono::minutes(1)) {
        if (file != nullptr) folder.write(besttimes::kFileName, besttimes::FormatBestTimes(*file));
        main = std::make_unique<shell::Form_Main>();
        main->SetBestTimesPatience(patience);
        main->Form_Load();
        // The test ticks the clock itself, so that no real second slips in.
        main->Timer1.SetEnabled(false);
        if (show) main->Show();
    }
    ~GameWindow() { tk::testing::SetRandomSequence({}); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    shell::Form_Main& m() { return *main; }
    rules::TableState& t() { return main->table; }
    std::string File() const { return folder.read(besttimes::kFileName); }
    besttimes::BestTimeList FileList() const { return besttimes::ParseBestTimes(File()); }

    // A new game whose shuffle draws these x, asked and answered Yes.
    void Deal(const std::vector<int>& draws) {
        tk::testing::SetRandomSequence(RandomsFor(draws));
        boxes.newGame = tk::vbYes;
        main->Command1_Click();
        tk::testing::SetRandomSequence({});
    }

    // A point inside a slot, in the canvas's pixels. On the waste it is low in
    // the card, below the pointer that marks a selected waste.
    QPoint PointIn(const tk::Image& slot) const { return PointInSlot(*main, slot); }
    // Fails the test when the click would reach another image than `slot`.
    void ExpectReaches(const tk::Image& slot) const {
        const QPoint p = PointIn(slot);
        EXPECT_EQ(
            main->form.ImageAt(p.x() * tk::kTwipsPerPixel + 7, p.y() * tk::kTwipsPerPixel + 7),
            &slot)
            << "a click at " << p.x() << "," << p.y() << " misses its slot";
    }
    void Click(const tk::Image& slot) {
        ExpectReaches(slot);
        testinput::Click(main->form.Canvas(), PointIn(slot));
    }
    void DoubleClick(const tk::Image& slot) {
        ExpectReaches(slot);
        testinput::DoubleClick(main->form.Canvas(), PointIn(slot));
    }

    // One step of a player, as real mouse input on the slots.
    void Play(player::Step step) {
        switch (step.action) {
            case player::Action::ClickColumn:
                Click(main->Iv1(step.index));
                break;
            case player::Action::DoubleClickColumn:
                DoubleClick(main->Iv1(step.index));
                break;
            case player::Action::ClickStock:
                Click(main->Source_Hide);
                break;
            case player::Action::ClickWaste:
                Click(main->Source);
                break;
            case player::Action::DoubleClickWaste:
                DoubleClick(main->Source);
                break;
        }
    }

    // Typing into the name box and pressing Enter there, as the player does.
    void TypeName(const std::string& name) {
        QWidget* box = main->InName.Native();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromStdString(name));
    }
    void PressEnter() { QTest::keyClick(main->InName.Native(), Qt::Key_Return); }

    // A key as the player presses it: to the control that has the focus.
    QWidget* Focused() const {
        QWidget* window = main->form.Native();
        return window->focusWidget() != nullptr ? window->focusWidget() : window;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
    }

    testfolder::ProgramFolder folder;
    Boxes boxes;

  private:
    std::unique_ptr<shell::Form_Main> main;
};

// A table one double-click from the win: every foundation full but the second
// Kreuz one, which waits for its king, the only card left, exposed in column 1.
// The clock runs at `seconds`.
inline void SetNearlyWon(rules::TableState& t, rules::Long seconds) {
    t.DeckCount = 0;
    t.WasteCount = 0;
    t.DrawCount = 2;
    for (int c = 1; c <= rules::kColumns; ++c) {
        t.HiddenCount(c) = 0;
        t.OpenCount(c) = 0;
        t.TurnPending(c) = false;
    }
    t.OpenCount(1) = 1;
    t.OpenCards(1, 1) = 52;
    for (int f = 1; f <= rules::kFoundations; ++f) {
        const int suit = (f - 1) % 4;
        t.FoundationCount(f) = f == 8 ? 12 : 13;
        for (int k = 1; k <= t.FoundationCount(f); ++k) {
            t.FoundationCards(f, k) = static_cast<rules::Integer>(13 * suit + k);
        }
    }
    t.Selected.Fill(false);
    t.GameWon = false;
    t.ClockRunning = true;
    t.ElapsedSeconds = seconds;
}

// Runs `during` once the next nested wait has begun. If a wait is still open
// after ten seconds, the guard fails the test and ends it with Enter, so that a
// broken wait cannot hang the run. Neither outlives the guard.
class WhileWaiting {
  public:
    WhileWaiting(GameWindow& w, std::function<void()> during) : w_(w) {
        start_.setSingleShot(true);
        QObject::connect(&start_, &QTimer::timeout, std::move(during));
        start_.start(0);
        guard_.setSingleShot(true);
        guard_.setInterval(10000);
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the name entry still waits";
            for (int i = 0; i < 10 && w_.t().NameWait; ++i) w_.m().InName_KeyDown(13);
        });
        guard_.start();
    }

  private:
    GameWindow& w_;
    QTimer start_;
    QTimer guard_;
};

// A German system on a fixed day: 3 December 2026, 9:07.
class GermanDay {
  public:
    GermanDay() : before_(QLocale()) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        tk::testing::SetNow(tk::DateTime{2026, 12, 3, 9, 7, 30});
    }
    ~GermanDay() {
        QLocale::setDefault(before_);
        tk::testing::SetNow(std::nullopt);
    }
    GermanDay(const GermanDay&) = delete;
    GermanDay& operator=(const GermanDay&) = delete;

  private:
    QLocale before_;
};
inline const char* const kDayText = "3. Dez 2026 9:07";

}  // namespace gamewindow
