/*
 * Checks the basic operations on a MoveSet, whose order is part of its contract. Sets are built by
 * adding moves one at a time and compared as text, which shows both content and order. The main
 * case is joining two sets, where the source's moves go in front and the source is left empty.
 */
#include <gtest/gtest.h>

#include "rules/moves.h"
#include "tests/test_helpers.h"

namespace {

MoveSet setOf(std::initializer_list<Move> moves) {
    MoveSet set;
    for (const Move& move : moves) {
        addMove(set, move);
    }
    return set;
}

// Four different one-step moves from rank 1 to rank 2 on files A to D, so each can be told apart
// in the text.
const Move a{1, 1, 1, 2}, b{2, 1, 2, 2}, c{3, 1, 3, 2}, d{4, 1, 4, 2};

}  // namespace

TEST(MoveSet, AddMoveKeepsTheOrderOfAdding) {
    const MoveSet set = setOf({a, b, c});
    EXPECT_EQ(movesText(set), "a1a2 b1b2 c1c2");
}

TEST(MoveSet, ContainsMoveComparesAllFourCoordinatesInTheirRoles) {
    const MoveSet empty;
    EXPECT_FALSE(containsMove(empty, 1, 1, 1, 2));
    const MoveSet set = setOf({a, b});
    EXPECT_TRUE(containsMove(set, 2, 1, 2, 2));
    EXPECT_FALSE(containsMove(set, 2, 2, 2, 1)) << "the same squares the other way";
    EXPECT_FALSE(containsMove(set, 2, 1, 2, 3));
    const MoveSet twice = setOf({a, a});
    EXPECT_TRUE(containsMove(twice, 1, 1, 1, 2));
}

TEST(MoveSet, PrependMovesPutsTheSourceInFrontAndEmptiesIt) {
    struct Case {
        const char* shows;
        std::initializer_list<Move> target, source;
        const char* expected;
    };
    const Case cases[] = {
        {"c, d in front of a, b", {a, b}, {c, d}, "c1c2 d1d2 a1a2 b1b2"},
        {"onto an empty target", {}, {c, d}, "c1c2 d1d2"},
        {"from an empty source", {a, b}, {}, "a1a2 b1b2"},
    };
    for (const Case& testCase : cases) {
        // Both sets are built anew for each case, because prependMoves changes the target and
        // empties the source.
        MoveSet target = setOf(testCase.target);
        MoveSet source = setOf(testCase.source);
        prependMoves(target, source);
        EXPECT_EQ(movesText(target), testCase.expected) << testCase.shows;
        EXPECT_TRUE(source.moves.empty()) << testCase.shows;
        // Being empty is not enough: the source must also take new moves without disturbing its
        // use as an ordinary set.
        addMove(source, a);
        EXPECT_EQ(movesText(source), "a1a2") << "the source stays usable: " << testCase.shows;
    }
}

TEST(MoveSet, PrependMovesOntoItselfChangesNothing) {
    MoveSet set = setOf({a, b});
    // Here source and target are one object, so emptying the source after the join would lose
    // every move.
    prependMoves(set, set);
    EXPECT_EQ(movesText(set), "a1a2 b1b2");
}

TEST(MoveSet, ClearMovesEmptiesEvenAnEmptySet) {
    MoveSet empty;
    clearMoves(empty);
    EXPECT_TRUE(empty.moves.empty());
    MoveSet set = setOf({a, b});
    clearMoves(set);
    EXPECT_TRUE(set.moves.empty());
}
