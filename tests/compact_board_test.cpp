// The compact position's own invariants: its incremental state stays that of a fresh load
// through every make and unmake, the check finds each kind of drift, and the bit-parallel
// target sets are exactly the destinations the rules' walks visit.

#include <gtest/gtest.h>

#include "rules/compact/compact_movegen.h"
#include "rules/compact/counting.h"
#include "rules/compact/king_safety.h"
#include "rules/compact/perft.h"
#include "tests/varied_positions.h"

namespace {

using bitboards::Bitboard;

CompactBoard loaded(const Board& board) {
    CompactBoard position;
    EXPECT_TRUE(compact::loadCompact(board, position));
    return position;
}

}  // namespace

TEST(CompactBoard, EveryMakeAndUnmakeKeepsTheStateOfAFreshLoad) {
    for (const VariedPosition& p : variedPositions(120)) {
        const CompactBoard start = loaded(p.board);
        ASSERT_TRUE(compact::isConsistent(start)) << p.origin;
        EXPECT_EQ(placementText(compact::boardOf(start)), placementText(p.board)) << p.origin;
        for (const int side : {WHITE, BLACK}) {
            CompactBoard position = start;
            std::vector<compact::CompactMove> moves(compact::MAX_CANDIDATES);
            const int count =
                compact::orderedCandidates(position, side, compact::MAX_CANDIDATES, moves.data());
            for (int i = 0; i < count; ++i) {
                compact::Undo undo;
                compact::makeMove(position, side, moves[i], undo);
                ASSERT_TRUE(compact::isConsistent(position)) << p.origin << " after a make";
                // A reply on top, so that captures are undone beneath another move.
                std::vector<compact::CompactMove> replies(compact::MAX_CANDIDATES);
                const int opponent = opponentOf(side);
                if (compact::orderedCandidates(position, opponent, 1, replies.data()) == 1) {
                    compact::Undo replyUndo;
                    compact::makeMove(position, opponent, replies[0], replyUndo);
                    ASSERT_TRUE(compact::isConsistent(position)) << p.origin;
                    compact::unmakeMove(position, opponent, replies[0], replyUndo);
                }
                compact::unmakeMove(position, side, moves[i], undo);
                ASSERT_TRUE(compact::sameState(position, start)) << p.origin << " after an unmake";
            }
        }
    }
}

TEST(CompactBoard, TheConsistencyCheckFindsEachKindOfDrift) {
    const CompactBoard start = loaded(boardFromFen("r3k3/8/8/8/8/8/P7/4K2R w"));
    struct Case {
        const char* shows;
        void (*spoil)(CompactBoard&);
    };
    const Case cases[] = {
        {"a kind set without its square's kind",
         [](CompactBoard& b) { b.kind[compact::QUEEN_KIND] |= bitboards::bit(20); }},
        {"a square's kind that its set does not hold",
         [](CompactBoard& b) { b.kindAt[squareIndex(1, 2)] = compact::KNIGHT_KIND; }},
        {"a piece of both sides", [](CompactBoard& b) { b.side[BLACK] |= bitboards::bit(0 + 8); }},
        {"a piece of no side", [](CompactBoard& b) { b.side[WHITE] &= ~bitboards::bit(8); }},
        {"material that is not the pieces'", [](CompactBoard& b) { b.material[BLACK] += 1; }},
        {"a side without a piece's kind",
         [](CompactBoard& b) { b.side[WHITE] |= bitboards::bit(30); }},
    };
    ASSERT_TRUE(compact::isConsistent(start));
    for (const Case& c : cases) {
        CompactBoard spoilt = start;
        c.spoil(spoilt);
        EXPECT_FALSE(compact::isConsistent(spoilt)) << c.shows;
    }
}

TEST(CompactMoves, TargetSetsHoldExactlyWhatTheWalksVisit) {
    // The last ply and perft count target sets; the search walks the same moves in order.
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            for (Bitboard pieces = position.side[side]; pieces != 0; pieces &= pieces - 1) {
                const int from = bitboards::lowest(pieces);
                Bitboard walked = 0;
                int visits = 0;
                compact::visitPieceMoves(position, side, from, [&](compact::CompactMove move) {
                    walked |= bitboards::bit(move.to);
                    ++visits;
                });
                const Bitboard targets = compact::targetsOf(position, side, from);
                EXPECT_EQ(targets, walked) << p.origin << ", square " << from;
                EXPECT_EQ(bitboards::popCount(targets), visits) << p.origin << ", square " << from;
            }
        }
    }
}

TEST(CompactMoves, LegalTargetsAreTheCandidatesTheKingTestTakes) {
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            const compact::KingSafety safety = compact::kingSafety(position, side);
            for (Bitboard pieces = position.side[side]; pieces != 0; pieces &= pieces - 1) {
                const int from = bitboards::lowest(pieces);
                Bitboard taken = 0;
                compact::visitPieceMoves(position, side, from, [&](compact::CompactMove move) {
                    if (compact::isLegal(position, safety, side, move)) {
                        taken |= bitboards::bit(move.to);
                    }
                });
                EXPECT_EQ(compact::legalTargets(position, safety, side, from,
                                                compact::targetsOf(position, side, from)),
                          taken)
                    << p.origin << ", square " << from;
            }
        }
    }
}

TEST(CompactCounting, EveryBuildOfTheCountsCountsWhatTheCandidatesHold) {
    // The portable build and the one with the processor's bit-count instruction, where it
    // has one; each must give what the ordered candidates and the king test give.
    const std::vector<compact::CountingVariant> variants = compact::countingVariants();
    ASSERT_FALSE(variants.empty());
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            const compact::KingSafety safety = compact::kingSafety(position, side);
            for (const int limit : {1, 7, 25, compact::MAX_CANDIDATES}) {
                std::vector<compact::CompactMove> moves(compact::MAX_CANDIDATES);
                const int count = compact::orderedCandidates(position, side, limit, moves.data());
                compact::CandidateCount expected;
                for (int i = 0; i < count; ++i) {
                    if (compact::isLegal(position, safety, side, moves[i])) {
                        ++expected.legal;
                        const int taken = position.kindAt[moves[i].to];
                        expected.capture = std::max(expected.capture, compact::KIND_VALUE[taken]);
                    }
                }
                for (const compact::CountingVariant& variant : variants) {
                    const compact::CandidateCount counted =
                        variant.countFirstCandidates(position, side, limit);
                    EXPECT_EQ(counted.legal, expected.legal) << variant.name << ", " << p.origin;
                    EXPECT_EQ(counted.capture, expected.capture)
                        << variant.name << ", " << p.origin;
                }
            }
            for (const compact::CountingVariant& variant : variants) {
                EXPECT_EQ(variant.countLegalMoves(position, side), plainPerft(p.board, side, 1))
                    << variant.name << ", " << p.origin;
            }
        }
    }
}
