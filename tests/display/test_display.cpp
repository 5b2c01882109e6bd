// The table drawn from its state: every slot's visibility, place, height and
// picture, as the player would see them.
#include <gtest/gtest.h>

#include "display/picture_names.h"
#include "display/table_display.h"
#include "shell/form_main.h"
#include "support/picture_file.h"

namespace {

using rules::TableState;

using testpictures::FileOf;

// A column as the player sees it, top to bottom: the visible face-down strips
// by their tops, then the visible face-up slots with top, height and picture.
std::string DescribeColumn(shell::Form_Main& m, int c) {
    // Gives one line such as "#1800 r1@1920/1440:Herz_9.bmp": # with the top of a face-down strip,
    // then the row, top, height and picture file of each face-up slot. Hidden slots are left out,
    // so a slot wrongly left visible shows up in the comparison.
    std::string out;
    for (int k = 1; k <= 9; ++k) {
        // The image arrays count columns from 0, the tests and the table state from 1.
        const tk::Image& s = m.Ih(k)(c - 1);
        if (s.Visible()) out += "#" + std::to_string(s.Top()) + " ";
    }
    // Row 1 is the exposed card and row 13 the highest possible strip, so counting down reads the
    // column from top to bottom.
    for (int r = 13; r >= 1; --r) {
        const tk::Image& s = m.Iv(r)(c - 1);
        if (!s.Visible()) continue;
        out += "r" + std::to_string(r) + "@" + std::to_string(s.Top()) + "/" +
               std::to_string(s.Height()) + ":" + FileOf(s.GetPicture()) + " ";
    }
    // Drops the space after the last entry; pop_back on an empty string would be undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Picture paths are built from this folder, so it is set before the form is made and
        // loaded.
        tk::testing::SetAppPath(DOPPEL_DATA);
        main = std::make_unique<shell::Form_Main>();
        main->Form_Load();
    }
    // The path is shared by the whole process and would otherwise reach the tests that run later.
    void TearDown() override { tk::testing::SetAppPath(std::nullopt); }

    // Column c with face-down cards (any codes) and face-up cards from the
    // deepest to the exposed one.
    void SetColumn(int c, int hidden, std::vector<int> deepestFirst, bool pending = false) {
        TableState& t = main->table;
        t.HiddenCount(c) = static_cast<rules::Integer>(hidden);
        // The codes only have to be valid cards, for face-down cards are drawn without their
        // faces.
        for (int d = 1; d <= hidden; ++d) t.HiddenCards(c, d) = static_cast<rules::Integer>(d + 1);
        const int n = static_cast<int>(deepestFirst.size());
        t.OpenCount(c) = static_cast<rules::Integer>(n);
        // Card 1 of the state is the exposed one, the last of the list: of {9, 21, 7} the 7 goes
        // to 1 and the 9 to 3.
        for (int r = 1; r <= n; ++r)
            t.OpenCards(c, r) =
                static_cast<rules::Integer>(deepestFirst[static_cast<std::size_t>(n - r)]);
        t.TurnPending(c) = pending;
    }

    std::unique_ptr<shell::Form_Main> main;
};

