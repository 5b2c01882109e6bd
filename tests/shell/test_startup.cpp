// What the player finds once the game has started, and how the best-time file
// is read at start and written later.
#include <gtest/gtest.h>

#include "besttimes/best_time_file.h"
#include "shell/form_main.h"
#include "support/program_folder.h"

namespace {

using testfolder::Answers;
using testfolder::ProgramFolder;

// Indexes run from 0 to Count() - 1. The first visible image settles it, and an array with no
// images counts as none visible.
bool AnyVisible(const tk::ImageArray& images) {
    for (int i = 0; i < images.Count(); ++i) {
        if (images(i).Visible()) return true;
    }
    return false;
}

TEST(StartUp, EmptyTableWithListAndCountersFromTheFile) {
    ProgramFolder folder;
    // Only row 1 and the two totals are filled in, so row 2 still shows what an unused row reads
    // back as: a name of one space, not an empty string.
    besttimes::BestTimeList list = besttimes::EmptyBestTimes();
    list.BestSeconds(1) = 125;
    list.BestName(1) = "Hans";
    list.BestDate(1) = "22. Apr 2007 14:05";
    list.GamesTotal = 7;
    list.WinsTotal = 2;
    // The file has to be in place before Form_Load, which reads it. The same formatted text is
    // compared again at the end.
    folder.write("highscore.scr", besttimes::FormatBestTimes(list));
    Answers answers;

    // Declared after the folder and the answers, so it is destroyed before them: both outlast the
    // form that uses them.
    shell::Form_Main main;
    main.Form_Load();
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(AnyVisible(main.Ih(k))) << "strip row " << k;
    for (int r = 1; r <= 13; ++r) EXPECT_FALSE(AnyVisible(main.Iv(r))) << "face-up row " << r;
    EXPECT_FALSE(main.zeiger.Visible());
    EXPECT_FALSE(main.Diddle.Visible());
    EXPECT_FALSE(main.Scull.Visible());
    EXPECT_FALSE(main.FrBestzeiteintrag.Visible());
    EXPECT_FALSE(main.FrBestzeiteintrag.Enabled());
    EXPECT_EQ(main.Status.Caption(), "");
    EXPECT_EQ(main.Zeitanzeige.Caption(), "");
    EXPECT_EQ(main.table.DrawCount, 0);
    EXPECT_FALSE(main.table.ClockRunning);
    EXPECT_FALSE(main.table.GameWon);
    // Two pairs of counters are kept apart: those since the start begin at 0, while the totals
    // carry on from the file's 7 and 2.
    EXPECT_EQ(main.table.GamesSinceStart, 0);
    EXPECT_EQ(main.table.WinsSinceStart, 0);
    EXPECT_EQ(main.table.GamesTotal, 7);
    EXPECT_EQ(main.table.WinsTotal, 2);
    EXPECT_EQ(main.table.BestSeconds(1), 125);
    EXPECT_EQ(main.table.BestName(1), "Hans");
    EXPECT_EQ(main.table.BestName(2), " ");
    EXPECT_TRUE(answers.asked.empty());
    // The fixed pictures are in their controls, the strip in all 90 slots.
    EXPECT_FALSE(main.zeiger.GetPicture().IsEmpty());
    EXPECT_FALSE(main.Diddle.GetPicture().IsEmpty());
    EXPECT_FALSE(main.Scull.GetPicture().IsEmpty());
    // Rows count from 1 but slots from 0, so these are the last and the first slot: 9 rows of 10
    // make the 90.
    EXPECT_TRUE(main.Ih(9)(9).GetPicture().SameAs(main.Ih(1)(0).GetPicture()));
    // Setting a picture restores its natural height, so the strip's cut has to come after it. At
    // 15 twips a pixel, 120 twips leave the top 8 pixel rows.
    EXPECT_EQ(main.Ih(9)(9).Height(), 120);
    // The file is not written by start-up.
    EXPECT_EQ(folder.read("highscore.scr"), besttimes::FormatBestTimes(list));
}

TEST(StartUp, MissingPictureIsNamedOnceAndStartUpGoesOn) {
    ProgramFolder folder;
    folder.remove("zeiger.bmp");
    folder.remove("skull.gif");
    Answers answers;
    shell::Form_Main main;
    main.Form_Load();
    // Two pictures are gone but one box names both. The check must stop the test here, since the
    // next line reads the first entry.
    ASSERT_EQ(answers.asked.size(), 1u);
    const std::string& text = answers.asked[0];
    EXPECT_NE(text.find("zeiger.bmp"), std::string::npos) << text;
    EXPECT_NE(text.find("skull.gif"), std::string::npos) << text;
    EXPECT_NE(text.find(folder.path()), std::string::npos) << text;
    // A picture that was found must not turn up in the list.
    EXPECT_EQ(text.find("diddle.jpg"), std::string::npos) << text;
    EXPECT_TRUE(main.zeiger.GetPicture().IsEmpty());
    EXPECT_FALSE(main.Diddle.GetPicture().IsEmpty());
    EXPECT_FALSE(main.FrBestzeiteintrag.Visible());
}

// The pictures are decoded only when first shown, but their headers are read
// at start: a file that is there but is no picture is named with the rest.
TEST(StartUp, PictureWithAnUnreadableHeaderIsNamedAtStart) {
    ProgramFolder folder;
    folder.write("diddle.jpg", "not a picture");
    // A bitmap's file header takes 14 bytes and the width starts at byte 18, so 20 bytes keep a
    // valid start but break off inside the width. The other file fails from its very first bytes.
    folder.write("Back_verdeckt.bmp", folder.read("Back_verdeckt.bmp").substr(0, 20));
    Answers answers;
    shell::Form_Main main;
    main.Form_Load();
    ASSERT_EQ(answers.asked.size(), 1u);
    const std::string& text = answers.asked[0];
    EXPECT_NE(text.find("diddle.jpg"), std::string::npos) << text;
    EXPECT_NE(text.find("Back_verdeckt.bmp"), std::string::npos) << text;
    EXPECT_EQ(text.find("skull.gif"), std::string::npos) << text;
    EXPECT_EQ(text.find("zeiger.bmp"), std::string::npos) << text;
    EXPECT_TRUE(main.Diddle.GetPicture().IsEmpty());
    EXPECT_TRUE(main.Ih(1)(0).GetPicture().IsEmpty());
    EXPECT_FALSE(main.Scull.GetPicture().IsEmpty());
}

TEST(StartUp, MissingFileGivesAnEmptyListAndIsNotCreated) {
    ProgramFolder folder;
    Answers answers;
    shell::Form_Main main;
    main.Form_Load();
    EXPECT_EQ(main.table.GamesTotal, 0);
    EXPECT_EQ(main.table.BestSeconds(1), 0);
    EXPECT_EQ(main.table.BestName(30), " ");
    // The folder's read gives this marker for a file that is not there, so start-up alone must not
    // have created one.
    EXPECT_EQ(folder.read("highscore.scr"), "<missing>");
}

TEST(BestTimeWrites, FailedWritesAreReportedOnceAndTheOldFileStays) {
    ProgramFolder folder;
    Answers answers;
    shell::Form_Main main;
    // The file is read right after each write: each waits for the disk.
    main.SetBestTimesPatience(std::chrono::minutes(1));
    main.Form_Load();
    main.table.GamesTotal = 3;
    main.write_Highscore();
    const std::string before = folder.read("highscore.scr");
    // Without this the later comparison with the old text could hold merely because no file was
    // ever written.
    ASSERT_NE(before, "<missing>");
    EXPECT_TRUE(answers.asked.empty());

    // The hook is asked at each step of a write: a nonzero result makes that step fail with this
    // error number, and 0 lets it go ahead. Only the Write step fails here.
    besttimes::SetWriteFaultHook([](besttimes::WriteStep step) {
        return step == besttimes::WriteStep::Write ? 28 /* ENOSPC */ : 0;
    });
    main.table.GamesTotal = 4;
    main.write_Highscore();
    main.table.GamesTotal = 5;
    main.write_Highscore();
    // Taken out before the next ASSERT, which leaves the test when it fails and would otherwise
    // leave the hook set for later tests.
    besttimes::SetWriteFaultHook(nullptr);
    ASSERT_EQ(answers.asked.size(), 1u) << "told once per run";
    EXPECT_NE(answers.asked[0].find("Die Bestzeitliste konnte nicht gespeichert werden"),
              std::string::npos);
    EXPECT_NE(answers.asked[0].find(folder.file("highscore.scr")), std::string::npos);
    // The file still holds the count of 3, whole and unchanged, while memory has moved through 4
    // to 5.
    EXPECT_EQ(folder.read("highscore.scr"), before);
    EXPECT_EQ(main.table.GamesTotal, 5) << "the game goes on from memory";

    // Nothing is changed before this write, so the 5 found in the file is the count that the
    // failed write could not store.
    main.write_Highscore();
    EXPECT_EQ(besttimes::ParseBestTimes(folder.read("highscore.scr")).GamesTotal, 5)
        << "a later write stores everything";
    EXPECT_EQ(answers.asked.size(), 1u);
}

}  // namespace
