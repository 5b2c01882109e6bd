// What the reader keeps of files that ask for far more than they hold: every
// word of their text is still shown, within a small multiple of the file.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "richtext/rtf.h"

namespace {

// Where two long texts first differ, for a failure that names it (a diff of
// them would take as much memory as their lengths multiplied).
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    return "at " + std::to_string(i) + ": \"" + a.substr(i, 40) + "\" against \"" +
           b.substr(i, 40) + "\"";
}

// The text as the view shows it, a line break within a paragraph as a line end.
std::string Lines(const rtf::Document& d) {
    std::string s = rtf::PlainText(d);
    for (std::size_t at; (at = s.find("\xE2\x80\xA8")) != std::string::npos;)
        s.replace(at, 3, "\n");
    return s;
}

TEST(RtfBounds, CellsBeyondTheSixtyFourthAreLeftOut) {
    std::string rtf = "{\\rtf1 \\trowd\\cellx1000\\cellx2000 ";
    std::string shown;
    for (int c = 0; c < 1000; ++c) {
        rtf += "c" + std::to_string(c) + "\\cell ";
        if (c < 64) shown += (c > 0 ? "\t" : "") + ("c" + std::to_string(c));
    }
    const rtf::Document d = rtf::Parse(rtf + "\\row\\pard nach der Zeile\\par}");
    ASSERT_EQ(d.paragraphs.size(), 2u);
    EXPECT_EQ(rtf::PlainText(d.paragraphs[1]), "nach der Zeile");
    const rtf::Paragraph& row = d.paragraphs[0];
    EXPECT_EQ(row.cells.size(), 64u);
    EXPECT_EQ(row.cells[1].rightTwips, 2000);
    // The first 64 cells' text in order, and no more.
    EXPECT_EQ(FirstDifference(rtf::PlainText(row), shown), "");
    EXPECT_EQ(rtf::PlainText(row.cells[62].paragraphs.at(0)), "c62");
}

TEST(RtfBounds, ParagraphsBeyondThe20000thBecomeLines) {
    const int n = 20000 + 450;
    std::string rtf = "{\\rtf1 ";
    std::string shown;
    for (int i = 0; i < n; ++i) {
        rtf += "z" + std::to_string(i) + "\\par ";
        shown += "z" + std::to_string(i) + "\n";
    }
    // Empty paragraphs among the joined ones are left out.
    rtf += "\\par\\par Ende\\par}";
    shown += "Ende\n";
    const rtf::Document d = rtf::Parse(rtf);
    EXPECT_EQ(FirstDifference(Lines(d), shown), "");
    EXPECT_EQ(d.paragraphs.size(), 20000u + 5u) << "a paragraph every hundred lines";
    EXPECT_EQ(rtf::PlainText(d.paragraphs[19999]), "z19999");
}

TEST(RtfBounds, AVeryLongParagraphGoesOnInNewParagraphsAtABlank) {
    std::string words;
    for (int i = 0; words.size() < 100000; ++i) words += "Wort" + std::to_string(i) + " ";
    const rtf::Document d = rtf::Parse("{\\rtf1 " + words + "\\par}");
    ASSERT_EQ(d.paragraphs.size(), 4u);
    std::string joined;
    for (const rtf::Paragraph& p : d.paragraphs) {
        const std::string text = rtf::PlainText(p);
        EXPECT_LE(text.size(), 32u * 1024 + 16) << "ended at the first blank past 32 KB";
        joined += text;
    }
    EXPECT_EQ(FirstDifference(joined, words), "") << "every word, each whole";
}

TEST(RtfBounds, AHundredBlankLinesInARowAreAsManyAsShow) {
    std::string pars, lines;
    for (int i = 0; i < 300; ++i) {
        pars += "\\par ";
        lines += "\\line ";
    }
    const rtf::Document d = rtf::Parse("{\\rtf1 oben" + pars + "Mitte\\line" + lines + "unten}");
    EXPECT_EQ(Lines(d),
              "oben\n" + std::string(100, '\n') + "Mitte\n" + std::string(100, '\n') + "unten\n");
    // Lines with text on them are all kept.
    std::string text, shown;
    for (int i = 0; i < 300; ++i) {
        text += "x\\line ";
        shown += "x\n";
    }
    EXPECT_EQ(Lines(rtf::Parse("{\\rtf1 " + text + "}")), shown + "\n");
}

TEST(RtfBounds, LabelsFromTheListTableStayWithinTheFile) {
    auto listFile = [](const std::string& levelText, int paragraphs) {
        std::string rtf = "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext" +
                          levelText +
                          ";}}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}";
        for (int i = 0; i < paragraphs; ++i) rtf += "\\pard\\ls1 a\\par ";
        return rtf + "}";
    };
    // An ordinary list is numbered to its end.
    const rtf::Document plain = rtf::Parse(listFile("\\'02\\'00.", 1000));
    EXPECT_EQ(rtf::PlainText(plain.paragraphs.at(0)), "1.\ta");
    EXPECT_EQ(rtf::PlainText(plain.paragraphs.at(999)), "1000.\ta");

    // A label of 200 characters on every paragraph: what is shown keeps the
    // bound the fuzz target checks; labels are cut, the text is not.
    const std::string file = listFile("\\'c8" + std::string(199, 'x') + "\\'00", 1000);
    const rtf::Document d = rtf::Parse(file);
    ASSERT_EQ(d.paragraphs.size(), 1000u);
    EXPECT_LE(rtf::PlainText(d).size(), 4 * file.size() + 4 * d.paragraphs.size() + 16);
    EXPECT_EQ(rtf::PlainText(d.paragraphs[0]).substr(0, 20), std::string(20, 'x'));
    for (const rtf::Paragraph& p : d.paragraphs) ASSERT_EQ(rtf::PlainText(p).back(), 'a');
}

TEST(RtfBounds, ReadingStopsWhenAskedTo) {
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i) rtf += "Zeile\\par ";
    std::atomic<bool> stop{false};
    EXPECT_EQ(rtf::Parse(rtf + "}", stop).paragraphs.size(), 20000u);
    stop = true;
    EXPECT_LT(rtf::Parse(rtf + "}", stop).paragraphs.size(), 20000u);
}

}  // namespace
