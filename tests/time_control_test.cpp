// The time control as --clock, the saved game and PGN write it, and the share of its clock the
// computer gives a move.

#include <gtest/gtest.h>

#include <string>

#include "common/time_control.h"
#include "players/time_allocation.h"

// Takes each text through the reader, checks both written forms, then reads the written text
// again. The base is given in minutes and the increment in seconds, while TimeControl holds
// milliseconds: 007.50+02 is 7.5 * 60 = 450 seconds, so 450000 and 2000, and comes back as 7.5+2
// without the needless digits.
TEST(TimeControl, ReadsMinutesAndIncrementAndWritesThemBack) {
    struct Case {
        const char* shows;
        const char* text;
        std::int64_t baseMs;
        std::int64_t incrementMs;
        const char* written;  // as the option and the saved game write it
        // PGN has both numbers in seconds, so only the base differs from the option's form: 0.25+1
        // becomes 15+1.
        const char* pgn;
    };
    const Case cases[] = {
        {"whole minutes and seconds", "5+3", 300000, 3000, "5+3", "300+3"},
        {"half a minute, no increment", "0.5+0", 30000, 0, "0.5+0", "30+0"},
        {"a quarter of a minute", "0.25+1", 15000, 1000, "0.25+1", "15+1"},
        {"three seconds, the least with two decimals", "0.05+0", 3000, 0, "0.05+0", "3+0"},
        {"needless digits are dropped", "007.50+02", 450000, 2000, "7.5+2", "450+2"},
        {"the longest clock", "600+600", 36000000, 600000, "600+600", "36000+600"},
        {"a minute and a tenth", "1.1+0", 66000, 0, "1.1+0", "66+0"},
    };
    for (const Case& c : cases) {
        TimeControl control;
        EXPECT_EQ(readTimeControl(c.text, control), "") << c.shows;
        EXPECT_EQ(control.baseMs, c.baseMs) << c.shows;
        EXPECT_EQ(control.incrementMs, c.incrementMs) << c.shows;
        EXPECT_TRUE(control.on()) << c.shows;
        EXPECT_EQ(timeControlText(control), c.written) << c.shows;
        EXPECT_EQ(pgnTimeControl(control), c.pgn) << c.shows;
        TimeControl again;
        EXPECT_EQ(readTimeControl(timeControlText(control), again), "") << c.shows;
        // The struct is compared whole here, so a form that lost part of the base or the increment
        // would show even where the text looks right.
        EXPECT_TRUE(again == control) << c.shows << ": what is written reads back the same";
    }
}

TEST(TimeControl, RefusesWhatIsNoClockWithItsReason) {
    struct Case {
        const char* text;
        // Only the part of the error that quotes the text; the loop appends the common ending,
        // which leaves the empty text with a message that starts at the space.
        const char* message;
    };
    const std::string form = " is not a clock of the form MIN+INC, such as 5+3 or 0.5+0";
    const Case cases[] = {
        {"5", "5"},       {"5+", "5+"},       {"+3", "+3"},     {"5+3+1", "5+3+1"},
        {"5.+3", "5.+3"}, {".5+3", ".5+3"},   {"-5+3", "-5+3"}, {"5+-3", "5+-3"},
        {"5 +3", "5 +3"}, {"5+3.5", "5+3.5"}, {"abc", "abc"},   {"", ""},
    };
    for (const Case& c : cases) {
        TimeControl control;
        EXPECT_EQ(readTimeControl(c.text, control), c.message + form) << c.text;
        EXPECT_FALSE(control.on()) << c.text << ": nothing taken from a refused text";
    }
    // The limits hold for each half on its own: 600.05 minutes make 36003 whole seconds and are
    // still refused.
    const std::string tooLong =
        "a clock starts with at most 600 minutes and adds at most 600 seconds a move";
    // 0.01 minutes are 0.6 seconds. 1.0000001 minutes are 60.000006 seconds, which rounding to
    // milliseconds would hide, so the check has to come before any rounding.
    const std::string notWhole =
        "the minutes must make whole seconds (0.5 is 30 seconds, 0.25 is 15)";
    // An increment cannot stand in for the base, which is why 0+3 is refused as 0.00+0 is.
    const std::string none = "the clock must start with more than 0 minutes";
    const struct {
        const char* text;
        const std::string& reason;
    } ranges[] = {
        {"0+3", none},          {"0.00+0", none},          {"0.01+0", notWhole},
        {"1.0001+0", notWhole}, {"1.0000001+0", notWhole}, {"600.05+0", tooLong},
        {"601+0", tooLong},     {"5+601", tooLong},        {"99999+0", tooLong},
        {"5+99999", tooLong},
    };
    for (const auto& c : ranges) {
        TimeControl control;
        EXPECT_EQ(readTimeControl(c.text, control), std::string(c.text) + ": " + c.reason)
            << c.text;
        EXPECT_FALSE(control.on()) << c.text;
    }
}

// The rows trace the rule. A thirtieth of the clock and 0.8 of the increment give 300000 / 30 +
// 0.8 * 3000 = 12400 ms. A known number of moves to go takes the place of the thirty when it is
// smaller. The cap is a quarter of the clock less the overhead, so 1050 ms allow (1050 - 50) / 4 =
// 250 ms however large the increment is.
TEST(TimeAllocation, AMoveGetsItsShareOfTheClockAndNeverTooMuchOfIt) {
    struct Case {
        const char* shows;
        ClockView clock;
        double seconds;
    };
    const Case cases[] = {
        {"five minutes and three seconds: a thirtieth and most of the increment",
         {300000, 3000, 0},
         10 + 2.4},
        {"half a minute without increment", {30000, 0, 0}, 1},
        {"the moves to go share what is left", {60000, 0, 10}, 6},
        {"more moves to go than are assumed count as those", {60000, 0, 100}, 2},
        {"a large increment on a low clock: a quarter of what is left, less the overhead",
         {1050, 10000, 0},
         0.25},
        {"one move to go keeps three quarters back", {40050, 0, 1}, 10},
        {"nothing left still thinks its least", {0, 0, 0}, LEAST_MOVE_SECONDS},
        {"less than the overhead left", {THINK_OVERHEAD_MS, 5000, 0}, LEAST_MOVE_SECONDS},
        {"a clock read past its fall", {-500, 0, 0}, LEAST_MOVE_SECONDS},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(moveSeconds(c.clock), c.seconds, 1e-9) << c.shows;
    }
    // However it is told, a move never takes more than its share of what is left.
    for (const std::int64_t remaining : {100, 1000, 3000, 60000, 3600000}) {
        for (const std::int64_t increment : {0, 1000, 60000, 600000}) {
            for (const std::int32_t togo : {0, 1, 2, 40}) {
                const double seconds = moveSeconds(ClockView{remaining, increment, togo});
                // The bound is in milliseconds. The least time is added because a nearly empty
                // clock still gets it, even where the quarter comes to less.
                EXPECT_LE(seconds * 1000,
                          std::max(static_cast<double>(remaining - THINK_OVERHEAD_MS), 0.0) *
                                  MOST_OF_WHAT_IS_LEFT +
                              LEAST_MOVE_SECONDS * 1000)
                    << remaining << "+" << increment << " with " << togo << " to go";
                EXPECT_GE(seconds, LEAST_MOVE_SECONDS);
            }
        }
    }
}
