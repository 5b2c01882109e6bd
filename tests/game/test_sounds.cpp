// The table's sounds, heard through the toolkit's sound listener: which
// action sounds which, by mouse, by drag and by key; on while a screen
// reader listens unless chosen off, and "Töne" in the context menu for
// everyone, kept in the player's options.
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "display/sound_names.h"
#include "game_window.h"
#include "table_text.h"
#include "toolkit/sound.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;

const std::vector<int> kDraws(winnable_deal::kDraws.begin(), winnable_deal::kDraws.end());

// The sounds played, by their file names without the backslash.
class Ear {
  public:
    Ear() {
        tk::testing::SetSoundListener(
            [this](const std::string& name) { heard.push_back(name.substr(1)); });
    }
    ~Ear() { tk::testing::SetSoundListener(nullptr); }
    Ear(const Ear&) = delete;
    Ear& operator=(const Ear&) = delete;
    std::vector<std::string> Since() {
        std::vector<std::string> out = std::move(heard);
        heard.clear();
        return out;
    }
    std::vector<std::string> heard;
};

// A screen reader that listens (and hears nothing these tests look at).
class Reader {
  public:
    Reader() {
        tk::testing::SetScreenReader([](const std::string&) {});
    }
    ~Reader() { tk::testing::SetScreenReader(nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
};

std::string Name(const char* sound) { return sound + 1; }

// A dealt game whose table is this text.
void SetTable(GameWindow& w, const char* text) {
    w.Deal(kDraws);
    w.t() = table_text::TableFromText(text);
    w.m().RefreshTable();
}

QPoint Over(GameWindow& w, const tk::Image& slot) { return w.PointIn(slot); }

// A press on the slot, the pointer moved to `to` in steps, the release there.
void Drag(GameWindow& w, const tk::Image& from, QPoint to) {
    QWidget* canvas = w.m().form.Canvas();
    const QPoint start = w.PointIn(from);
    testinput::Pause();
    testinput::Send(canvas, QEvent::MouseButtonPress, start);
    for (int i = 1; i <= 6; ++i)
        testinput::Send(canvas, QEvent::MouseMove, start + (to - start) * i / 6);
    testinput::Send(canvas, QEvent::MouseButtonRelease, to);
}

TEST(Sounds, EachActionSoundsAsThePlayerMeantIt) {
    using namespace display;
    struct Case {
        const char* name;
        const char* table;
        std::function<void(GameWindow&)> act;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a stock turn",
         "Stock: 2C 3C 4C 5C\nC1: 7H\n",
         [](GameWindow& w) { w.Click(w.m().Source_Hide); },
         {Name(kSoundStockTurn)}},
        {"the waste back to the stock",
         "Waste: 2C 9D\nC1: 7H\n",
         [](GameWindow& w) { w.Click(w.m().Source_Hide); },
         {Name(kSoundTurnOver)}},
        {"the stock that cannot turn again",
         "Waste: 2C 9D\nDraw: 1\nC1: 7H\n",
         [](GameWindow& w) { w.Click(w.m().Source_Hide); },
         {Name(kSoundLost)}},
        {"a run held",
         "C1: 7H 6S\nC2: 9S\n",
         [](GameWindow& w) { w.Click(w.m().Iv1(0)); },
         {Name(kSoundHeld)}},
        {"the waste's card held",
         "Waste: 9D\nC1: 7H\n",
         [](GameWindow& w) { w.Click(w.m().Source); },
         {Name(kSoundHeld)}},
        {"a run laid: held, then no sound of its own",
         "C1: 7H\nC2: 8S\n",
         [](GameWindow& w) {
             w.Click(w.m().Iv1(0));
             w.Click(w.m().Iv1(1));
         },
         {Name(kSoundHeld)}},
        {"a run the column refuses",
         "C1: 7H\nC2: 9S\n",
         [](GameWindow& w) {
             w.Click(w.m().Iv1(0));
             w.Click(w.m().Iv1(1));
         },
         {Name(kSoundHeld), Name(kSoundRefused)}},
        {"a waste card an empty column refuses",
         "Waste: 9D\nC1: 7H\n",
         [](GameWindow& w) {
             w.Click(w.m().Source);
             w.Click(w.m().Iv1(2));
         },
         {Name(kSoundHeld), Name(kSoundRefused)}},
        {"a selection dropped is silent",
         "C1: 7H\n",
         [](GameWindow& w) {
             w.Click(w.m().Iv1(0));
             w.Click(w.m().Iv1(0));
         },
         {Name(kSoundHeld)}},
        {"an ace to its foundation",
         "C1: 7H AS\n",
         [](GameWindow& w) { w.DoubleClick(w.m().Iv1(0)); },
         {Name(kSoundHeld), Name(kSoundFoundation)}},
        {"a card no foundation takes",
         "C1: 7H\n",
         [](GameWindow& w) { w.DoubleClick(w.m().Iv1(0)); },
         {Name(kSoundHeld), Name(kSoundRefused)}},
        {"a drag onto a column that takes it",
         "C1: 7H\nC2: 8S\n",
         [](GameWindow& w) { Drag(w, w.m().Iv1(0), Over(w, w.m().Iv1(1))); },
         {Name(kSoundHeld)}},
        {"a drag onto a column that refuses it",
         "C1: 7H\nC2: 9S\n",
         [](GameWindow& w) { Drag(w, w.m().Iv1(0), Over(w, w.m().Iv1(1))); },
         {Name(kSoundHeld), Name(kSoundRefused)}},
        {"a drag of an ace onto a foundation",
         "C1: #7H AS\n",
         [](GameWindow& w) { Drag(w, w.m().Iv1(0), Over(w, w.m().Stapel(1))); },
         {Name(kSoundHeld), Name(kSoundFoundation)}},
        {"a drag back onto its own column is silent",
         "C1: 7H\n",
         [](GameWindow& w) { Drag(w, w.m().Iv1(0), Over(w, w.m().Iv1(0))); },
         {Name(kSoundHeld)}},
        {"the stock's key sounds as its click",
         "Stock: 2C 3C 4C 5C\nC1: 7H\n",
         [](GameWindow& w) { w.Key(Qt::Key_S); },
         {Name(kSoundStockTurn)}},
    };
    Reader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindow w;
        SetTable(w, c.table);
        Ear ear;
        c.act(w);
        EXPECT_EQ(ear.Since(), c.heard);
    }
}

