// The winner's name: what the player may do while the entry waits, and what
// the list and the file hold afterwards.
#include <QClipboard>
#include <QGuiApplication>

#include <csignal>
#include <functional>
#include <vector>

#include "shell/form_highscore.h"

#include "game_window.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;
using gamewindow::SetNearlyWon;
using gamewindow::WhileWaiting;

besttimes::BestTimeList ListOf(std::vector<std::pair<int, std::string>> places, int games,
                               int wins) {
    besttimes::BestTimeList list = besttimes::EmptyBestTimes();
    for (std::size_t i = 0; i < places.size(); ++i) {
        list.BestSeconds(i + 1) = places[i].first;
        list.BestName(i + 1) = places[i].second;
        list.BestDate(i + 1) = "1. Jan 2020 10:00";
    }
    list.GamesTotal = games;
    list.WinsTotal = wins;
    return list;
}

// The filled places of a list as "seconds name" lines; the empty places must
// all come after them.
std::string Places(const besttimes::BestTimeList& list) {
    std::string out;
    bool empty = false;
    for (int i = 0; i < besttimes::kPlaces; ++i) {
        if (list.BestSeconds(i + 1) == 0) {
            empty = true;
            continue;
        }
        if (empty) out += "(after an empty place) ";
        out += std::to_string(list.BestSeconds(i + 1)) + " " +
               list.BestName(i + 1) + "; ";
    }
    return out;
}

// A game dealt through the window and brought to one double-click from its win.
void NearlyWin(GameWindow& w, rules::Long seconds) {
    w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
    SetNearlyWon(w.t(), seconds);
    w.m().RefreshTable();
}

TEST(NameWait, NewGameTickAndClickDuringTheWaitLeaveTheEntryItsOwnTime) {
    gamewindow::GermanDay day;
    const besttimes::BestTimeList file = ListOf({}, 4, 1);
    GameWindow w(&file);
    rules::TableState& t = w.t();
    NearlyWin(w, 95);
    w.m().Timer1_Timer();
    ASSERT_EQ(w.m().Zeitanzeige.Caption(), "1:36");

    bool ran = false;
    WhileWaiting wait(w, [&] {
        ran = true;
        w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
        EXPECT_TRUE(t.NameWait);
        EXPECT_TRUE(w.m().FrBestzeiteintrag.Visible());
        EXPECT_TRUE(w.m().FrBestzeiteintrag.Enabled());
        EXPECT_EQ(w.m().Platz.Caption(), "Platz: 1");
        EXPECT_EQ(w.FileList().GamesTotal, 6);
        EXPECT_EQ(w.FileList().WinsTotal, 1);
        // The new game's clock runs; its table takes clicks.
        w.m().Timer1_Timer();
        EXPECT_EQ(w.m().Zeitanzeige.Caption(), "0:01");
        w.Click(w.m().Iv1(3));
        EXPECT_TRUE(t.Selected(4));
        EXPECT_TRUE(w.m().zeiger.Visible());
        w.TypeName("Bea");
        w.PressEnter();
    });
    w.DoubleClick(w.m().Iv1(0));
    ASSERT_TRUE(ran);
    EXPECT_FALSE(t.NameWait);
    EXPECT_FALSE(w.m().FrBestzeiteintrag.Visible());
    EXPECT_FALSE(w.m().Diddle.Visible());
    const std::string bytes = w.File();
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              std::string("96,\"Bea\",\"") + gamewindow::kDayText + "\"");
    EXPECT_EQ(w.FileList().WinsTotal, 2);
    EXPECT_EQ(w.FileList().GamesTotal, 6);
    // The new game goes on untouched by the old game's win.
    EXPECT_FALSE(t.GameWon);
    EXPECT_TRUE(t.ClockRunning);
    EXPECT_TRUE(t.Selected(4));
    EXPECT_EQ(t.DeckCount, 49);
}

// Ends the program while the entry waits: the wait ends, and nothing of that
// win reaches the file.
void ExpectEndingStoresNothing(const std::function<void(GameWindow&)>& end) {
    const besttimes::BestTimeList file = ListOf({{200, "Alt"}}, 7, 2);
    GameWindow w(&file);
    NearlyWin(w, 80);
    const std::string before = w.File();
    int ended = 0;
    tk::testing::SetEndProgramHook([&] { ++ended; });
    // Should the wait go on, Enter finishes it and the test fails below.
    QTimer stillWaiting;
    stillWaiting.setSingleShot(true);
    QObject::connect(&stillWaiting, &QTimer::timeout, [&] {
        if (w.t().NameWait) w.m().InName_KeyDown(13);
    });
    WhileWaiting wait(w, [&] {
        end(w);
        stillWaiting.start(200);
    });
    w.DoubleClick(w.m().Iv1(0));
    tk::testing::SetEndProgramHook(nullptr);
    tk::testing::ResetProgramEnding();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.File(), before);
    EXPECT_EQ(w.t().WinsSinceStart, 0);
}

