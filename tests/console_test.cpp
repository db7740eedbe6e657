/*
 * Checks three small pieces of the console's output against tables of expected text: the glyph for
 * a piece value, the ANSI sequence for a colour attribute, and the line for the time played. The
 * cases are independent, and each failure message carries the value or appearance at fault.
 */
#include <gtest/gtest.h>

#include "console/game_loop.h"
#include "console/screen/board_view.h"
#include "console/screen/terminal.h"

TEST(PieceGlyph, ShowsEachKindAndMarksUnknownValues) {
    struct Case {
        int value;
        char glyph;
    };
    // 2 and 5 lie between known values and -1 below them, so a lookup that picks the nearest kind
    // would fail.
    for (const Case c : {Case{0, ' '},
                         {1, 'P'},
                         {3, 'N'},
                         {4, 'B'},
                         {6, 'C'},
                         {10, 'Q'},
                         {1000, 'K'},
                         {2, 'x'},
                         {5, 'x'},
                         {-1, 'x'}}) {
        EXPECT_EQ(pieceGlyph(c.value), c.glyph) << c.value;
    }
}

TEST(AnsiColours, MapTheAttributeBitsFaithfully) {
    struct Case {
        int code;
        const char* sequence;
        const char* appearance;
    };
    const Case cases[] = {
        {0, "\x1b[0;97;40m", "bright white on black"},
        {1, "\x1b[0;91;40m", "bright red on black"},
        {2, "\x1b[0;92;40m", "bright green on black"},
        {3, "\x1b[0;93;40m", "bright yellow on black"},
        {4, "\x1b[0;94;40m", "bright blue on black"},
        {5, "\x1b[0;95;40m", "bright magenta on black"},
        {6, "\x1b[0;96;40m", "bright cyan on black"},
        {7, "\x1b[0;30;100m", "black on dark grey"},
        {8, "\x1b[0;90;107m", "dark grey on bright white"},
        {9, "\x1b[0;91;107m", "bright red on bright white"},
        {12, "\x1b[0;94;107m", "bright blue on bright white"},
        {15, "\x1b[0;97;107m", "bright white on bright white"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiColourSequence(COLOUR_ATTRIBUTES[c.code]), c.sequence) << c.appearance;
    }
    // The low four bits are the text and the high four the background. Attributes number blue 1
    // and red 4, ANSI the other way round, so 0x41 becomes 34 and 41.
    EXPECT_EQ(ansiColourSequence(0x41), "\x1b[0;34;41m") << "dark blue on dark red";
}

TEST(TotalTimeLine, SingularBelowAMinutePluralFromOne) {
    struct Case {
        std::int64_t elapsed;
        const char* line;
    };
    // 59 and 60 sit on either side of the change of form. 3725 is 62 * 60 + 5, as hours are not
    // split off, and 6000000000 doesn't fit in 32 bits.
    for (const Case c : {Case{0, "Total Game Time: 0 second"},
                         {5, "Total Game Time: 5 second"},
                         {59, "Total Game Time: 59 second"},
                         {60, "Total Game Time: 1 minutes 0 seconds"},
                         {3725, "Total Game Time: 62 minutes 5 seconds"},
                         {6000000000, "Total Game Time: 100000000 minutes 0 seconds"}}) {
        EXPECT_EQ(totalTimeLine(c.elapsed), c.line) << c.elapsed;
    }
}
