// The cache of subtrees: a stored result comes back only for the very position, side to move
// and depth it was stored for, and only to a brain of the side and breadth it was found by;
// what an entry cannot hold exactly is not kept at all.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "players/search_stop.h"
#include "players/subtree_cache.h"
#include "players/table_memory.h"
#include "tests/test_helpers.h"

namespace {

constexpr std::int64_t SMALL_CACHE = std::int64_t{1} << 20;

// Only the placement survives: the side letter in the record is dropped with the rest of the FEN
// position, so callers give the side to move to subtreeKeyOf.
CompactBoard compactOf(const char* fen) {
    CompactBoard position;
    EXPECT_TRUE(compact::loadCompact(boardFromFen(fen), position)) << fen;
    return position;
}

constexpr const char* MIDDLEGAME = "r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R3K2R w";

}  // namespace

TEST(SubtreeCache, AResultComesBackOnlyForItsOwnSubtree) {
    struct Case {
        const char* shows;
        const char* fen;
        int sideToMove;
        int depth;
        bool found;
    };
    // The first row repeats the stored key; the others change the depth, the side to move or the
    // board. A black pawn on e4 in place of the white one leaves the same squares occupied, so a
    // key built from occupancy and kinds alone would wrongly match.
    const Case cases[] = {
        {"the same subtree", MIDDLEGAME, WHITE, 4, true},
        {"another depth", MIDDLEGAME, WHITE, 3, false},
        {"the other side to move", MIDDLEGAME, BLACK, 4, false},
        {"a piece of the other side on a square",
         "r3k2r/ppp2ppp/2nqbn2/3pp3/3Pp3/2NQBN2/PPP2PPP/R3K2R w", WHITE, 4, false},
        {"another kind on a square", "r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R3K1R1 w",
         WHITE, 4, false},
        {"a piece on another square", "r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R4K1R w",
         WHITE, 4, false},
        {"one piece fewer", "r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PP3PPP/R3K2R w", WHITE, 4,
         false},
    };
    std::unique_ptr<SubtreeCache> cache = SubtreeCache::create(SMALL_CACHE);
    ASSERT_NE(cache, nullptr);
    // Comes before store, as it names the side and breadth that the stored results belong to.
    cache->serve(WHITE, 25);
    const CompactBoard stored = compactOf(MIDDLEGAME);
    // The values are chosen to show loss: the score is negative, so its sign must survive, and the
    // node count is above 4294967295, so it would not fit in 32 bits.
    cache->store(subtreeKeyOf(stored, WHITE, 4), -417, 123456789012);
    for (const Case& c : cases) {
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        const bool found =
            cache->find(subtreeKeyOf(compactOf(c.fen), c.sideToMove, c.depth), score, nodes);
        EXPECT_EQ(found, c.found) << c.shows;
        // The outputs are compared only after a hit; an unexpected miss has already been reported
        // above.
        if (c.found && found) {
            EXPECT_EQ(score, -417) << c.shows;
            EXPECT_EQ(nodes, 123456789012) << c.shows;
        }
    }
}

// A subtree marked as in hand is seen so by every look until it is put down, and a second
// mark of it is refused, so that only one thread at a time has it in hand.
TEST(SubtreeCache, ASubtreeInHandIsSeenUntilItIsPutDown) {
    std::unique_ptr<SubtreeCache> cache = SubtreeCache::create(SMALL_CACHE);
    ASSERT_NE(cache, nullptr);
    cache->serve(WHITE, 25);
    const SubtreeKey key = subtreeKeyOf(compactOf(MIDDLEGAME), WHITE, 4);
    const SubtreeKey other = subtreeKeyOf(compactOf(MIDDLEGAME), BLACK, 4);
    EXPECT_FALSE(cache->inHand(key)) << "nothing in hand at first";
    const std::uint64_t mark = cache->takeInHand(key);
    EXPECT_NE(mark, 0u) << "a free subtree is taken";
    EXPECT_TRUE(cache->inHand(key)) << "the subtree taken is in hand";
    EXPECT_FALSE(cache->inHand(other)) << "the other side to move is not";
    EXPECT_EQ(cache->takeInHand(key), 0u) << "a subtree in hand is not taken twice";
    cache->putDown(key, mark);
    EXPECT_FALSE(cache->inHand(key)) << "put down, it is free again";
    const std::uint64_t again = cache->takeInHand(key);
    EXPECT_NE(again, 0u) << "and may be taken again";
    cache->putDown(key, again);
    SubtreeKey missing;
    EXPECT_EQ(cache->takeInHand(missing), 0u) << "a position without a key is never in hand";
    EXPECT_FALSE(cache->inHand(missing));
}

