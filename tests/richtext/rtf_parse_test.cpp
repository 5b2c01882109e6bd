// The rich-text reader on small files, one construct each: what text it shows
// and in which format, and that damaged files are shown as far as they go.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "richtext/rtf.h"

namespace {

// Reads in binary mode because the fixtures hold raw code page bytes, a NUL byte and picture data
// that text mode could change. The check is an EXPECT, as an ASSERT can't be used in a function
// that returns a value. A file that can't be opened therefore fails the test but still gives back
// an empty string, which the caller goes on to parse.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(DOPPEL_FIXTURES) + "/rtf/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first run whose text holds the piece; fails the test when there is none.
const rtf::Run& RunWith(const rtf::Document& d, const std::string& piece) {
    // ADD_FAILURE lets the test run on, so the caller still needs a run to refer to. Being static,
    // this empty one outlives the call. A run that is found belongs to the document instead, so
    // callers keep that document in a named variable for as long as they use the reference.
    static const rtf::Run none;
    for (const rtf::Paragraph& p : d.paragraphs) {
        // The piece has to lie within one run. Text that changes format halfway is split over
        // several runs and isn't found by a piece that crosses the change.
        for (const rtf::Run& r : p.runs) {
            if (r.text.find(piece) != std::string::npos) {
                return r;
            }
        }
        // A table row is a paragraph whose text stands in its cells, so they are searched after
        // the row's own runs. The search goes one table deep: rows nested inside a cell's
        // paragraphs aren't entered.
        for (const rtf::Cell& c : p.cells) {
            for (const rtf::Paragraph& q : c.paragraphs) {
                for (const rtf::Run& r : q.runs) {
                    if (r.text.find(piece) != std::string::npos) {
                        return r;
                    }
                }
            }
        }
    }
    ADD_FAILURE() << "no run holds \"" << piece << "\"";
    return none;
}

// Compares the plain text of whole documents. There a paragraph ends with a line end, a break
// within it stays U+2028, and cells are parted by tabs. An empty last cell keeps its tab, and two
// paragraphs in one cell are joined by a blank, as in "13 zweite Zeile".
TEST(RtfParse, ShowsTheTextOfEachConstruct) {
    struct Case {
        const char* name;
        const char* fixture;
        const char* shown;
    };
    const Case cases[] = {
        {"best-time fragment keeps every blank", "besttime_fragment.rtf",
         " 1:   2:05  Hans                       22. Apr 2007 14:05\n"
         " 2:  14:59  Grete                      1. Mai 2007 09:30\n"
         "\n"
         "Spiele 7 Gewonnen: 2 [28,57%]  Seit Spielstart 3 Gewonnen: 1 [33,33%]\n"},
        {"control words, symbols and named characters", "tokens.rtf",
         "a two  blanks\n"
         "line\n"
         "{braces}\\ tilde\u00a0x hy\u00adphen non\u2011break\n"
         "\tT\u2028L \u2022\u2013\u2014\u2018q\u2019\u201cqq\u201d\u2003E\u2002N\n"
         "hanging\n"},
        {"Windows-1252 without \\ansicpg, escaped and raw", "codepage_1252_default.rtf",
         "Gr\u00fc\u00dfe \u20ac raw \u00e4\u00f6\u00fc\u20ac\n"},
        {"document code page and a Cyrillic font", "codepage_1250_cyrillic_font.rtf",
         "\u0161lap\u010d\n\u0414\u0430\n"},
        {"symbol fonts show their symbols", "symbol_bullets.rtf",
         "\u2022\tSymbol\n\u25aa\t\u27a2\tWingdings\n\u2022\tprivate use\n\u03b1\u2665\tGreek\n"},
        {"\\u fallbacks skipped, surrogates joined", "unicode_fallbacks.rtf",
         "\u20ac|\u20ac|\u20ac|\u20ac|\u20ac|\u20ac|\uff38\n\U0001F600|\ufffdx\n"},
        {"skipped destinations, shown field results and styles", "destinations.rtf",
         "Bild:+.\nFeld: Verweis und 7.\nStil: fett gezeigt.\n"},
        {"list labels from listtext, pntext and inline", "list_labels.rtf",
         "\u2022\tPunkt eins\n2.\tPunkt zwei\na)\tAlt\n3.\tInline\n"},
        {"table rows keep their cells apart", "table.rtf",
         "Vor der Tabelle\nKarte\tWert\tPunkte\nK\u00f6nig\t13 zweite Zeile\t10\nNach der "
         "Tabelle\n"},
        {"word processor document", "word_processor_letter.rtf",
         "Spielregeln\n"
         "Ziel des Spiels ist es, alle Karten auf die acht Ablagen zu legen \u2013 jede Farbe "
         "zweimal vom As bis zum K\u00f6nig.\n"
         "\u2022\tEin Klick w\u00e4hlt eine Karte.\n"
         "\u2022\tEin Doppelklick legt sie ab.\n"
         "Mehr unter \u201eRegeln\u201c.\n"
         "Runde\tKarten\n"
         "1\t3\n"
         "Viel Gl\u00fcck!\n"},
        {"no version after \\rtf", "damaged_no_version.rtf", "fett ohne Version\n"},
        {"groups left open at the end", "damaged_open_group.rtf", "Anfang\noffen tiefer\n"},
        {"bytes after the last brace", "damaged_trailing_bytes.rtf", "Inhalt\n"},
        {"a NUL byte shows nothing", "damaged_nul_byte.rtf", "vornach\n"},
        {"huge numbers are clamped", "damaged_huge_number.rtf", "\ufffdgross\n"},
        {"a table row without \\intbl has its \\cellx cells", "table_without_intbl.rtf",
         "Vor der Tabelle\nKartenwert\tBedeutung im Spiel\tPunkte\n"
         "K\u00f6nig\tdarf auf eine leere Spalte\t\nNach der Tabelle\n"},
        {"private-use bullets after \\plain", "symbol_private_use.rtf",
         "\u2022\tKaro\n\u25aa\tHerz\n\u27a2\tPik\n\u2713\tKreuz\nIm Text: !\u2665\n"},
    };
    // EXPECT rather than ASSERT, so one wrong construct doesn't hide the results of those after
    // it. The name tells which case failed.
    for (const Case& c : cases) {
        EXPECT_EQ(rtf::PlainText(rtf::Parse(Fixture(c.fixture))), c.shown) << c.name;
    }
}

// A picture's data costs no more than its bytes: the PNG is kept byte for
// byte, the metafile twin and a metafile alone keep nothing, and \bin data
// that claims more than the file holds ends with the file, a damaged picture
// that is left out.
TEST(RtfParse, PicturesKeepOnlyTheDataThatCanBeShown) {
    const rtf::Document word = rtf::Parse(Fixture("picture_png_shppict.rtf"));
    ASSERT_EQ(word.pictures.size(), 1u);
    const rtf::Picture& png = word.pictures[0];
    EXPECT_EQ(png.kind, rtf::Picture::Kind::Png);
    // These eight bytes are the PNG signature. It holds a carriage return, a line feed and the
    // byte 1A, so it also shows that neither the fixture's reading nor the parser changed line
    // ends.
    EXPECT_EQ(png.bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.bytes.size(), 103u);
    // At 15 twips to a pixel, 600 by 450 is 40 by 30 pixels, the size the Qt document's test
    // expects for this same fixture.
    EXPECT_EQ(std::pair(png.widthTwips, png.heightTwips), std::pair(600, 450));

    const rtf::Document other = rtf::Parse(Fixture("picture_metafile_damaged_binary.rtf"));
    // The reader lists three pictures here, while the Qt document made from the same fixture shows
    // two: the PNG that breaks off in its data is dropped only when the document is filled.
    ASSERT_EQ(other.pictures.size(), 3u);
    EXPECT_EQ(other.pictures[0].kind, rtf::Picture::Kind::Other);
    // The metafile keeps its entry without data, so that a blank of its size can hold its place in
    // the text.
    EXPECT_TRUE(other.pictures[0].bytes.empty());
    EXPECT_EQ(other.pictures[2].bytes, png.bytes) << "\\bin data";

    // The number after \bin counts raw bytes, and braces among them are data, not the ends of
    // groups. A count of 99999 thus swallows "}after}" too, which is why no text is expected
    // below.
    const rtf::Document cut = rtf::Parse("{\\rtf1 {\\pict\\pngblip\\bin99999 \x89PNG}after}");
    EXPECT_TRUE(cut.pictures.empty());
    EXPECT_EQ(rtf::PlainText(cut), "");
}

TEST(RtfParse, ListTableNumbersAndTabStops) {
    const rtf::Document lists = rtf::Parse(Fixture("list_table_numbers.rtf"));
    ASSERT_EQ(lists.paragraphs.size(), 13u);
    // The plain text of a single paragraph has no line end after it, unlike that of a document.
    // The label "3.i" puts the number of the level above, 3, before the level's own, i.
    EXPECT_EQ(rtf::PlainText(lists.paragraphs[3]), "3.i drei Karten") << "level follow: a blank";
    EXPECT_EQ(rtf::PlainText(lists.paragraphs[11]), "\u2022As") << "level follow: nothing";

    const rtf::Document tabs = rtf::Parse(Fixture("tab_stops.rtf"));
    using K = rtf::TabStop::Kind;
    using L = rtf::TabStop::Leader;
    EXPECT_EQ(tabs.defaultTabTwips, 708);
    EXPECT_EQ(tabs.decimalPoint, U',');
    ASSERT_EQ(tabs.paragraphs.size(), 3u);
    // The parentheses around the vector are needed: without them the preprocessor would take the
    // commas inside the braces as further macro arguments.
    EXPECT_EQ(tabs.paragraphs[0].tabs, (std::vector<rtf::TabStop>{{1134, K::Left, L::None},
                                                                  {4536, K::Centre, L::None},
                                                                  {9072, K::Right, L::Dots}}));
    EXPECT_EQ(tabs.paragraphs[1].tabs, (std::vector<rtf::TabStop>{{3402, K::Decimal, L::None}}));
    EXPECT_TRUE(tabs.paragraphs[2].tabs.empty()) << "\\pard clears the stops";
    // A file that names no default tab width gets 720 twips, half an inch.
    EXPECT_EQ(rtf::Parse("{\\rtf1 x}").defaultTabTwips, 720);
}

// The fragment has no font or size of its own, so its runs must equal a default CharFormat. Unset
// fields are what lets the view's monospace font apply and the columns line up. The four
// paragraphs include the blank line between the times and the totals.
TEST(RtfParse, BestTimeFragmentTakesTheViewsFont) {
    rtf::Document d = rtf::Parse(Fixture("besttime_fragment.rtf"));
    ASSERT_EQ(d.paragraphs.size(), 4u);
    for (const rtf::Paragraph& p : d.paragraphs) {
        for (const rtf::Run& r : p.runs) {
            EXPECT_EQ(r.format, rtf::CharFormat{}) << r.text;
        }
    }
}

TEST(RtfParse, CharacterFormatsAndTheirOffForms) {
    rtf::Document d = rtf::Parse(Fixture("char_formatting.rtf"));
    struct Case {
        const char* text;
        bool bold, italic, underline, strike;
    };
    const Case cases[] = {
        {"fett", true, false, false, false},
        {"kursiv", false, true, false, false},
        {"unter", false, false, true, false},
        {"wort", false, false, true, false},
        {"durch", false, false, false, true},
        {"alles", true, true, true, true},
        {"schlicht", false, false, false, false},
        // the complex-script forms and the underline colour leave Latin text plain
        {"latin", false, false, false, false},
        {"farbe", false, false, false, false},
    };
    for (const Case& c : cases) {
        // The first run holding the word is taken, so a word in this table must not occur earlier
        // in the fixture, not even as part of another word.
        const rtf::CharFormat& f = RunWith(d, c.text).format;
        EXPECT_EQ(f.bold, c.bold) << c.text;
        EXPECT_EQ(f.italic, c.italic) << c.text;
        EXPECT_EQ(f.underline, c.underline) << c.text;
        EXPECT_EQ(f.strike, c.strike) << c.text;
    }
    EXPECT_EQ(RunWith(d, "fett").format.halfPoints, 24);  // a header's default of 12 pt
    // Sizes are kept in half points, so 18 is 9 pt.
    EXPECT_EQ(RunWith(d, "klein").format.halfPoints, 18);
    EXPECT_EQ(RunWith(d, "fett").format.font, "Arial");
}

TEST(RtfParse, FontAndColourTables) {
    rtf::Document d = rtf::Parse(Fixture("fonts_colours.rtf"));
    EXPECT_EQ(RunWith(d, "Standard").format.font, "Times New Roman");  // \deff1
    EXPECT_EQ(RunWith(d, "Courier").format.font, "Courier New");
    EXPECT_EQ(RunWith(d, "Arial20").format.font, "Arial");
    // 40 half points are the 20 pt in the word's name.
    EXPECT_EQ(RunWith(d, "Arial20").format.halfPoints, 40);
    // This colour table has no empty first entry, so \cf0 is already red.
    const rtf::CharFormat& red = RunWith(d, "rot").format;
    EXPECT_EQ(red.colour, (rtf::Rgb{255, 0, 0}));
    const rtf::CharFormat& blue = RunWith(d, "blau").format;
    EXPECT_EQ(blue.colour, (rtf::Rgb{0, 0, 255}));
    // No colour at all differs from black: it leaves the text to the view's own colour. Comparing
    // the optional itself also works when it is empty, with no need to look inside.
    EXPECT_EQ(RunWith(d, "ohne").format.colour, std::nullopt);
}

TEST(RtfParse, ParagraphFormats) {
    rtf::Document d = rtf::Parse(Fixture("paragraph_formatting.rtf"));
    struct Case {
        const char* text;
        rtf::Align align;
        int left, right, first, before, after;
    };
    // Lengths are in twips, 1440 to the inch, and the first line's indent counts from the left
    // one. "Block" is indented by 1440 with a first line of -360, so that line starts at 1080 and
    // the following ones at 1440.
    const Case cases[] = {
        {"Mitte", rtf::Align::Centre, 0, 0, 0, 240, 120},
        {"Rechts", rtf::Align::Right, 0, 0, 0, 0, 0},
        {"Block", rtf::Align::Justify, 1440, 720, -360, 0, 0},
        {"Links", rtf::Align::Left, 0, 0, 0, 0, 0},
        {"Gruppe", rtf::Align::Centre, 0, 0, 0, 0, 0},
        {"Nach", rtf::Align::Left, 0, 0, 0, 0, 0},  // the group's \qc ended with it
    };
    // Cases and paragraphs are paired by index, so the counts must agree before the loop may index
    // into the paragraphs.
    ASSERT_EQ(d.paragraphs.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const rtf::Paragraph& p = d.paragraphs[i];
        EXPECT_EQ(rtf::PlainText(p), c.text);
        EXPECT_EQ(p.align, c.align) << c.text;
        EXPECT_EQ(std::tuple(p.leftTwips, p.rightTwips, p.firstTwips, p.beforeTwips, p.afterTwips),
                  std::tuple(c.left, c.right, c.first, c.before, c.after))
            << c.text;
    }
}

TEST(RtfParse, TableRowsWithCellsAndWidths) {
    rtf::Document d = rtf::Parse(Fixture("table.rtf"));
    // Each row is one paragraph of the document, so text, two rows and text make four. tableRow
    // counts the rows from 0 and is -1 outside a table.
    ASSERT_EQ(d.paragraphs.size(), 4u);
    const rtf::Paragraph& head = d.paragraphs[1];
    const rtf::Paragraph& body = d.paragraphs[2];
    EXPECT_EQ(d.paragraphs[0].tableRow, -1);
    EXPECT_EQ(head.tableRow, 0);
    EXPECT_EQ(body.tableRow, 1);
    EXPECT_EQ(d.paragraphs[3].tableRow, -1);
    ASSERT_EQ(head.cells.size(), 3u);
    // This is the position of the cell's right edge, not its width; the width is the distance from
    // the edge before it.
    EXPECT_EQ(head.cells[2].rightTwips, 5760);
    EXPECT_EQ(head.cells[2].paragraphs.at(0).align, rtf::Align::Right);
    ASSERT_EQ(body.cells.size(), 3u);
    EXPECT_EQ(body.cells[1].paragraphs.size(), 2u);  // "13" and "zweite Zeile"
    EXPECT_TRUE(RunWith(d, "K\u00f6nig").format.bold);
}

TEST(RtfParse, WordProcessorDocumentFormats) {
    rtf::Document d = rtf::Parse(Fixture("word_processor_letter.rtf"));
    const rtf::CharFormat& heading = RunWith(d, "Spielregeln").format;
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.halfPoints, 32);
    EXPECT_EQ(heading.font, "Calibri");
    EXPECT_EQ(heading.colour, (rtf::Rgb{192, 0, 0}));
    // The piece includes the closing quotation mark, so the mark has to stand in the same run as
    // the word and carry the link's format.
    const rtf::CharFormat& link = RunWith(d, "Regeln\u201c").format;
    EXPECT_TRUE(link.underline);
    EXPECT_EQ(link.colour, (rtf::Rgb{0, 0, 255}));
    EXPECT_FALSE(RunWith(d, "Ein Klick").format.bold);
    // The label of this list item starts at 720 - 360 = 360 twips, and its wrapped lines at 720.
    EXPECT_EQ(d.paragraphs.at(2).leftTwips, 720);
    EXPECT_EQ(d.paragraphs.at(2).firstTwips, -360);
    EXPECT_EQ(d.paragraphs.at(5).cells.at(1).rightTwips, 8954);
}

