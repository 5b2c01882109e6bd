/*
 * Exercises the game clock on a bare table state: a tick before StartClock returns false and
 * leaves the 59 seconds alone, StartClock zeroes them, and a later tick adds one second and
 * returns true.
 */
#include <gtest/gtest.h>

#include "rules/rules.h"

namespace {

TEST(Clock, CountsOnlyWhileRunning) {
    rules::TableState t;
    t.ElapsedSeconds = 59;
    EXPECT_FALSE(rules::TickClock(t));
    EXPECT_EQ(t.ElapsedSeconds, 59);

    rules::StartClock(t);
    EXPECT_EQ(t.ElapsedSeconds, 0);
    t.ElapsedSeconds = 59;
    EXPECT_EQ(rules::ClockCaption(t.ElapsedSeconds), "0:59");
    EXPECT_TRUE(rules::TickClock(t));
    EXPECT_EQ(rules::ClockCaption(t.ElapsedSeconds), "1:00");
}

TEST(Clock, CaptionIsMinutesColonTwoDigitSeconds) {
    struct Case {
        rules::Long seconds;
        const char* caption;
    };
    // Minutes never roll over into hours: 6009 is 100 * 60 + 9, hence "100:09".
    const Case cases[] = {{0, "0:00"},    {7, "0:07"},     {10, "0:10"},
                          {754, "12:34"}, {3600, "60:00"}, {6009, "100:09"}};
    for (const Case& c : cases) EXPECT_EQ(rules::ClockCaption(c.seconds), c.caption) << c.seconds;
}

}  // namespace
