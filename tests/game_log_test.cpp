/*
 * Checks the in-memory log of a game and the text line made from one timing. Moves and timings go
 * into two separate lists, each with its own count that numbers its entries from 1. The line
 * printer is given plain values and no log, so it is tested apart, with values a real game would
 * hardly produce.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "records/game_log.h"

TEST(GameLog, StartsEmptyWithItsFolderNames) {
    const GameLog log;
    EXPECT_STREQ(log.saveGamesFolder, "SaveGames/");
    EXPECT_STREQ(log.aiTimingsFolder, "AITimings/");
    EXPECT_STREQ(log.aiTimingsFileName, "AITimings.txt");
    EXPECT_EQ(log.moveCount, 0);
    EXPECT_EQ(log.timingCount, 0);
    EXPECT_STREQ(log.timestampName.data(), "");
    EXPECT_TRUE(log.moves.empty());
    EXPECT_TRUE(log.timings.empty());
}

TEST(GameLog, MovesAndTimingsAreNumberedIndependently) {
    GameLog log;
    recordMove(log, 5, 2, 5, 4, 1, 1);
    recordAITiming(log, 1, 4, 2, 3, 937);
    recordMove(log, 5, 7, 5, 5, 1, 2);
    // A move of nothing but zeros is still recorded and takes the next number.
    recordMove(log, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(log.moveCount, 3);
    EXPECT_EQ(log.timingCount, 1);
    ASSERT_EQ(log.moves.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(log.moves[k].moveIndex, k + 1);
    }
    const MoveRecord& second = log.moves[1];
    EXPECT_EQ((Move{second.fromX, second.fromY, second.toX, second.toY}), (Move{5, 7, 5, 5}));
    EXPECT_EQ(second.pieceValue, 1);
    EXPECT_EQ(second.faction, 2);
    ASSERT_EQ(log.timings.size(), 1u);
    // Each argument of the timing call has a different value, except the brain kind, which equals
    // the record number, so mixed-up fields would show.
    const AITiming& timing = log.timings[0];
    EXPECT_EQ(timing.recordNumber, 1);
    EXPECT_EQ(timing.brainKind, 1);
    EXPECT_EQ(timing.depth, 4);
    EXPECT_EQ(timing.faction, 2);
    EXPECT_EQ(timing.seconds, 3);
    EXPECT_EQ(timing.nodes, 937);
}

TEST(PrintAITiming, WritesOneLineNamingBrainAndSide) {
    struct Case {
        int record, brain, depth, faction;
        // One row uses 8589934592, which is 2 to the power of 33 and would not fit in 32 bits.
        std::int64_t seconds;
        int nodes;
        // Strength and seed are printed for brain kind 2 alone, where a strength of 0 reads
        // "full". The MiniMax row with 1200 and 5 must not show them.
        int elo;
        std::uint64_t seed;
        const char* line;
    };
    // Kinds other than 1 and 2 print "No Brain", and factions other than 1 and 2 print "Unknown".
    // Negative depths and node counts are printed as they are.
    const Case cases[] = {
        {3, 1, 4, 2, 2, 937, 0, 0,
         " Rec# 3 - Brain: MiniMax Depth: 4 Faction: BLACK tranversed 937 nodes with timing: 2\n"},
        {1, 1, 3, 1, 0, 0, 1200, 5,
         " Rec# 1 - Brain: MiniMax Depth: 3 Faction: WHITE tranversed 0 nodes with timing: 0\n"},
        {2, 0, 4, 0, 1, 5, 0, 0,
         " Rec# 2 - Brain: No Brain Depth: 4 Faction: Unknown tranversed 5 nodes with timing: 1\n"},
        {4, 7, -1, 3, 8589934592, -7, 0, 0,
         " Rec# 4 - Brain: No Brain Depth: -1 Faction: Unknown tranversed -7 nodes with timing: "
         "8589934592\n"},
        // The strong brain's line ends with its strength and seed, which replay its choices.
        {5, 2, 12, 2, 1, 654321, 0, 18446744073709551615u,
         " Rec# 5 - Brain: AlphaBeta Depth: 12 Faction: BLACK tranversed 654321 nodes with timing: "
         "1 Elo: full Seed: 18446744073709551615\n"},
        {6, 2, 3, 1, 0, 880, 1400, 42,
         " Rec# 6 - Brain: AlphaBeta Depth: 3 Faction: WHITE tranversed 880 nodes with timing: 0 "
         "Elo: 1400 Seed: 42\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        printAITiming(out, c.record, c.brain, c.depth, c.faction, c.seconds, c.nodes, c.elo,
                      c.seed);
        EXPECT_EQ(out.str(), c.line);
    }
}
