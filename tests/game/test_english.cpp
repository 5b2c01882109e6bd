// The whole game in English: the captions, the boxes, the name entry with its
// place, what the screen reader hears after Enter and the best-time window's
// statistics, on the real main window.
#include <QImage>
#include <QString>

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

// The court cards on the table print J, Q, K in English: the jack's and the
// queen's faces come from the English folder, whose index differs from the
// German face's and whose picture below the index is the same; the king and
// the numbers keep the files every language shares. In German the same
// table takes the German faces.
TEST(EnglishGame, TableShowsJackQueenKingLetters) {
    auto showCourtCards = [](GameWindow& w) {
        rules::TableState& t = w.t();
        gamewindow::SetNearlyWon(t, 0);
        t.OpenCount(1) = 4;
        for (int r = 1; r <= 4; ++r) t.OpenCards(1, r) = static_cast<rules::Integer>(14 - r);
        w.m().RefreshTable();
    };
    auto pathOfRow = [](GameWindow& w, int row) { return w.m().Iv(row)(0).GetPicture().Path(); };
    auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    QImage germanFace;
    {
        GameWindow w;
        showCourtCards(w);
        const std::string germanJack = pathOfRow(w, 3);
        germanFace = QImage(QString::fromStdString(germanJack));
        EXPECT_TRUE(endsWith(germanJack, "/Herz_B.bmp")) << germanJack;
        EXPECT_EQ(germanJack.find("/en/"), std::string::npos) << germanJack;
        EXPECT_TRUE(endsWith(pathOfRow(w, 2), "/Herz_D.bmp")) << pathOfRow(w, 2);
        EXPECT_EQ(pathOfRow(w, 2).find("/en/"), std::string::npos) << pathOfRow(w, 2);
    }
    English english;
    ASSERT_TRUE(english.loaded);
    GameWindow w;
    showCourtCards(w);
    EXPECT_TRUE(endsWith(pathOfRow(w, 1), "/Herz_K.bmp")) << pathOfRow(w, 1);
    EXPECT_EQ(pathOfRow(w, 1).find("/en/"), std::string::npos) << pathOfRow(w, 1);
    EXPECT_TRUE(endsWith(pathOfRow(w, 2), "/en/Herz_D.bmp")) << pathOfRow(w, 2);
    const std::string jack = pathOfRow(w, 3);
    ASSERT_TRUE(endsWith(jack, "/en/Herz_B.bmp")) << jack;
    EXPECT_TRUE(endsWith(pathOfRow(w, 4), "/Herz_10.bmp")) << pathOfRow(w, 4);

    const QImage englishJack = QImage(QString::fromStdString(jack));
    ASSERT_FALSE(englishJack.isNull());
    ASSERT_EQ(englishJack.size(), germanFace.size());
    // The index of the covered card's strip differs; the portrait between the indexes is the same.
    EXPECT_NE(englishJack.copy(0, 0, 30, 16), germanFace.copy(0, 0, 30, 16));
    EXPECT_EQ(englishJack.copy(0, 17, 72, 62), germanFace.copy(0, 17, 72, 62));
}

}  // namespace
