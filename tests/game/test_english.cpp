// The whole game in English: the captions, the boxes, the name entry with its
// place, what the screen reader hears after Enter and the best-time window's
// statistics, on the real main window.
#include "shell/highscore_text.h"
#include "toolkit/language.h"

#include "game_window.h"
#include "winnable_deal.h"

namespace {

using gamewindow::GameWindow;
using gamewindow::WhileWaiting;

// English from the build's program folder for one test; German again after
// it, whatever happens.
class English {
  public:
    English() {
        tk::testing::SetAppPath(std::string(DOPPEL_PROGRAM_DIR));
        loaded = tk::LoadLanguage("en");
        tk::testing::SetAppPath(std::nullopt);
    }
    ~English() { tk::LoadLanguage(tk::kGerman); }
    English(const English&) = delete;
    English& operator=(const English&) = delete;
    bool loaded = false;
};

TEST(EnglishGame, CaptionsBoxesNameEntryAndStatisticsSpeakEnglish) {
    English english;
    ASSERT_TRUE(english.loaded);
    gamewindow::GermanDay day;
    GameWindow w;
    shell::Form_Main& m = w.m();
    EXPECT_EQ(m.form.Caption(), "Doppelpatience V1.6 - two packs, ten columns, eight foundations");
    EXPECT_EQ(m.Command1.Caption(), "New game");
    EXPECT_EQ(m.Comm_highscore.Caption(), "Best times");
    EXPECT_EQ(m.Command3.Caption(), "Help");
    EXPECT_EQ(m.Command_Beenden.Caption(), "Quit");

    w.Deal({winnable_deal::kDraws.begin(), winnable_deal::kDraws.end()});
    ASSERT_FALSE(w.boxes.asked.empty());
    EXPECT_EQ(w.boxes.asked.back(), "New game?");
    EXPECT_EQ(m.Status.Caption(), "Round 1: turn 3 cards");

    gamewindow::SetNearlyWon(w.t(), 95);
    m.RefreshTable();
    bool waited = false;
    WhileWaiting wait(w, [&] {
        waited = true;
        EXPECT_EQ(m.FrBestzeiteintrag.Caption(), "Entry in the best-time list");
        EXPECT_EQ(m.Label1.Caption(), "Congratulations, please enter your name:");
        EXPECT_EQ(m.Platz.Caption(), "Place: 1");
        w.TypeName("Ann");
        m.InName_KeyDown(13);
    });
    w.DoubleClick(m.Iv1(0));
    EXPECT_TRUE(waited);
    // The best-time window's list keeps the file's date as it stands; its
    // statistics line is English.
    const std::string list = besttimes::HighscoreText(w.t(), ".");
    EXPECT_NE(list.find("Games 1 Won: 1 [100.00%]  This run 1 Won: 1 [100.00%]"), std::string::npos)
        << list;
    EXPECT_NE(list.find("Ann"), std::string::npos) << list;
}

}  // namespace
