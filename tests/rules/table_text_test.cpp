/*
 * Checks the text form that the rules tests rely on, in both directions. Single cards go from code
 * to text and back, a whole table is read, inspected field by field and dumped again, and
 * malformed lines must throw. A mistake shared by reader and dumper would cancel out in a round
 * trip, which is why the fields are compared with plain codes too.
 */
#include "table_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using table_text::CardFromText;
using table_text::CardText;
using table_text::DumpTable;
using table_text::TableFromText;

TEST(TableText, CardNamesFollowTheSuitBlocks) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {{1, "AH"},  {10, "TH"}, {13, "KH"}, {14, "AS"}, {26, "KS"},
                          {27, "AD"}, {39, "KD"}, {40, "AC"}, {51, "QC"}, {52, "KC"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CardText(c.code), c.text) << c.code;
        EXPECT_EQ(CardFromText(c.text), c.code) << c.text;
    }
    // 0 and 53 lie just outside the card codes 1 to 52.
    EXPECT_EQ(CardText(0), "??");
    EXPECT_EQ(CardText(53), "??");
}

TEST(TableText, TextReadsIntoTheFieldsAndDumpsBackTheSame) {
    // Written in the order DumpTable uses, since the last check expects exactly this text back.
    const char* text =
        "Stock: 3H 4H\n"
        "Waste: 2C 9D\n"
        "Draw: 2\n"
        "F1: 3H\n"
        "F8: AC\n"
        "C3: ## ## 7H (6S)\n"
        "C10: KD\n"
        "Selected: C10\n";
    const rules::TableState t = TableFromText(text);
    EXPECT_EQ(t.DeckCount, 2);
    EXPECT_EQ(t.Deck(2), 4);  // the top of the stock is the last card named
    EXPECT_EQ(t.WastePile(t.WasteCount), CardFromText("9D"));
    EXPECT_EQ(t.DrawCount, 2);
    EXPECT_EQ(t.FoundationCount(1), 3);
    EXPECT_EQ(t.FoundationCards(1, 1), 1);
    EXPECT_EQ(t.HiddenCount(3), 2);
    EXPECT_EQ(t.OpenCount(3), 2);
    EXPECT_EQ(t.OpenCards(3, 1), CardFromText("6S"));  // row 1 is the exposed card
    EXPECT_EQ(t.OpenCards(3, 2), 7);
    EXPECT_TRUE(t.TurnPending(3));
    EXPECT_TRUE(t.Selected(10));
    EXPECT_EQ(DumpTable(t), text);
}

TEST(TableText, FaceDownCardsKeepTheirCodeButDumpAsBacks) {
    const rules::TableState t = TableFromText("C1: #5H ## AS");
    EXPECT_EQ(t.HiddenCards(1, 1), 5);
    EXPECT_EQ(t.HiddenCards(1, 2), 0);
    EXPECT_EQ(table_text::DumpColumns(t), "C1: ## ## AS\n");
}

TEST(TableText, UnreadableLinesAreRefused) {
    // Each line breaks one rule: "Waste: 1H" fails because the ace is written A, "Stock 3H"
    // because the label lacks its colon.
    const char* bad[] = {
        "C11: AH",  "C1: AH ##", "C1: (AH) 2S", "C0: AH",        "F1: AS",  "F9: AH",
        "Hand: AH", "Stock 3H",  "Waste: 1H",   "Selected: C12", "Draw: 4",
    };
    for (const char* line : bad) {
        EXPECT_THROW(TableFromText(line), std::invalid_argument) << line;
    }
}

}  // namespace
