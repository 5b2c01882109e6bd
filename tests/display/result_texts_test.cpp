// What a player who listens hears after each click: the table before, the
// rule procedure the click runs, and the words for the difference.
#include <gtest/gtest.h>

#include "display/result_texts.h"
#include "rules/rules.h"
#include "table_text.h"

namespace {

using rules::TableState;
using table_text::TableFromText;

// A-umlaut and o-umlaut in UTF-8, as the game writes them.
#define AE "\xC3\xA4"
// Used as a literal of its own between two others, the macro also ends the \x escape, which would
// otherwise take in any hex digits that follow it.
#define OE "\xC3\xB6"

// The last card written for the stock is the first one turned. From 2C 3H 4H 5H 6C a turn of three
// takes 6C, 5H and 4H, which leaves Herz 4 on top of the waste and two cards in the stock.
TEST(ResultTexts, StockTurnsSayTheNewTopCardAndWhatIsLeft) {
    struct Case {
        const char* name;
        const char* table;
        const char* said;
    } cases[] = {
        {"three turned, the third one on top", "Stock: 2C 3H 4H 5H 6C\n",
         "aufgedeckt: Herz 4; noch 2 Karten"},
        {"one left to turn", "Stock: 9D 6C\nWaste: 2C\nDraw: 1\n", "aufgedeckt: Kreuz 6; noch 1 Karte"},
        {"the last cards", "Stock: 9D 6C\n", "aufgedeckt: Karo 9; Stapel leer"},
        {"an empty stock takes the waste back", "Waste: 2C 9D\n",
         "umgedreht: noch 2 Karten, 2.Runde: 2 Karten heben, l\xC3\xA4sst sich noch einmal "
         "umdrehen"},
        // The loss message says it itself.
        {"an empty stock in the third round", "Waste: 2C 9D\nDraw: 1\n", ""},
    };
    for (const Case& k : cases) {
        TableState t = TableFromText(k.table);
        // The rule procedures change the table in place, so the copy has to be taken before the
        // click; the text is made from the difference between the two.
        const TableState before = t;
        rules::TurnStock(t);
        EXPECT_EQ(display::StockClickResult(before, t), k.said) << k.name;
    }
}

// Column cards are written from the deepest to the exposed one: # marks a face-down card and
// brackets the waiting one. A moved run is said in that order, two cards by name and three by the
// ends and the count, while a selected run starts with the exposed card.
TEST(ResultTexts, AColumnClickSaysTheMoveTheRefusalOrTheTurnedCard) {
    struct Case {
        const char* name;
        const char* table;
        int column;
        const char* said;
    } cases[] = {
        {"a run onto a card, its source left with a waiting card",
         "C5: #4D #6C 5S 4H\nC6: 6D\nSelected: C5\n", 6,
         "Pik 5, Herz 4 auf Karo 6 in Reihe 6; Reihe 5: eine wartende Karte"},
        {"a long run", "C1: 9H 8S 7H\nC2: TC\nSelected: C1\n", 2,
         "Herz 9 bis Herz 7, 3 Karten auf Kreuz 10 in Reihe 2; Reihe 1: leer"},
        {"the waste's card, the waste showing the next one", "Waste: 3H 7H\nC1: 8S\nSelected: Waste\n",
         1, "Herz 7 auf Pik 8 in Reihe 1; offener Ablagestapel: Herz 3"},
        {"a king onto an empty column", "C1: KC\nC2: 5D\nSelected: C1\n", 4,
         "Kreuz K" OE "nig auf die leere Reihe 4; Reihe 1: leer"},
        {"a card that does not fit, the clicked column selected instead",
         "C3: 4D\nC5: 6H\nSelected: C5\n", 3,
         "Herz 6 passt nicht auf Karo 4 in Reihe 3; ausgew" AE "hlt: Reihe 3"},
        {"only a king onto an empty column; the selection stays", "C5: 6H\nSelected: C5\n", 3,
         "Herz 6 passt nicht auf die leere Reihe 3; ausgew" AE "hlt bleibt Reihe 5"},
        {"the waiting card turned by a refused move; the selection stays",
         "C3: ## (4D)\nWaste: 6H\nSelected: Waste\n", 3,
         "Herz 6 passt nicht auf Reihe 3; aufgedeckt: Karo 4; ausgew" AE
         "hlt bleibt offener Ablagestapel"},
        {"a waiting card turned up", "C3: ## (4D)\n", 3, "aufgedeckt: Karo 4"},
        // Only the selection changes, said by the run's ends, the exposed card first.
        {"a column selected", "C3: 4D\n", 3, "ausgew" AE "hlt: Karo 4"},
        {"a run selected by its ends", "C3: KS QH JS\n", 3,
         "ausgew" AE "hlt: Pik Bube, bis Pik K" OE "nig, 3 Karten"},
        {"a column deselected", "C3: 4D\nSelected: C3\n", 3, "Auswahl aufgehoben: Reihe 3"},
    };
    for (const Case& k : cases) {
        TableState t = TableFromText(k.table);
        const TableState before = t;
        // The rules count columns from 0, the texts from 1: a click on Reihe 6 is ClickColumn(t,
        // 5). The last argument of ColumnClickResult is false for a click that stands alone.
        rules::ClickColumn(t, k.column - 1);
        EXPECT_EQ(display::ColumnClickResult(before, t, k.column, false), k.said) << k.name;
    }
    // The click of a double-click selects unsaid: the double-click says where the card went.
    {
        TableState t = TableFromText("C3: 4D\n");
        const TableState before = t;
        rules::ClickColumn(t, 2);
        // The same table and click give "ausgewählt: Karo 4" in the cases above; only the flag
        // makes the text empty.
        EXPECT_EQ(display::ColumnClickResult(before, t, 3, true), "");
    }
    // The click of a double-click: the double-click drops the selection anyway,
    // so a refusal goes unsaid, a move is told.
    TableState t = TableFromText("C3: 4D\nC5: 6H\nSelected: C5\n");
    TableState before = t;
    rules::ClickColumn(t, 2);
    // With the flag false this refusal is said in full, as the case of Herz 6 on Karo 4 shows.
    EXPECT_EQ(display::ColumnClickResult(before, t, 3, true), "");
    t = TableFromText("C3: 7D\nC5: 6C\nSelected: C5\n");
    // The copy is taken again for each new table; one left from the last click would be compared
    // with a table it never belonged to.
    before = t;
    rules::ClickColumn(t, 2);
    EXPECT_EQ(display::ColumnClickResult(before, t, 3, true),
              "Kreuz 6 auf Karo 7 in Reihe 3; Reihe 5: leer");
}

// The foundations go Herz, Pik, Karo, Kreuz and then the same again, so a Kreuz ace goes to 4, or
// to 8 once 4 has its ace. A card uncovered in the source is named if it is face up, and only
// called a waiting card if it was face down.
TEST(ResultTexts, ADoubleClickSaysTheFoundationOrThatTheCardStays) {
    struct Case {
        const char* name;
        const char* table;
        int index;  // a column's index, or the waste's double-click
        const char* said;
    } cases[] = {
        {"an ace onto the first foundation of its suit", "C2: #5H AC\n", 1,
         "Kreuz As auf Ablagestapel 4; Reihe 2: eine wartende Karte"},
        {"the second ace onto the second", "F4: AC\nC2: 9D AC\n", 1,
         "Kreuz As auf Ablagestapel 8; Reihe 2: Karo 9"},
        {"from the waste", "Waste: 3H 2D\nF3: AD\n", rules::kWasteDoubleClick,
         "Karo 2 auf Ablagestapel 3; offener Ablagestapel: Herz 3"},
        {"the last card of a column", "C7: 2H\nF1: AH\n", 6, "Herz 2 auf Ablagestapel 1; Reihe 7: leer"},
        {"no foundation takes it", "C4: 7S\n", 3, "Pik 7 kann nicht abgelegt werden"},
        {"no foundation takes the waste's card", "Waste: 7S\n", rules::kWasteDoubleClick,
         "Pik 7 kann nicht abgelegt werden"},
        {"an empty column", "C1: 4D\n", 5, "Reihe 6 ist leer"},
    };
    for (const Case& k : cases) {
        TableState t = TableFromText(k.table);
        const TableState before = t;
        // The index is compared first so that DoubleClickActsAsClick is asked about columns only;
        // the waste's value is no column index. SendToFoundation takes both kinds.
        if (k.index < rules::kWasteDoubleClick && rules::DoubleClickActsAsClick(t, k.index)) {
            rules::ClickColumn(t, k.index);
        } else {
            rules::SendToFoundation(t, k.index);
        }
        // The text counts columns from 1 and knows the waste as 0, so index 5 becomes Reihe 6 and
        // kWasteDoubleClick becomes 0.
        const int c = k.index < rules::kWasteDoubleClick ? k.index + 1 : 0;
        EXPECT_EQ(display::DoubleClickResult(before, t, c), k.said) << k.name;
    }
    // A waiting card: the double-click acts as the click that turns it.
    TableState t = TableFromText("C3: ## (4D)\n");
    const TableState before = t;
    rules::ClickColumn(t, 2);
    // No card went to a foundation, yet the answer is not a refusal: the text has to see from the
    // two tables that a card was turned.
    EXPECT_EQ(display::DoubleClickResult(before, t, 3), "aufgedeckt: Karo 4");
}

TEST(ResultTexts, TheWholeTableInOneText) {
    // Column 10 has three face-down cards and none open, so it must read as a waiting card with
    // two face down, just as column 2 reads with its waiting card written out.
    TableState t = TableFromText(
        "Stock: 2C 3C\nWaste: 9D\nDraw: 2\nF1: 3H\nF8: AC\nC1: ## ## KS QH JC\nC2: ## (5D)\n"
        "C4: 8S\nC10: ## ## ##\n");
    // Here the round is said without the turns left, unlike in the stock's own text, and the empty
    // columns and foundations are named too.
    EXPECT_EQ(display::TableText(t),
              "Ablagestapel 1 Herz 3, 2 leer, 3 leer, 4 leer, 5 leer, 6 leer, 7 leer, 8 Kreuz As; "
              "Reihe 1: Kreuz Bube, bis Pik K" OE "nig, 3 Karten, 2 verdeckt; "
              "Reihe 2: eine wartende Karte, 1 verdeckt; Reihe 3: leer; Reihe 4: Pik 8; "
              "Reihe 5: leer; Reihe 6: leer; Reihe 7: leer; Reihe 8: leer; Reihe 9: leer; "
              "Reihe 10: eine wartende Karte, 2 verdeckt; "
              "verdeckter Stapel: 2 Karten, 2.Runde: 2 Karten heben; offener Ablagestapel: Karo 9");
    t = TableFromText("C1: ## 4D\nStock: 2C\n");
    const std::string deal = display::DealText(t);
    // rfind with position 0 can match only at the start, so this checks the opening words: after a
    // deal the text goes straight to the columns and leaves out the foundations.
    EXPECT_EQ(deal.rfind("Neues Spiel gegeben; Reihe 1: Karo 4, 1 verdeckt; Reihe 2: leer", 0), 0u)
        << deal;
    EXPECT_NE(deal.find("verdeckter Stapel: 1 Karte, 1.Runde: 3 Karten heben"), std::string::npos)
        << deal;
    // A table never dealt gets a hint at the key instead of a list of empty places.
    EXPECT_EQ(display::TableText(TableState{}), "Noch kein Spiel: F2 gibt ein neues Spiel");
}

// "Kurze Ansagen": what happened, without what the places can be asked for;
// a refusal and a selection say as much as ever.
TEST(ResultTexts, ShortWordingLeavesOutTheRestAndTheSource) {
    using display::Wording;
    TableState t = TableFromText("Stock: 5H 6H 7H 8H\n");
    TableState before = t;
    rules::TurnStock(t);
    // The turn takes 8H, 7H and 6H; that one card is left in the stock goes unsaid.
    EXPECT_EQ(display::StockClickResult(before, t, Wording::Short), "aufgedeckt: Herz 6");
    t = TableFromText("Waste: 2C 9D\nDraw: 2\n");
    before = t;
    rules::TurnStock(t);
    // Turning the waste over lowers the draw count from 2 to 1, which makes it the third round.
    // The number of cards is dropped, the turns left are not.
    EXPECT_EQ(display::StockClickResult(before, t, Wording::Short),
              "umgedreht: 3.Runde: 1 Karte heben, l" AE "sst sich nicht mehr umdrehen");
    t = TableFromText("C1: ## 9H 8S\nC2: TC\nSelected: C1\n");
    before = t;
    rules::ClickColumn(t, 1);
    // The move uncovers a card in column 1, which the full wording would add after a semicolon.
    EXPECT_EQ(display::ColumnClickResult(before, t, 2, false, Wording::Short),
              "Herz 9, Pik 8 auf Kreuz 10 in Reihe 2");
    t = TableFromText("C3: ## AH\n");
    before = t;
    rules::SendToFoundation(t, 2);
    EXPECT_EQ(display::DoubleClickResult(before, t, 3, Wording::Short), "Herz As auf Ablagestapel 1");
    t = TableFromText("C3: 4D\nC5: 6H\nSelected: C5\n");
    before = t;
    rules::ClickColumn(t, 2);
    // The two wordings are compared with each other, so this holds whatever the refusal says; its
    // words are checked in the column cases.
    EXPECT_EQ(display::ColumnClickResult(before, t, 3, false, Wording::Short),
              display::ColumnClickResult(before, t, 3, false));
}

// The waste selected and dropped says so with its card; a foundation, which
// takes no click, says what lies there.
TEST(ResultTexts, AClickOnTheWasteOrAFoundation) {
    TableState t = TableFromText("Waste: 2C 9D\nF2: 3S\n");
    TableState before = t;
    rules::ClickWaste(t);
    EXPECT_EQ(display::WasteClickResult(before, t), "ausgew" AE "hlt: Karo 9");
    before = t;
    rules::ClickWaste(t);
    // The second click drops the selection, and the text then names the pile instead of its card.
    EXPECT_EQ(display::WasteClickResult(before, t), "Auswahl aufgehoben: offener Ablagestapel");
    // Two equal tables hold no difference, so there is nothing to say.
    EXPECT_EQ(display::WasteClickResult(t, t), "");
    // One table is enough here, because a click on a foundation changes nothing.
    EXPECT_EQ(display::FoundationClickResult(t, 2), "Ablagestapel 2: Pik 3; nimmt keinen Klick an");
}

}  // namespace