// The last card to its foundation sounds the win, and only the win.
TEST(Sounds, TheWinSoundsInPlaceOfTheLastCard) {
    Reader reader;
    GameWindow w;
    w.Deal(kDraws);
    gamewindow::SetNearlyWon(w.t(), 200);
    w.m().RefreshTable();
    Ear ear;
    // The name box waits for its Enter.
    QTimer::singleShot(0, [&w] { w.PressEnter(); });
    w.m().Iv1_DblClick(0);
    EXPECT_EQ(ear.Since(), std::vector<std::string>{Name(display::kSoundWon)});
}

// The entry "Töne" of the context menu as the player sees it, chosen where
// `choose` says so.
struct MenuEntry {
    bool found = false;
    bool checked = false;
};
MenuEntry ToeneInMenu(shell::Form_Main& m, bool choose) {
    MenuEntry seen;
    QTimer::singleShot(0, [&seen, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) {
            if (action->text() != QString::fromUtf8("T\xC3\xB6ne")) continue;
            seen = {true, action->isChecked()};
            if (choose) action->trigger();
        }
        menu->close();
    });
    m.form.OpenContextMenu();
    QApplication::processEvents();
    return seen;
}

// A start of the game in the folder, dealt, with a stock to turn.
std::unique_ptr<shell::Form_Main> Start() {
    auto m = std::make_unique<shell::Form_Main>();
    m->Form_Load();
    m->Timer1.SetEnabled(false);
    m->Show();
    // The context menu is wired once the table is on the screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m->form.Native()));
    QApplication::processEvents();
    m->Command1_Click();
    m->table = table_text::TableFromText("Stock: 2C 3C 4C 5C\nC1: 7H\n");
    m->RefreshTable();
    return m;
}

// What turning the stock sounds.
std::vector<std::string> Turn(shell::Form_Main& m, Ear& ear) {
    ear.Since();
    testinput::Click(m.form.Canvas(), gamewindow::PointInSlot(m, m.Source_Hide));
    return ear.Since();
}

std::string Kept(const testfolder::ProgramFolder& folder) {
    std::ifstream in(folder.optionsFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Without a reader the table is silent until the player chooses "Töne";
// with one it sounds until they choose it off. Either choice is kept, and
// shown in the menu at the next start whether a reader listens or not.
TEST(Sounds, ToeneInTheMenuChosenShownAndKept) {
    testfolder::ProgramFolder folder;
    gamewindow::Boxes boxes;
    Ear ear;
    const std::vector<std::string> turn{Name(display::kSoundStockTurn)};
    {
        auto m = Start();
        EXPECT_TRUE(Turn(*m, ear).empty()) << "no reader, nothing chosen: silent";
        const MenuEntry entry = ToeneInMenu(*m, true);
        ASSERT_TRUE(entry.found);
        EXPECT_FALSE(entry.checked);
        EXPECT_NE(Kept(folder).find("Toene=1\n"), std::string::npos) << Kept(folder);
        EXPECT_EQ(Turn(*m, ear), turn);
    }
    {
        // Chosen on, without a reader: on at the next start, and shown so;
        // chosen off, kept off.
        auto m = Start();
        EXPECT_EQ(Turn(*m, ear), turn);
        EXPECT_TRUE(ToeneInMenu(*m, true).checked);
        EXPECT_NE(Kept(folder).find("Toene=0\n"), std::string::npos) << Kept(folder);
        EXPECT_TRUE(Turn(*m, ear).empty());
    }
    {
        // Chosen off, a reader listens: the choice holds.
        Reader reader;
        auto m = Start();
        EXPECT_TRUE(Turn(*m, ear).empty());
        EXPECT_FALSE(ToeneInMenu(*m, false).checked);
    }
    std::filesystem::remove(folder.optionsFile());
    {
        // Nothing kept, a reader listens: the sounds are on, and shown so.
        Reader reader;
        auto m = Start();
        EXPECT_EQ(Turn(*m, ear), turn);
        EXPECT_TRUE(ToeneInMenu(*m, false).checked);
    }
}

}  // namespace