// What a list label, a break and a footnote show, in the reader's own terms.
TEST(RtfParse, LabelsBreaksAndFootnotes) {
    // In \leveltext the first byte, \'02, is the label's length: two characters, the placeholder
    // \'00 for the first level's number and a full stop. With \levelnfc0, decimal numbers, the
    // first item shows "1.". A paragraph's \ls1 finds the list through the override table, which
    // leads to list id 7.
    const std::string list =
        "{\\rtf1 {\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
        "\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}";
    struct Case {
        const char* name;
        // A std::string, since some cases are joined from the list header and a body; a pointer
        // into such a temporary would dangle once the table is built.
        std::string rtf;
        const char* shown;
    };
    // The two empty labels differ in where their line starts. With \li360 and \fi-360 it starts at
    // 0, where \tx0 already has a stop, so the tab has nothing to bridge and is dropped. With
    // \li720 it starts at 360 and the tab stays, to reach 720. The note cases expect the notes
    // after the whole text, one line each, and a note marked "*" doesn't use up number 1.
    const Case cases[] = {
        {"a label of a tab alone gives way to the list's",
         list + "{\\listtext \\tab}\\ls1 Eins\\par}", "1.\tEins\n"},
        {"a written number stays", list + "{\\listtext 7.\\tab}\\ls1 Eins\\par}", "7.\tEins\n"},
        {"blanks without a list stay as written", "{\\rtf1 {\\listtext  \\tab}Text\\par}",
         " \tText\n"},
        {"an empty label's tab to a stop where it stands",
         "{\\rtf1 \\fi-360\\li360\\tx0 {\\listtext\\tab}Text\\par}", "Text\n"},
        {"an empty label's tab to the hanging indent",
         "{\\rtf1 \\fi-360\\li720 {\\listtext\\tab}Text\\par}", "\tText\n"},
        {"page and column breaks", "{\\rtf1 Zeile2\\page Seite2\\column Spalte\\par}",
         "Zeile2\nSeite2\nSpalte\n"},
        {"a note with a mark of its own takes no number",
         "{\\rtf1 A{\\super *}{\\footnote {\\super *} Stern}B{\\super\\chftn}{\\footnote "
         "{\\super\\chftn} Zahl}\\par}",
         "A*B1\n* Stern\n1 Zahl\n"},
        {"a note in a cell leaves the cell in its table",
         "{\\rtf1 \\trowd\\cellx1000\\cellx2000\\intbl A{\\chftn{\\footnote\\pard\\plain\\chftn  "
         "Fuss}}\\cell B\\cell\\row}",
         "A1\tB\n1 Fuss\n"},
        {"a note inside a note is dropped",
         "{\\rtf1 A\\chftn{\\footnote\\chftn  x{\\footnote y}z}\\par}", "A1\n1 xz\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtf::PlainText(rtf::Parse(c.rtf)), c.shown) << c.name;
    }
    const rtf::Document page = rtf::Parse("{\\rtf1 Zeile2\\page Seite2\\par}");
    // The break splits the paragraph, and the flag goes to the part after it, not to the one it
    // ends.
    ASSERT_EQ(page.paragraphs.size(), 2u);
    EXPECT_FALSE(page.paragraphs[0].pageBreakBefore);
    EXPECT_TRUE(page.paragraphs[1].pageBreakBefore);
}

// The row definition words: each cell's edge, merge and lines, the row's
// own lines for cells that name none, and a nested table in its cell.
TEST(RtfParse, TableRowsKeepTheirDefinitions) {
    const rtf::Document d = rtf::Parse(Fixture("table_merged_cells.rtf"));
    ASSERT_EQ(d.paragraphs.size(), 5u);
    const rtf::Paragraph& first = d.paragraphs[1];
    ASSERT_EQ(first.cells.size(), 3u);
    // The row begins 108 twips left of the margin, so its first cell is 108 wider than its right
    // edge alone says.
    EXPECT_EQ(first.row.leftTwips, -108);
    EXPECT_EQ(first.cells[0].vertical, rtf::Merge::First);
    EXPECT_EQ(first.cells[1].horizontal, rtf::Merge::First);
    // A merged cell keeps its own entry, marked as a continuation, so a cell's index still matches
    // its place in the row definition. Turning the marks into spans is left to the filling of the
    // Qt document.
    EXPECT_EQ(first.cells[2].horizontal, rtf::Merge::Continue);
    EXPECT_EQ(d.paragraphs[2].cells[0].vertical, rtf::Merge::Continue);
    EXPECT_EQ(first.cells[0].borders.top,
              (rtf::Border{rtf::Border::Style::Solid, 10, std::nullopt}));
    // The last row has its own edges: its first cell ends at 3500, an edge that the Qt document's
    // test of this fixture turns into a span of two columns.
    EXPECT_EQ(d.paragraphs[3].cells.at(0).rightTwips, 3500);

    const rtf::Document nested = rtf::Parse(Fixture("table_nested.rtf"));
    ASSERT_EQ(nested.paragraphs.size(), 3u);
    const rtf::Cell& home = nested.paragraphs[1].cells.at(1);
    // Nested rows are paragraphs of the cell that holds them, in the same form as rows of the
    // document, and their tableRow starts again from 0.
    ASSERT_EQ(home.paragraphs.size(), 2u) << "two nested rows";
    EXPECT_EQ(home.paragraphs[0].tableRow, 0);
    EXPECT_EQ(home.paragraphs[1].tableRow, 1);
    EXPECT_EQ(home.paragraphs[1].cells.at(1).rightTwips, 4000);
    EXPECT_EQ(rtf::PlainText(home.paragraphs[1]), "Innen C\tInnen D");

    // Beyond the cells a row can hold, the cells are left out.
    std::string wide = "{\\rtf1 \\trowd\\intbl ";
    for (int i = 0; i < 70; ++i) wide += std::to_string(i) + "\\cell ";
    const rtf::Document many = rtf::Parse(wide + "\\row}");
    ASSERT_EQ(many.paragraphs.size(), 1u);
    ASSERT_EQ(many.paragraphs[0].cells.size(), 64u);
    // Cells numbered 64 to 69 are dropped, not added to the last one kept: that cell still has a
    // single paragraph, its own "63".
    ASSERT_EQ(many.paragraphs[0].cells.back().paragraphs.size(), 1u);
    EXPECT_EQ(rtf::PlainText(many.paragraphs[0].cells.back().paragraphs[0]), "63");
}

// A reader that called itself once per group could run out of stack on 200000 open braces. The
// text at the bottom must still show, and \b there must still take effect. The blank after \b only
// ends the control word, hence "tieffett" without a gap.
TEST(RtfParse, DeepNestingIsReadInBoundedDepth) {
    const std::string deep =
        "{\\rtf1 " + std::string(200000, '{') + "tief\\b fett" + std::string(200000, '}') + "}";
    rtf::Document d = rtf::Parse(deep);
    EXPECT_EQ(rtf::PlainText(d), "tieffett\n");
    EXPECT_TRUE(RunWith(d, "fett").format.bold);
}

}  // namespace
