// Names as the programs print them, the dates a saved game's name holds, and the size a saved
// game may grow to.

#include <gtest/gtest.h>

#include <ctime>

#include "common/printable_name.h"
#include "records/game_log.h"
#include "records/record_format.h"
#include "records/saved_game.h"
#include "records/saved_game_reader.h"
#include "rules/board.h"

// A well-formed UTF-8 character outside the control ranges passes unchanged; otherwise each byte
// is escaped on its own as \x and two capital hex digits, so the cut sequence E2 82 prints as
// \xE2\x82. Some literals are split in two because a hex escape takes every hex digit that follows
// it, and the NUL case gives its length of 3 because a C string would end at the NUL.
TEST(PrintableName, EscapesControlBytesAndInvalidUtf8AndKeepsTheRest) {
    const struct {
        const char* shows;
        std::string name;
        std::string printed;
    } cases[] = {
        {"a plain name", "SaveGames/ORVANT_moveset_x.xml", "SaveGames/ORVANT_moveset_x.xml"},
        {"a title and a clear", "X\x1b]2;pwned\a\x1b[2J.xml", "X\\x1B]2;pwned\\x07\\x1B[2J.xml"},
        {"a line end and a tab", "a\nb\tc", "a\\x0Ab\\x09c"},
        {"DEL", "a\x7f", "a\\x7F"},
        {"UTF-8 letters are kept", "partie-\xc3\xa9t\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x98\x80",
         "partie-\xc3\xa9t\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x98\x80"},
        {"a C1 control (CSI) in UTF-8",
         "a\xc2\x9b"
         "2J",
         "a\\xC2\\x9B2J"},
        {"a byte that starts nothing",
         "a\x9b"
         "2J",
         "a\\x9B2J"},
        {"a cut sequence", "a\xe2\x82", "a\\xE2\\x82"},
        {"an overlong form", "\xc0\xaf", "\\xC0\\xAF"},
        {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a NUL byte", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableName(c.name), c.printed) << c.shows;
    }
}

// The last four digits of a stamp are the seconds, so 0056 is second 56. Days depend on the month
// and the leap year: 2028 divides by 4 and has a 29th of February, 1900 divides by 100 but not by
// 400 and has none. Second 60 passes as a leap second, 61 does not.
TEST(TimestampOf, ANameWithADateOutOfRangeHoldsNoDate) {
    const struct {
        const char* shows;
        const char* stamp;
        bool holds;
    } cases[] = {
        {"a date the game writes", "2026-12-22__14-05_0056", true},
        {"the 29th of February of a leap year", "2028-02-29__00-00_0000", true},
        {"a leap second", "2026-12-31__23-59_0060", true},
        {"month 99", "2026-99-99__14-05_0056", false},
        {"month 0", "2026-00-10__14-05_0056", false},
        {"day 0", "2026-01-00__14-05_0056", false},
        {"the 31st of April", "2026-04-31__14-05_0056", false},
        {"the 29th of February of a common year", "2026-02-29__14-05_0056", false},
        {"the 29th of February of 1900", "1900-02-29__14-05_0056", false},
        {"hour 24", "2026-12-22__24-05_0056", false},
        {"minute 60", "2026-12-22__14-60_0056", false},
        {"second 61", "2026-12-22__14-05_0061", false},
    };
    for (const auto& c : cases) {
        std::tm when{};
        EXPECT_EQ(record_format::timestampOf(
                      std::string(record_format::FILE_PREFIX) + c.stamp + ".xml", when),
                  c.holds)
            << c.shows;
    }
}

TEST(SavedGameSize, CountsWhatTheSavedGameHoldsAndEndsBeforeTheReadersLimit) {
    GameLog log;
    // Each row is the from square, the to square, the piece and the side. The third row holds
    // numbers of up to eleven characters, so a count that assumed squares of one digit would fall
    // short.
    const std::int32_t moves[][6] = {{5, 2, 5, 4, PAWN, WHITE},
                                     {0, 0, 0, 0, EMPTY, NO_FACTION},
                                     {0, -2147483647, 9, 2147483647, KING, BLACK},
                                     {7, 8, 6, 6, KNIGHT, BLACK}};
    SavedGameSize growing(log);
    EXPECT_EQ(growing.bytes, savedGameText(log).size()) << "an empty game";
    for (const auto& m : moves) {
        // The move must be in the log first, since add() is given the log's last entry.
        recordMove(log, m[0], m[1], m[2], m[3], m[4], m[5]);
        growing.add(log.moves.back());
        EXPECT_EQ(growing.bytes, savedGameText(log).size()) << "after move " << log.moves.size();
        // A count begun on a filled log must equal one grown turn by turn.
        EXPECT_EQ(SavedGameSize(log).bytes, growing.bytes) << "counted at once";
        EXPECT_TRUE(growing.hasRoomForATurn());
    }
    // Room only for turns of which the longest still fits in what the reader takes.
    SavedGameSize nearly = growing;
    // Leaves free only as many bytes as an empty game takes, which is less than the longest turn
    // needs.
    nearly.bytes = MAX_SAVED_GAME_BYTES - savedGameText(GameLog{}).size();
    EXPECT_FALSE(nearly.hasRoomForATurn()) << "a turn more would outgrow the reader";
    nearly.bytes = MAX_SAVED_GAME_BYTES - 400;
    EXPECT_TRUE(nearly.hasRoomForATurn()) << "400 bytes hold any turn";
}
