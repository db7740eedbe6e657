/*
 * Checks formatText through both call forms, one taking an array and its arguments directly, the
 * other a pointer, a size and a braced list. Together the tests fix the text written, the returned
 * length, and what happens when arguments are absent or of the wrong type.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "common/format_text.h"

TEST(FormatText, ConversionsUsedByTheProgram) {
    std::array<char, 256> buffer{};
    formatText(buffer, "Depth %d computer done in %d seconds", 4, std::int64_t{3});
    EXPECT_STREQ(buffer.data(), "Depth 4 computer done in 3 seconds");
    formatText(buffer, "%04d-%02d-%02d__%02d-%02d_%04d.xml", 2026, 1, 5, 9, 7, 5);
    EXPECT_STREQ(buffer.data(), "2026-01-05__09-07_0005.xml");
    formatText(buffer, "%s%s", "SaveGames/", std::string("x.xml"));
    EXPECT_STREQ(buffer.data(), "SaveGames/x.xml");
    // The sign counts towards the width of 2, so -3 gets no zero.
    formatText(buffer, "%d%% %02d", -7, -3);
    EXPECT_STREQ(buffer.data(), "-7% -3");
}

TEST(FormatText, SixtyFourBitValuesAreWrittenInFull) {
    std::array<char, 64> buffer{};
    formatText(buffer, "%d", std::numeric_limits<std::int64_t>::min());
    EXPECT_STREQ(buffer.data(), "-9223372036854775808");
    formatText(buffer, "%d minutes", std::int64_t{5000000000});
    EXPECT_STREQ(buffer.data(), "5000000000 minutes");
}

TEST(FormatText, NeverWritesPastTheBuffer) {
    std::array<char, 12> buffer;
    buffer.fill('#');
    const std::size_t length = formatText(buffer.data(), 8, "%s and more", {"abcdef"});
    // Size 8 includes the terminator, so 7 characters of "abcdef and more" fit, the last being the
    // space.
    EXPECT_EQ(length, 7u);
    EXPECT_STREQ(buffer.data(), "abcdef ");
    for (std::size_t i = 8; i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], '#') << i;
    }
    EXPECT_EQ(formatText(buffer.data(), 0, "abc", {}), 0u);
    EXPECT_EQ(buffer[0], 'a') << "a zero size writes nothing";
}

TEST(FormatText, MissingOrMismatchedArgumentsWriteNothing) {
    std::array<char, 64> buffer{};
    formatText(buffer, "[%d][%s]", "text", 5);
    EXPECT_STREQ(buffer.data(), "[][]");
    formatText(buffer, "[%d][%s]");
    EXPECT_STREQ(buffer.data(), "[][]");
    // A % with no conversion after it is dropped.
    formatText(buffer, "100%");
    EXPECT_STREQ(buffer.data(), "100");
}