TEST(NameWait, BeendenEndsTheWaitAndTheFileKeepsTheStateBeforeTheWin) {
    ExpectEndingStoresNothing(
        [](GameWindow& w) { QTest::mouseClick(w.m().Command_Beenden.Native(), Qt::LeftButton); });
}

// The main window's close box, and the end of the session (SIGTERM, SIGHUP),
// end the wait as Enter would: the win is counted and placed with the name in
// the box, and then the game ends.
TEST(NameWait, CloseBoxAndSessionEndKeepTheWinWithTheNameInTheBox) {
    struct Case {
        const char* name;
        std::function<void(GameWindow&)> end;
    };
    const std::vector<Case> cases = {
        {"close box", [](GameWindow& w) { w.m().form.Native()->close(); }},
        {"SIGTERM", [](GameWindow&) { raise(SIGTERM); }},
        {"SIGHUP", [](GameWindow&) { raise(SIGHUP); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gamewindow::GermanDay day;
        const besttimes::BestTimeList file = ListOf({{200, "Alt"}}, 7, 2);
        GameWindow w(&file);
        NearlyWin(w, 80);
        int ended = 0;
        tk::testing::SetEndProgramHook([&] { ++ended; });
        // Should the wait go on, another name is entered later, and the test
        // fails below.
        QTimer stillWaiting;
        stillWaiting.setSingleShot(true);
        QObject::connect(&stillWaiting, &QTimer::timeout, [&] {
            if (!w.t().NameWait) return;
            w.TypeName("Zu spaet");
            w.m().InName_KeyDown(13);
        });
        WhileWaiting wait(w, [&] {
            w.TypeName("Eva");
            stillWaiting.start(2000);
            c.end(w);
        });
        w.DoubleClick(w.m().Iv1(0));
        tk::testing::SetEndProgramHook(nullptr);
        tk::testing::ResetProgramEnding();
        EXPECT_EQ(ended, 1);
        const besttimes::BestTimeList stored = w.FileList();
        EXPECT_EQ(Places(stored), "80 Eva; 200 Alt; ");
        EXPECT_EQ(stored.WinsTotal, 3);
        EXPECT_EQ(stored.GamesTotal, 8);
    }
}

TEST(NameWait, SecondWinWhileWaitingStoresBothWithTheirOwnTimes) {
    struct Case {
        const char* name;
        int first, second;
        const char* secondPlace;  // Platz once the first name is in
        const char* places;
    };
    const Case cases[] = {
        {"second win faster", 100, 50, "Platz: 1", "50 Zweiter; 60 Alt; 100 Erster; 120 Alter; "},
        {"second win slower", 50, 100, "Platz: 3", "50 Erster; 60 Alt; 100 Zweiter; 120 Alter; "},
        {"same time, second after first", 90, 90, "Platz: 3",
         "60 Alt; 90 Erster; 90 Zweiter; 120 Alter; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const besttimes::BestTimeList file = ListOf({{60, "Alt"}, {120, "Alter"}}, 10, 3);
        GameWindow w(&file);
        rules::TableState& t = w.t();
        NearlyWin(w, c.first);
        bool ran = false;
        WhileWaiting wait(w, [&] {
            ran = true;
            const std::string firstPlace = w.m().Platz.Caption();
            NearlyWin(w, c.second);
            w.DoubleClick(w.m().Iv1(0));
            // The second entry waits its turn; each win is counted with its name.
            EXPECT_EQ(w.FileList().WinsTotal, 3);
            EXPECT_TRUE(t.NameWait);
            EXPECT_EQ(w.m().Platz.Caption(), firstPlace);
            w.TypeName("Erster");
            w.PressEnter();
            // The first name and its win are in the file at once.
            EXPECT_EQ(w.FileList().WinsTotal, 4);
            EXPECT_NE(Places(w.FileList()).find(std::to_string(c.first) + " Erster"),
                      std::string::npos);
            EXPECT_TRUE(t.NameWait);
            EXPECT_TRUE(w.m().FrBestzeiteintrag.Visible());
            EXPECT_EQ(w.m().Platz.Caption(), c.secondPlace);
            EXPECT_EQ(w.m().InName.Text(), "Erster") << "the box offers the last name";
            w.TypeName("Zweiter");
            w.PressEnter();
        });
        w.DoubleClick(w.m().Iv1(0));
        ASSERT_TRUE(ran);
        EXPECT_FALSE(t.NameWait);
        EXPECT_FALSE(w.m().FrBestzeiteintrag.Visible());
        EXPECT_FALSE(w.m().Diddle.Visible());
        const besttimes::BestTimeList after = w.FileList();
        EXPECT_EQ(Places(after), c.places);
        EXPECT_EQ(after.WinsTotal, 5);
        EXPECT_EQ(after.GamesTotal, 12);
        EXPECT_EQ(t.WinsSinceStart, 2);

        // No entry is left over for a later Enter.
        w.m().InName_KeyDown(13);
        w.m().write_Highscore();
        EXPECT_EQ(Places(w.FileList()), c.places);
    }
}

TEST(NameWait, NoPlaceForTheTimeGivesTheCongratulation) {
    std::vector<std::pair<int, std::string>> full;
    for (int i = 0; i < 30; ++i) full.push_back({40 + i, "P" + std::to_string(i + 1)});
    const besttimes::BestTimeList file = ListOf(full, 50, 20);
    GameWindow w(&file);
    // Equal to place 30: the new time would come after it, on place 31.
    NearlyWin(w, 69);
    std::vector<bool> diddle;
    w.boxes.whileOpen = [&](const std::string&) { diddle.push_back(w.m().Diddle.Visible()); };
    w.DoubleClick(w.m().Iv1(0));
    EXPECT_EQ(w.boxes.asked.back(), gamewindow::kCongratulation);
    EXPECT_EQ(diddle.back(), true);
    EXPECT_FALSE(w.m().Diddle.Visible());
    EXPECT_FALSE(w.m().FrBestzeiteintrag.Visible());
    EXPECT_FALSE(w.t().NameWait);
    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(after.WinsTotal, 21);
    EXPECT_EQ(after.BestSeconds, file.BestSeconds);
    EXPECT_EQ(after.BestName, file.BestName);
}

TEST(NameWait, TheNameBoxRefusesDoubleQuotesAndControlCharactersTypedOrPasted) {
    gamewindow::GermanDay day;
    GameWindow w;
    NearlyWin(w, 33);
    bool ran = false;
    WhileWaiting wait(w, [&] {
        ran = true;
        QWidget* box = w.m().InName.Native();
        w.TypeName("Ha\"ns ");
        // A tab, line ends, a C1 control and DEL, as a paste brings them.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\"Mei\ter,\r\n \xC2\x85Jo\x7F\""));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.m().InName.Text(), "Hans Meier, Jo");
        w.PressEnter();
    });
    w.DoubleClick(w.m().Iv1(0));
    ASSERT_TRUE(ran);
    const std::string bytes = w.File();
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              std::string("33,\"Hans Meier, Jo\",\"") + gamewindow::kDayText + "\"");
    EXPECT_EQ(w.FileList().BestName(1), "Hans Meier, Jo");
}

// A list of 29 places, 40 to 68 seconds.
besttimes::BestTimeList TwentyNinePlaces() {
    std::vector<std::pair<int, std::string>> places;
    for (int i = 0; i < 29; ++i) places.push_back({40 + i, "P" + std::to_string(i + 1)});
    return ListOf(places, 50, 20);
}

TEST(NameWait, QueuedEntryWhosePlaceIsGoneGetsTheCongratulation) {
    const besttimes::BestTimeList file = TwentyNinePlaces();
    GameWindow w(&file);
    rules::TableState& t = w.t();
    NearlyWin(w, 10);
    // What the player sees while the congratulation is up.
    std::vector<std::string> seen;
    w.boxes.whileOpen = [&](const std::string& text) {
        if (text == gamewindow::kNewGameQuestion) return;
        seen.push_back(text + (w.m().FrBestzeiteintrag.Visible() ? " / frame shown" : "") +
                       (w.m().Diddle.Visible() ? " / Diddle" : ""));
    };
    std::vector<std::string> captions;
    bool ran = false;
    WhileWaiting wait(w, [&] {
        ran = true;
        captions.push_back(w.m().Platz.Caption());
        // 100 seconds still earns place 30 now; once 10 seconds is in, it does not.
        NearlyWin(w, 100);
        w.DoubleClick(w.m().Iv1(0));
        ASSERT_TRUE(seen.empty()) << seen.front();
        EXPECT_EQ(w.m().Platz.Caption(), "Platz: 1");
        w.TypeName("Schnell");
        w.PressEnter();
        captions.push_back(w.m().Platz.Caption());
    });
    w.DoubleClick(w.m().Iv1(0));
    ASSERT_TRUE(ran);
    EXPECT_EQ(seen,
              std::vector<std::string>{std::string(gamewindow::kCongratulation) + " / Diddle"});
    EXPECT_EQ(captions, (std::vector<std::string>{"Platz: 1", "Platz: 1"}))
        << "no frame asks for place 31";
    EXPECT_FALSE(t.NameWait);
    EXPECT_FALSE(w.m().FrBestzeiteintrag.Visible());
    EXPECT_FALSE(w.m().Diddle.Visible());
    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(after.BestName(1), "Schnell");
    EXPECT_EQ(after.BestSeconds(30), 68) << "the slow win took no place";
    EXPECT_EQ(after.WinsTotal, 22) << "both wins counted";
    EXPECT_EQ(t.WinsSinceStart, 2);
}

TEST(NameWait, BeendenBetweenTwoEntersKeepsTheFirstNameAndItsWin) {
    gamewindow::GermanDay day;
    const besttimes::BestTimeList file = ListOf({{60, "Alt"}}, 10, 3);
    GameWindow w(&file);
    NearlyWin(w, 50);
    int ended = 0;
    tk::testing::SetEndProgramHook([&] { ++ended; });
    std::string afterFirstEnter;
    bool ran = false;
    WhileWaiting wait(w, [&] {
        ran = true;
        NearlyWin(w, 70);
        w.DoubleClick(w.m().Iv1(0));
        w.TypeName("Erster");
        w.PressEnter();
        afterFirstEnter = w.File();
        // The second name waits; the player ends the game instead.
        EXPECT_EQ(w.m().Platz.Caption(), "Platz: 3");
        QTest::mouseClick(w.m().Command_Beenden.Native(), Qt::LeftButton);
    });
    w.DoubleClick(w.m().Iv1(0));
    tk::testing::SetEndProgramHook(nullptr);
    tk::testing::ResetProgramEnding();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.File(), afterFirstEnter) << "nothing is written when the game ends";
    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(Places(after), "50 Erster; 60 Alt; ");
    EXPECT_EQ(after.BestDate(1), gamewindow::kDayText);
    EXPECT_EQ(after.WinsTotal, 4) << "the confirmed name's win, not the waiting one's";
    EXPECT_EQ(after.GamesTotal, 12);
}

TEST(NameWait, ClearDuringTheWaitShowsAndStoresTheNewPlace) {
    const besttimes::BestTimeList file = ListOf({{60, "Alt"}, {70, "Alter"}}, 10, 3);
    GameWindow w(&file);
    NearlyWin(w, 90);
    std::vector<std::string> captions;
    bool ran = false;
    WhileWaiting wait(w, [&] {
        ran = true;
        captions.push_back(w.m().Platz.Caption());
        QTest::mouseClick(w.m().Comm_highscore.Native(), Qt::LeftButton);
        ASSERT_NE(w.m().highscoreWindow(), nullptr);
        QTest::mouseClick(w.m().highscoreWindow()->Comm_clear_highscore.Native(), Qt::LeftButton);
        captions.push_back(w.m().Platz.Caption());
        EXPECT_TRUE(w.m().FrBestzeiteintrag.Visible());
        w.TypeName("Nach dem Leeren");
        w.PressEnter();
    });
    w.DoubleClick(w.m().Iv1(0));
    ASSERT_TRUE(ran);
    EXPECT_EQ(captions, (std::vector<std::string>{"Platz: 3", "Platz: 1"}));
    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(Places(after), "90 Nach dem Leeren; ");
    EXPECT_EQ(after.WinsTotal, 1);
    EXPECT_EQ(after.GamesTotal, 0);
}

// Another game open at once stores better times while the name is typed: the
// name goes where its time ranks in the list as the file holds it then, though
// the frame showed a higher place.
TEST(NameWait, BetterTimesStoredByAnotherGameMeanwhileComeFirst) {
    const besttimes::BestTimeList file = ListOf({{60, "Alt"}}, 10, 3);
    GameWindow w(&file);
    NearlyWin(w, 90);
    std::vector<std::string> captions;
    bool ran = false;
    WhileWaiting wait(w, [&] {
        ran = true;
        captions.push_back(w.m().Platz.Caption());
        // The other game: two new games and two wins since this one's deal.
        w.folder.write(besttimes::kFileName,
                       besttimes::FormatBestTimes(
                           ListOf({{50, "Schnell"}, {60, "Alt"}, {80, "Flink"}}, 13, 5)));
        w.TypeName("Langsam");
        w.PressEnter();
    });
    w.DoubleClick(w.m().Iv1(0));
    ASSERT_TRUE(ran);
    EXPECT_EQ(captions, (std::vector<std::string>{"Platz: 2"}));
    const besttimes::BestTimeList after = w.FileList();
    EXPECT_EQ(Places(after), "50 Schnell; 60 Alt; 80 Flink; 90 Langsam; ");
    EXPECT_EQ(after.GamesTotal, 13);
    EXPECT_EQ(after.WinsTotal, 6);
    EXPECT_EQ(static_cast<const besttimes::BestTimeList&>(w.t()), after) << "the game holds the merged list";
}

}  // namespace