// Columns start at 1800; each face-down strip takes 120, each covered face-up card 240, and the
// exposed card is 1440 high. With two face-down cards and a run of three the run starts at 2040
// and its last card lies at 2040 + 2 * 240 = 2520.
TEST_F(DisplayTest, ColumnsAreDrawnFromTheirState) {
    struct Case {
        const char* name;
        int hidden;
        std::vector<int> open;  // deepest first
        bool pending;
        const char* expected;
        int hiddenAfter;
    };
    // Herz 9 = 9, Pick 8 = 21, Herz 7 = 7, Kreuz K = 52 ... Herz A = 1.
    const Case cases[] = {
        {"three face-down, one face-up",
         3,
         {9},
         false,
         "#1800 #1920 #2040 r1@2160/1440:Herz_9.bmp",
         3},
        {"two face-down, a run of three",
         2,
         {9, 21, 7},
         false,
         "#1800 #1920 r3@2040/240:Herz_9.bmp r2@2280/240:Pick_8.bmp r1@2520/1440:Herz_7.bmp",
         2},
        {"an empty column", 0, {}, false, "r1@1800/1440:Leer.bmp", 0},
        {"face-down cards left bare turn up a waiting card",
         4,
         {},
         false,
         "#1800 #1920 #2040 r1@2160/1440:Back_ganz.bmp",
         3},
        {"a waiting card under two face-up strips",
         1,
         {9, 21, 7},
         true,
         "#1800 r3@1920/240:Herz_9.bmp r2@2160/240:Pick_8.bmp r1@2400/1440:Back_ganz.bmp",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same form and column, so a refresh must also hide what the case before
        // had shown: after the run of three, the empty column may show only row 1.
        SetColumn(4, c.hidden, c.open, c.pending);
        main->RefreshTable();
        EXPECT_EQ(DescribeColumn(*main, 4), c.expected);
        // A refresh can change the state as well as the picture: the bare column goes in with four
        // face-down cards and comes out with three.
        EXPECT_EQ(main->table.HiddenCount(4), c.hiddenAfter);
    }
}

TEST_F(DisplayTest, BareColumnTurnsUpItsLastFaceDownCardAsAWaitingCard) {
    SetColumn(2, 4, {});
    // The last face-down card gets a code of its own, so that the test can tell that this very
    // card, and not another of the column, was turned up.
    main->table.HiddenCards(2, 4) = 33;
    main->RefreshTable();
    const TableState& t = main->table;
    EXPECT_EQ(t.HiddenCount(2), 3);
    EXPECT_EQ(t.OpenCount(2), 1);
    EXPECT_EQ(t.OpenCards(2, 1), 33);
    EXPECT_TRUE(t.TurnPending(2));
    // The next refresh draws the same.
    main->RefreshTable();
    // The column now has an open card, so a second refresh must not take another from the
    // face-down ones.
    EXPECT_EQ(DescribeColumn(*main, 2), "#1800 #1920 #2040 r1@2160/1440:Back_ganz.bmp");
}

TEST_F(DisplayTest, FullestColumnEndsAboveTheButtonsAndShrinkingHidesTheRowsAbove) {
    // Builds king to ace in alternating colours, odd ranks in Karo and even ones in Pik: rank 13
    // gives 39, rank 12 gives 26 - 1 = 25, rank 1 gives 39 - 12 = 27.
    std::vector<int> run;
    for (int rank = 13; rank >= 1; --rank)
        run.push_back(rank % 2 == 1 ? 39 - (13 - rank) : 26 - (13 - rank));
    SetColumn(1, 9, run);
    main->RefreshTable();
    // Nine face-down strips end at 1800 + 9 * 120 = 2880; twelve strips of 240 further down the
    // exposed card starts at 5760 and ends at 7200.
    EXPECT_EQ(main->Iv(13)(0).Top(), 2880);
    EXPECT_EQ(main->Iv(1)(0).Top(), 5760);
    EXPECT_EQ(main->Iv(1)(0).Top() + main->Iv(1)(0).Height(), 7200);
    EXPECT_EQ(FileOf(main->Iv(13)(0).GetPicture()), "Karo_K.bmp");
    EXPECT_EQ(FileOf(main->Iv(1)(0).GetPicture()), "Karo_1.bmp");

    SetColumn(1, 0, {52});
    main->RefreshTable();
    // One card uses row 1 alone, so the nine face-down strips and rows 2 to 13 must all have been
    // hidden again.
    EXPECT_EQ(DescribeColumn(*main, 1), "r1@1800/1440:Kreuz_K.bmp");
}

TEST_F(DisplayTest, PointerFollowsTheSelection) {
    struct Case {
        const char* name;
        // Index 0 is the waste, 1 to 10 are the columns.
        std::vector<int> selected;
        bool visibleBefore;
        int left, top;
        bool visible;
    };
    // Over a column the pointer stands at 330 + 1200 * (column - 1), which is 7530 for column 7.
    // The waste comes before any column; among columns the highest number decides.
    const Case cases[] = {
        {"waste and column 5: the waste decides", {0, 5}, true, 11370, 20, true},
        {"columns 3 and 7: the highest decides", {3, 7}, false, 7530, 1440, true},
        {"column 1", {1}, false, 330, 1440, true},
        {"column 10", {10}, false, 11130, 1440, true},
        {"nothing selected keeps a visible pointer where it was", {}, true, 9720, 1440, true},
        {"nothing selected keeps a hidden pointer hidden", {}, false, 9720, 1440, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting place belongs to no column, so a pointer that moved without a selection
        // would be noticed.
        main->zeiger.SetLeft(9720);
        main->zeiger.SetTop(1440);
        main->zeiger.SetVisible(c.visibleBefore);
        // The cases share one table, and a selection left from the case before would decide the
        // pointer's place.
        main->table.Selected.Fill(false);
        for (int s : c.selected) main->table.Selected(s) = true;
        main->RefreshTable();
        EXPECT_EQ(main->zeiger.Left(), c.left);
        EXPECT_EQ(main->zeiger.Top(), c.top);
        EXPECT_EQ(main->zeiger.Visible(), c.visible);
    }
}

// The round is 4 less the draw count, with no limit at either end: 0 gives round 4 and -1 round 5.
// "Karte" stands in the singular for 1 only.
TEST_F(DisplayTest, RoundText) {
    const std::pair<int, const char*> cases[] = {
        {3, "1.Runde: 3 Karten heben"},   {2, "2.Runde: 2 Karten heben"},
        {1, "3.Runde: 1 Karte heben"},    {0, "4.Runde: 0 Karten heben"},
        {-1, "5.Runde: -1 Karten heben"},
    };
    for (const auto& [draw, text] : cases) {
        main->table.DrawCount = static_cast<rules::Integer>(draw);
        main->RefreshTable();
        EXPECT_EQ(main->Status.Caption(), text);
    }
}

TEST_F(DisplayTest, FoundationsWasteAndStock) {
    TableState& t = main->table;
    main->RefreshTable();
    for (int f = 0; f < 8; ++f) EXPECT_EQ(FileOf(main->Stapel(f).GetPicture()), "Leer.bmp");
    EXPECT_EQ(FileOf(main->Source.GetPicture()), "Leer.bmp");
    EXPECT_EQ(FileOf(main->Source_Hide.GetPicture()), "Leer.bmp");

    t.FoundationCount(3) = 1;
    t.FoundationCards(3, 1) = 27;
    t.FoundationCount(8) = 13;
    // Fills foundation 8 with codes 40 to 52, so its top card is the Kreuz king. The form's Stapel
    // array counts from 0 and shows it at index 7.
    for (int k = 1; k <= 13; ++k) t.FoundationCards(8, k) = static_cast<rules::Integer>(39 + k);
    t.DeckCount = 1;
    t.Deck(1) = 5;
    t.WasteCount = 5;
    // The waste gets codes 14 to 18, the top one being Pick 5.
    for (int k = 1; k <= 5; ++k) t.WastePile(k) = static_cast<rules::Integer>(k + 13);
    main->RefreshTable();
    EXPECT_EQ(FileOf(main->Stapel(2).GetPicture()), "Karo_1.bmp");
    EXPECT_EQ(FileOf(main->Stapel(7).GetPicture()), "Kreuz_K.bmp");
    EXPECT_EQ(FileOf(main->Stapel(0).GetPicture()), "Leer.bmp");
    EXPECT_EQ(FileOf(main->Source.GetPicture()), "Pick_5.bmp") << "only the top of the waste";
    EXPECT_EQ(FileOf(main->Source_Hide.GetPicture()), "Back_ganz.bmp");

    t.DeckCount = 0;
    // Cards 2 to 5 keep their codes; only the count says where the waste ends, so card 1, code 14,
    // is now the top.
    t.WasteCount = 1;
    main->RefreshTable();
    EXPECT_EQ(FileOf(main->Source.GetPicture()), "Pick_1.bmp");
    EXPECT_EQ(FileOf(main->Source_Hide.GetPicture()), "Leer.bmp");
}

// Ace to 10 are named by number, 11 to 13 by B, D and K. The codes just outside 1 to 52 give an
// empty name.
TEST(CardImageFile, NamesEveryCodeAndNothingElse) {
    const std::pair<int, const char*> cases[] = {
        {1, "\\Herz_1.bmp"},
        {10, "\\Herz_10.bmp"},
        {11, "\\Herz_B.bmp"},
        {12, "\\Herz_D.bmp"},
        {13, "\\Herz_K.bmp"},
        {14, "\\Pick_1.bmp"},
        {26, "\\Pick_K.bmp"},
        {27, "\\Karo_1.bmp"},
        {39, "\\Karo_K.bmp"},
        {40, "\\Kreuz_1.bmp"},
        {52, "\\Kreuz_K.bmp"},
        {0, ""},
        {53, ""},
        {-1, ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(display::CardImageName(code), name) << code;
    tk::testing::SetAppPath("/spiel");
    // The name's backslash becomes a slash behind the program folder. Without a name the whole
    // path is empty, not the bare folder.
    EXPECT_EQ(display::CardImageFile(10), "/spiel/Herz_10.bmp");
    EXPECT_EQ(display::CardImageFile(0), "");
    // This test has no fixture to reset the path for the tests after it.
    tk::testing::SetAppPath(std::nullopt);
}

}  // namespace

namespace {

// Columns are 1080 wide and start every 1200 from 120, which leaves gaps of 120. Each half gap
// goes to the nearer column: after column 2, which ends at 2400, x = 2459 is still column 2 and
// 2460 is column 3. Downwards a column takes drops from 1800 up to, but not including, 7200,
// however few cards it has.
TEST(DropPlaceAt, ColumnsOverTheirWidthAndBelowFoundationsOverTheirCards) {
    using Kind = display::DropPlace::Kind;
    struct Case {
        const char* name;
        int x, y;
        display::DropPlace place;
    };
    const Case cases[] = {
        {"column 1 at its first strip", 120, 1800, {Kind::Column, 1}},
        {"column 1 reaches the window's left edge", 0, 3000, {Kind::Column, 1}},
        {"the gap's left half belongs to column 2", 1320 + 1080 + 59, 2500, {Kind::Column, 2}},
        {"the gap's right half to column 3", 1320 + 1080 + 60, 2500, {Kind::Column, 3}},
        {"column 10 far below a short column", 10920 + 1000, 7199, {Kind::Column, 10}},
        {"below the fullest column's foot", 5000, 7200, {}},
        {"between the piles and the columns", 5000, 1700, {}},
        {"foundation 8 over its card", 8520 + 500, 120, {Kind::Foundation, 8}},
        {"the stock is no foundation", 9960 + 500, 600, {}},
        {"right of column 10", 12100, 3000, {}},
        {"left of the window", -1, 3000, {}},
    };
    for (const Case& c : cases) {
        const display::DropPlace got = display::DropPlaceAt(c.x, c.y);
        // Only the equality is tested, so kind and number are written out to show on failure which
        // place was found.
        EXPECT_TRUE(got == c.place)
            << c.name << ": " << static_cast<int>(got.kind) << " " << got.number;
    }
}

}  // namespace