TEST(SubtreeCache, ABrainOfAnotherSideOrBreadthFindsNothingOfTheFirst) {
    struct Case {
        const char* shows;
        int side;
        int breadth;
    };
    const Case cases[] = {{"another side", BLACK, 25}, {"another breadth", WHITE, 30}};
    // Both rows look up this same key, so a miss can only come from the change of side or breadth
    // passed to serve.
    const SubtreeKey key = subtreeKeyOf(compactOf(MIDDLEGAME), WHITE, 4);
    for (const Case& c : cases) {
        std::unique_ptr<SubtreeCache> cache = SubtreeCache::create(SMALL_CACHE);
        ASSERT_NE(cache, nullptr);
        cache->serve(WHITE, 25);
        cache->store(key, 3, 1000);
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        // Serving the same side and breadth again must keep the entries.
        cache->serve(WHITE, 25);
        EXPECT_TRUE(cache->find(key, score, nodes)) << c.shows << ": the first brain again";
        cache->serve(c.side, c.breadth);
        EXPECT_FALSE(cache->find(key, score, nodes)) << c.shows;
        // Going back to the first pair does not bring its result back: the change in between
        // discarded the entry and did not merely hide it. Switching to and fro between two brains
        // therefore starts from nothing each time.
        cache->serve(WHITE, 25);
        EXPECT_FALSE(cache->find(key, score, nodes)) << c.shows << ", then the first again";
    }
}

TEST(SubtreeCache, WhatAnEntryCannotHoldExactlyIsNotKept) {
    struct Case {
        const char* shows;
        const char* fen;
        std::int32_t score;
        std::int64_t nodes;
        bool kept;
    };
    // The rows stand on both sides of each limit: 32 pieces, 1 to 2^41 - 1 = 2199023255551 nodes,
    // and scores from -131072 to 131071, the range of 18 bits with a sign. The 33rd piece is the
    // extra queen on d4; that board still loads and gets a key, and only storing it is refused.
    const Case cases[] = {
        {"32 pieces", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 0, 1, true},
        {"33 pieces", "rnbqkbnr/pppppppp/8/8/3Q4/8/PPPPPPPP/RNBQKBNR w", 0, 1, false},
        {"the most nodes an entry holds", MIDDLEGAME, 0, (std::int64_t{1} << 41) - 1, true},
        {"more nodes", MIDDLEGAME, 0, std::int64_t{1} << 41, false},
        {"no nodes", MIDDLEGAME, 0, 0, false},
        {"the lowest score", MIDDLEGAME, -(1 << 17), 5, true},
        {"a lower one", MIDDLEGAME, -(1 << 17) - 1, 5, false},
        {"the highest score", MIDDLEGAME, (1 << 17) - 1, 5, true},
        {"a higher one", MIDDLEGAME, 1 << 17, 5, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SubtreeCache> cache = SubtreeCache::create(SMALL_CACHE);
        ASSERT_NE(cache, nullptr);
        cache->serve(BLACK, 25);
        const SubtreeKey key = subtreeKeyOf(compactOf(c.fen), BLACK, 6);
        // The call itself tells nothing here about a refusal; only the lookup below shows whether
        // the result was kept. A value out of range must be left out whole, since a clipped score
        // or count would come back as if it were exact.
        cache->store(key, c.score, c.nodes);
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        EXPECT_EQ(cache->find(key, score, nodes), c.kept) << c.shows;
        if (c.kept) {
            EXPECT_EQ(score, c.score) << c.shows;
            EXPECT_EQ(nodes, c.nodes) << c.shows;
        }
    }
}

// Touching every page of a large table takes seconds, so a stop requested meanwhile ends the
// fill: the table is not had, and the search goes on without it until it sees the stop too.
TEST(SubtreeCache, TheTableIsNotFilledOnceAStopIsRequested) {
    struct Case {
        const char* shows;
        bool giveUp;
        bool signalled;
        bool had;
    };
    const Case cases[] = {
        {"no stop: the table is had", false, false, true},
        {"asked to give up: given up", true, false, false},
        {"a stop signal's request: given up", false, true, false},
    };
    for (const Case& c : cases) {
        const bool giveUp = c.giveUp;
        if (c.signalled) {
            search_stop::requestStop();
        }
        void* const table = c.signalled
                                ? table_memory::allocate(SMALL_CACHE)
                                : table_memory::allocate(SMALL_CACHE, [giveUp] { return giveUp; });
        const std::unique_ptr<SubtreeCache> cache =
            c.signalled ? SubtreeCache::create(SMALL_CACHE) : nullptr;
        search_stop::clearStop();
        EXPECT_EQ(table != nullptr, c.had) << c.shows;
        if (c.signalled) {
            EXPECT_EQ(cache, nullptr) << c.shows << ": nor is the cache made";
        }
        table_memory::release(table, SMALL_CACHE);
    }
}

// A think gives up a fill its end would wait for; the cache is then made by the next search.
TEST(SubtreeCache, AFillGivenUpIsMadeByTheNextSearch) {
    KeptCache kept;
    SearchResources resources;
    resources.cacheBytes = SMALL_CACHE;
    resources.cacheFromDepth = 2;
    EXPECT_EQ(kept.forSearch(WHITE, 25, resources, 4, [] { return true; }), nullptr) << "given up";
    EXPECT_NE(kept.forSearch(WHITE, 25, resources, 4, [] { return false; }), nullptr)
        << "made by the next";
}
