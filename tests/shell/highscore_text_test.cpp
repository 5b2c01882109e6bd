// The best-time window's text, piece by piece as the window builds it.
#include <gtest/gtest.h>

#include "shell/highscore_text.h"

namespace {

using rules::TableState;

// Clears all places first, then fills the named ones with one fixed date. A place left at 0
// seconds counts as empty and gets no line in the text.
TableState WithPlaces(std::initializer_list<std::tuple<int, int, const char*>> places) {
    TableState t;
    for (int k = 1; k <= rules::kPlaces; ++k) {
        t.BestSeconds(k) = 0;
        t.BestName(k) = " ";
        t.BestDate(k) = " ";
    }
    for (const auto& [place, seconds, name] : places) {
        t.BestSeconds(place) = seconds;
        t.BestName(place) = name;
        t.BestDate(place) = "22. Apr 2007 14:05";
    }
    return t;
}

// The last brace closes the outer group that each expected text opens with its first brace.
const std::string kStatsZero =
    "{Spiele 0 Gewonnen: 0 [0,00%]  Seit Spielstart 0 Gewonnen: 0 [0,00%]}}";

std::string PlaceLine(const std::string& shown) { return "{" + shown + "}{\r\n\\par }"; }

TEST(HighscoreText, PlaceLinesAndTheirFields) {
    // The two leading spaces separate the date from the name field.
    const std::string date = "  22. Apr 2007 14:05";
    struct Case {
        const char* name;
        TableState table;
        std::string expected;
    };
    // Minutes are padded to three characters and never become hours: 3600 s is 60:00, and 60000 s
    // is 1000:00, which pushes the rest of its line one place right. Names are cut or padded to 25
    // characters before escaping, so the eight characters of the name with braces get 17 spaces
    // although their escaped form is longer.
    const Case cases[] = {
        {"place 1 with 125 s and Hans", WithPlaces({{1, 125, "Hans"}}),
         "{" + PlaceLine(" 1:   2:05  Hans                     " + date) + "{\r\n\\par }" +
             kStatsZero},
        {"no filled place", WithPlaces({}), "{{\r\n\\par }" + kStatsZero},
        {"59, 60, 3599 and 3600 seconds",
         WithPlaces({{1, 59, "a"}, {2, 60, "b"}, {3, 3599, "c"}, {4, 3600, "d"}}),
         "{" + PlaceLine(" 1:   0:59  a                        " + date) +
             PlaceLine(" 2:   1:00  b                        " + date) +
             PlaceLine(" 3:  59:59  c                        " + date) +
             PlaceLine(" 4:  60:00  d                        " + date) + "{\r\n\\par }" +
             kStatsZero},
        {"names of 25 and 30 characters, a time of four-digit minutes",
         WithPlaces(
             {{9, 61, "abcdefghijklmnopqrstuvwxy"}, {10, 60000, "abcdefghijklmnopqrstuvwxyz1234"}}),
         "{" + PlaceLine(" 9:   1:01  abcdefghijklmnopqrstuvwxy" + date) +
             PlaceLine("10: 1000:00  abcdefghijklmnopqrstuvwxy" + date) + "{\r\n\\par }" +
             kStatsZero},
        {"only place 5, numbered 5", WithPlaces({{5, 100, "F\xC3\xBCnf"}}),
         "{" + PlaceLine(" 5:   1:40  F\\u252?nf                     " + date) + "{\r\n\\par }" +
             kStatsZero},
        {"backslash and braces escaped", WithPlaces({{1, 1, "a}\\par{b"}}),
         "{" + PlaceLine(" 1:   0:01  a\\}\\\\par\\{b" + std::string(17, ' ') + date) +
             "{\r\n\\par }" + kStatsZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(besttimes::HighscoreText(c.table, ","), c.expected);
    }
}

TEST(HighscoreText, DateStartsAtPositionForty) {
    const std::string line = " 1:   2:05  " + besttimes::NameField("Hans") + "  22. Apr 2007 14:05";
    // find counts from 0, so position forty is index 39: 12 characters before the name, 25 for the
    // name and 2 spaces.
    EXPECT_EQ(line.find("22."), 39u);
    EXPECT_EQ(besttimes::NameField("Hans").size(), 25u);
    // Six characters in seven bytes, hence 25 - 6 = 19 spaces.
    EXPECT_EQ(besttimes::NameField("J\xC3\xBCrgen"), "J\xC3\xBCrgen" + std::string(19, ' '))
        << "the field counts characters, not bytes";
}

// Shares are rounded to two places: 2 of 7 is 28.571..., shown as 28,57, while 2 of 3 rounds up to
// 66,67.
TEST(HighscoreText, StatisticsLineWithShares) {
    TableState t = WithPlaces({});
    t.GamesTotal = 7;
    t.WinsTotal = 2;
    t.GamesSinceStart = 3;
    t.WinsSinceStart = 1;
    EXPECT_EQ(
        besttimes::HighscoreText(t, ","),
        "{{\r\n\\par }{Spiele 7 Gewonnen: 2 [28,57%]  Seit Spielstart 3 Gewonnen: 1 [33,33%]}}");
    struct Case {
        int wins, games;
        const char* separator;
        const char* expected;
    };
    // A games count of 0 or below must give 0 percent rather than a division.
    const Case cases[] = {
        {0, 0, ",", "0,00%"},  {5, 5, ",", "100,00%"}, {2, 7, ".", "28.57%"},
        {1, 3, ",", "33,33%"}, {0, -1, ",", "0,00%"},  {2, 3, ",", "66,67%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(besttimes::PercentText(c.wins, c.games, c.separator), c.expected)
            << c.wins << "/" << c.games;
    }
}

// Only the minutes get a leading zero; day and hour stay as short as they are.
TEST(HighscoreText, DateText) {
    EXPECT_EQ(besttimes::DateText(22, "Apr", 2007, 14, 5), "22. Apr 2007 14:05");
    EXPECT_EQ(besttimes::DateText(3, "Dez", 2026, 9, 7), "3. Dez 2026 9:07");
    EXPECT_EQ(besttimes::DateText(1, "Jan", 2027, 0, 0), "1. Jan 2027 0:00");
}

}  // namespace
