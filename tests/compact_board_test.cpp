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

// A failed load is recorded with EXPECT_TRUE, not ASSERT_TRUE: googletest's fatal assertions
// return without a value, so they do not compile in a function that returns one. After a failure
// the caller still gets `position` and runs on, so the first message to read is the one from here.
CompactBoard loaded(const Board& board) {
    CompactBoard position;
    EXPECT_TRUE(compact::loadCompact(board, position));
    return position;
}

// Every candidate of `side` as the rules' walks give them, the piece on the highest square
// first: the reference for the candidates the search takes.
std::vector<compact::CompactMove> walkedCandidates(const CompactBoard& position, int side) {
    std::vector<compact::CompactMove> walked;
    // Each turn flips off the bit it has just handled, so the set shrinks to 0 and `highest` is
    // not asked about an empty set. With pieces on squares 3 and 12 the walk of 12 comes first,
    // then that of 3. A side without pieces gives an empty list.
    for (Bitboard pieces = position.side[side]; pieces != 0;
         pieces ^= bitboards::bit(bitboards::highest(pieces))) {
        // Moves are appended as the walk gives them, so the list is ordered by piece first and by
        // walk within a piece. The tests that cut candidates at a limit depend on both orders.
        compact::visitPieceMoves(position, side, bitboards::highest(pieces),
                                 [&](compact::CompactMove move) { walked.push_back(move); });
    }
    return walked;
}

}  // namespace

TEST(CompactBoard, EveryMakeAndUnmakeKeepsTheStateOfAFreshLoad) {
    for (const VariedPosition& p : variedPositions(120)) {
        // Kept const as the reference: each unmake below is compared with this state, not with a
        // new load.
        const CompactBoard start = loaded(p.board);
        ASSERT_TRUE(compact::isConsistent(start)) << p.origin;
        // Being consistent only means that the parts of the state agree with one another. Turning
        // it back into a board and comparing the placements shows that they also agree with the
        // position that was loaded.
        EXPECT_EQ(placementText(compact::boardOf(start)), placementText(p.board)) << p.origin;
        // Both sides move in turn, whichever of them the position has to move, so one position
        // exercises the updates for either colour.
        for (const int side : {WHITE, BLACK}) {
            CompactBoard position = start;
            std::vector<compact::CompactMove> moves(compact::MAX_CANDIDATES);
            // `orderedCandidates` writes through a bare pointer, so the vector is given its full
            // length beforehand. The candidates are made as they come, without the king test, so
            // the state has to hold after moves that leave the mover's own king attacked as well.
            const int count =
                compact::orderedCandidates(position, side, compact::MAX_CANDIDATES, moves.data());
            for (int i = 0; i < count; ++i) {
                compact::Undo undo;
                compact::makeMove(position, side, moves[i], undo);
                // ASSERT and not EXPECT: one position is carried through all the moves, and after
                // a first drift the later failures would only repeat it.
                ASSERT_TRUE(compact::isConsistent(position)) << p.origin << " after a make";
                // A reply on top, so that captures are undone beneath another move.
                std::vector<compact::CompactMove> replies(compact::MAX_CANDIDATES);
                const int opponent = opponentOf(side);
                // With a limit of 1 the answer is 1 or 0. At 0 the opponent has no candidate,
                // `replies[0]` holds no move, and the reply is left out.
                if (compact::orderedCandidates(position, opponent, 1, replies.data()) == 1) {
                    compact::Undo replyUndo;
                    compact::makeMove(position, opponent, replies[0], replyUndo);
                    ASSERT_TRUE(compact::isConsistent(position)) << p.origin;
                    // Unmakes run in the reverse order of the makes, each with the Undo its own
                    // make filled: the reply comes off first, then the move beneath it.
                    compact::unmakeMove(position, opponent, replies[0], replyUndo);
                }
                compact::unmakeMove(position, side, moves[i], undo);
                // This compares the whole state with the start, which is stronger than another
                // consistency check: a piece put back on the wrong square could leave a state that
                // is consistent and still not the one before the move.
                ASSERT_TRUE(compact::sameState(position, start)) << p.origin << " after an unmake";
            }
        }
    }
}

TEST(CompactBoard, TheConsistencyCheckFindsEachKindOfDrift) {
    // The cases below lean on this placement. Square 8 holds the white pawn of a2, squares 20 and
    // 30 are empty, and there is neither a queen nor a knight on the board, so setting either kind
    // contradicts the rest of the state.
    const CompactBoard start = loaded(boardFromFen("r3k3/8/8/8/8/8/P7/4K2R w"));
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing; one that
        // captured would not convert to it.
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
    // The unspoilt position has to pass first. If the check refused it too, the refusals below
    // would say nothing about the spoiling.
    ASSERT_TRUE(compact::isConsistent(start));
    for (const Case& c : cases) {
        // Each case spoils a copy of its own, so a refusal is due to that one change and not to
        // one left over from an earlier case.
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
            // `pieces & (pieces - 1)` clears the lowest set bit: 0b1100 becomes 0b1000, then 0.
            // That matches `lowest` below, so each piece is taken once.
            for (Bitboard pieces = position.side[side]; pieces != 0; pieces &= pieces - 1) {
                const int from = bitboards::lowest(pieces);
                Bitboard walked = 0;
                // Visits are counted apart from the set because setting a bit twice leaves no
                // trace. A walk that gave squares 16, 24 and 24 would make a set of two squares
                // but three visits, and only the second comparison below would fail.
                int visits = 0;
                compact::visitPieceMoves(position, side, from, [&](compact::CompactMove move) {
                    walked |= bitboards::bit(move.to);
                    ++visits;
                });
                const Bitboard targets = compact::targetsOf(position, side, from);
                EXPECT_EQ(targets, walked) << p.origin << ", square " << from;
                // Equal sets with equal counts mean that the walk gives each target once, which is
                // what allows a popcount of the set to stand for the number of moves.
                EXPECT_EQ(bitboards::popCount(targets), visits) << p.origin << ", square " << from;
            }
        }
    }
}

TEST(CompactMoves, EveryKindsTargetsFoundAtOnceAreEachPiecesOwn) {
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            // Indexed by the square a piece stands on. Only the squares that hold a piece of
            // `side` are compared; what `fillTargets` leaves in the other entries is not tested.
            Bitboard targets[64] = {};
            compact::fillTargets(position, side, targets);
            for (Bitboard pieces = position.side[side]; pieces != 0; pieces &= pieces - 1) {
                const int from = bitboards::lowest(pieces);
                EXPECT_EQ(targets[from], compact::targetsOf(position, side, from))
                    << p.origin << ", square " << from;
            }
        }
    }
}

TEST(CompactMoves, TheFirstTargetsInWalkOrderAreTheFirstTheWalkVisits) {
    // Every cut of every piece's walk, as the last ply cuts the piece its allowance ends in.
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            for (Bitboard pieces = position.side[side]; pieces != 0; pieces &= pieces - 1) {
                const int from = bitboards::lowest(pieces);
                // Entry n is the set of the first n squares visited, so the list begins with the
                // empty set for n = 0. Visits to a, b and c give {0, a, a|b, a|b|c}: one entry
                // more than there are moves.
                std::vector<Bitboard> walkedFirst{0};
                compact::visitPieceMoves(position, side, from, [&](compact::CompactMove move) {
                    walkedFirst.push_back(walkedFirst.back() | bitboards::bit(move.to));
                });
                // The order is looked up by side, kind and square, so it depends on `kindAt`
                // naming the piece that really stands on `from`. It is the same for any occupancy;
                // the blockers come in only through `targets`.
                const compact::WalkOrder& order =
                    compact::walkOrders.of[side][position.kindAt[from]][from];
                const Bitboard targets = compact::targetsOf(position, side, from);
                // Runs from no target at all to the piece's whole set. Both ends matter: a count
                // of 0 must give the empty set, and the full count must give `targets` back
                // unchanged.
                for (std::size_t count = 0; count < walkedFirst.size(); ++count) {
                    EXPECT_EQ(
                        compact::firstInWalkOrder(order, from, targets, static_cast<int>(count)),
                        walkedFirst[count])
                        << p.origin << ", square " << from << ", first " << count;
                }
            }
        }
    }
}

TEST(CompactMoves, OrderedCandidatesAreTheWalksOfThePiecesFromTheHighestSquareDown) {
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            const std::vector<compact::CompactMove> walked = walkedCandidates(position, side);
            const int all = static_cast<int>(walked.size());
            // The limits cover nothing, one, a cut in the middle, the exact number and more than
            // there are. For a side with few candidates some of them coincide, and with none at
            // all a limit of 1 must still give a count of 0.
            for (const int limit : {0, 1, all / 2, all, compact::MAX_CANDIDATES}) {
                std::vector<compact::CompactMove> moves(compact::MAX_CANDIDATES);
                const int count = compact::orderedCandidates(position, side, limit, moves.data());
                // ASSERT because the loop below indexes `walked` up to `count`: a count larger
                // than the walk would read past its end.
                ASSERT_EQ(count, std::min(limit, all)) << p.origin << ", limit " << limit;
                for (int i = 0; i < count; ++i) {
                    EXPECT_TRUE(moves[i].from == walked[i].from && moves[i].to == walked[i].to)
                        << p.origin << ", limit " << limit << ", candidate " << i;
                }
            }
        }
    }
}

TEST(CompactMoves, LegalTargetsAreTheCandidatesTheKingTestTakes) {
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            // Found once and used for all the pieces of the side. It describes this very position,
            // and nothing is made on the board between here and its uses.
            const compact::KingSafety safety = compact::kingSafety(position, side);
            for (Bitboard pieces = position.side[side]; pieces != 0; pieces &= pieces - 1) {
                const int from = bitboards::lowest(pieces);
                Bitboard taken = 0;
                compact::visitPieceMoves(position, side, from, [&](compact::CompactMove move) {
                    // The walk asks about one move at a time, while `legalTargets` below filters a
                    // whole set in one call. The two must agree for the king's own steps as for
                    // the other pieces, and a piece without a legal move must give 0 both ways.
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
    // The portable build and those with the processor's bit-count and bit-manipulation
    // instructions, where it has them; each must give what the ordered candidates and the king
    // test give.
    const std::vector<compact::CountingVariant> variants = compact::countingVariants();
    // Without this an empty list would let the test pass with nothing compared, since the
    // assertions on the counts sit inside loops over the variants.
    ASSERT_FALSE(variants.empty());
    for (const VariedPosition& p : variedPositions(200)) {
        const CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            const compact::KingSafety safety = compact::kingSafety(position, side);
            // Every limit up to all the candidates, so that the allowance runs out in every
            // piece at every one of its moves.
            const std::vector<compact::CompactMove> walked = walkedCandidates(position, side);
            const int all = static_cast<int>(walked.size());
            // The large limit comes first, then each one from 0 to one past the end. A side with
            // 20 candidates is counted 23 times by each variant: once with MAX_CANDIDATES and with
            // 0 to 21.
            std::vector<int> limits{compact::MAX_CANDIDATES};
            for (int limit = 0; limit <= all + 1; ++limit) {
                limits.push_back(limit);
            }
            for (const int limit : limits) {
                compact::CandidateCount expected;
                // The limit is spent by candidates, not by legal moves. With a limit of 3 and the
                // second candidate illegal, `legal` comes to 2 and the fourth candidate is not
                // looked at.
                for (int i = 0; i < std::min(limit, all); ++i) {
                    if (compact::isLegal(position, safety, side, walked[i])) {
                        ++expected.legal;
                        // The kind is read from the unmoved position, so it is whatever stands on
                        // the target before the move. Only legal moves get here: an illegal taking
                        // must not raise the best capture.
                        const int taken = position.kindAt[walked[i].to];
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
                // This count has no limit, and its reference comes from the plain board `p.board`
                // instead of the compact position, so it does not rest on the walks used above.
                EXPECT_EQ(variant.countLegalMoves(position, side), plainPerft(p.board, side, 1))
                    << variant.name << ", " << p.origin;
            }
        }
    }
}

TEST(CompactCounting, RepliesCountedFromPatchedTargetsAreThoseCountedAfresh) {
    // Every candidate of either side, taking or not, answered by the other side with limits
    // that run out in every piece: the patched targets, and the count kept from before the
    // move where the move changes nothing it took, must count what a fresh count counts, in
    // every build, and the targets be given back as they were.
    const std::vector<compact::CountingVariant> variants = compact::countingVariants();
    // The counters below show how often the positions reach each special case. They change nothing
    // in the comparisons; the checks at the end keep the test from passing on positions that do
    // not exercise the patching.
    int captures = 0;
    int patchedSliders = 0;
    int safetyChanged = 0;  // checks given, pins made or lifted: the king safety found again
    // Moves near the king that leave its checks and pins as they were, whose count before the
    // move may stand, and moves that touch the lines or knight squares of a square the king
    // may step to, whose attack test is made again.
    int safetyKeptNearKing = 0;
    int kingStepsTestedAgain = 0;
    for (const VariedPosition& p : variedPositions(120)) {
        CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            const int replier = opponentOf(side);
            // Taken once, before anything is made. The list stays right for the whole loop because
            // each move is unmade before the next one.
            const std::vector<compact::CompactMove> moves = walkedCandidates(position, side);
            for (const compact::CompactMove move : moves) {
                compact::Undo undo;
                compact::makeMove(position, side, move, undo);
                captures += undo.captured != 0;
                const compact::KingSafety after = compact::kingSafety(position, replier);
                compact::unmakeMove(position, side, move, undo);
                const compact::KingSafety before = compact::kingSafety(position, replier);
                // Counted by comparing the replier's king safety with the move made and with it
                // unmade. Either a new check mask or a new set of pinned pieces counts, and both
                // together still add only 1.
                safetyChanged +=
                    after.checkMask != before.checkMask || after.pinned != before.pinned;
            }
            // The number of replies before the move, used only to place the limits. A move may
            // open or block lines, so the replier can have more or fewer candidates afterwards.
            const int all = static_cast<int>(walkedCandidates(position, replier).size());
            for (const compact::CountingVariant& variant : variants) {
                for (const int limit :
                     {0, 1, all / 3, all / 2, all - 1, all, all + 1, compact::MAX_CANDIDATES}) {
                    compact::ReplyTargets base;
                    // Prepared once for each limit, before any move is made, and then shared by
                    // all the moves. `countRepliesAfter` must be given the limit it was prepared
                    // with, and must leave the targets as it found them for the next move.
                    variant.prepareReplies(position, replier, limit, base);
                    for (const compact::CompactMove move : moves) {
                        const compact::ReplyTargets kept = base;
                        compact::Undo undo;
                        compact::makeMove(position, side, move, undo);
                        // Sliders are looked at for one limit only, so that the same move is not
                        // counted again for each of the others. The mask is taken after the move,
                        // which drops a slider that the move has just captured.
                        const bitboards::Bitboard sliders =
                            limit == 0 ? base.sliders & position.side[replier] : 0;
                        for (bitboards::Bitboard set = sliders; set != 0; set &= set - 1) {
                            // A slider counts when one of the two changed squares lies in its
                            // reach: its line may have been opened or cut there, so the targets
                            // prepared before the move may no longer hold.
                            patchedSliders +=
                                (base.reach[bitboards::lowest(set)] &
                                 (bitboards::bit(move.from) | bitboards::bit(move.to))) != 0;
                        }
                        const bitboards::Bitboard changed =
                            bitboards::bit(move.from) | bitboards::bit(move.to);
                        // A move that touches a watched square need not change the safety. It is
                        // counted only when all four fields come out equal to those prepared
                        // before the move.
                        if ((changed & base.watched) != 0) {
                            const compact::KingSafety now = compact::kingSafety(position, replier);
                            safetyKeptNearKing += now.kings == base.safety.kings &&
                                                  now.king == base.safety.king &&
                                                  now.pinned == base.safety.pinned &&
                                                  now.checkMask == base.safety.checkMask;
                        }
                        // Goes through the squares in `kingAsked` and counts those whose own watch
                        // set holds a square the move left or entered.
                        for (bitboards::Bitboard set = base.kingAsked; set != 0; set &= set - 1) {
                            kingStepsTestedAgain +=
                                (base.kingWatch[bitboards::lowest(set)] & changed) != 0;
                        }
                        const compact::CandidateCount fresh =
                            variant.countFirstCandidates(position, replier, limit);
                        // The position passed is the one after the move, while `base` still
                        // describes the one before it. The move and the taking flag tell the
                        // function what lies between the two.
                        const compact::CandidateCount patched = variant.countRepliesAfter(
                            position, replier, limit, base, move, undo.captured != 0);
                        EXPECT_EQ(patched.legal, fresh.legal)
                            << variant.name << ", " << p.origin << ", limit " << limit;
                        EXPECT_EQ(patched.capture, fresh.capture)
                            << variant.name << ", " << p.origin << ", limit " << limit;
                        // The move is unmade before the targets are compared, so a captured piece
                        // is back in `side[replier]` and its entry is checked too.
                        compact::unmakeMove(position, side, move, undo);
                        for (bitboards::Bitboard set = position.side[replier]; set != 0;
                             set &= set - 1) {
                            const int square = bitboards::lowest(set);
                            // ASSERT because `base` serves the remaining moves: one entry left
                            // patched would make the later counts fail for a reason that lies
                            // here.
                            ASSERT_EQ(base.targets[square], kept.targets[square])
                                << variant.name << ", " << p.origin << ": targets given back";
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(captures, 100);
    EXPECT_GT(patchedSliders, 100);
    EXPECT_GT(safetyChanged, 100);
    EXPECT_GT(safetyKeptNearKing, 100);
    EXPECT_GT(kingStepsTestedAgain, 100);
}

TEST(CompactCounting, TwoPliesCountedAsSetsAreThoseOfTheCandidatesInOrder) {
    // A node with two plies left, its candidates taken in order, made one by one and each one's
    // replies counted afresh, against countTwoPlies in every build, with limits that run out in
    // every piece of the mover and of the replier; the position must be left as it was.
    const std::vector<compact::CountingVariant> variants = compact::countingVariants();
    int unanswered = 0;
    int answered = 0;
    for (const VariedPosition& p : variedPositions(120)) {
        CompactBoard position = loaded(p.board);
        for (const int side : {WHITE, BLACK}) {
            const int replier = opponentOf(side);
            // Found once for the mover. It stays right through the loop because each move is
            // tested only after the one before it has been unmade.
            const compact::KingSafety safety = compact::kingSafety(position, side);
            const std::vector<compact::CompactMove> walked = walkedCandidates(position, side);
            const int all = static_cast<int>(walked.size());
            const int replies = static_cast<int>(walkedCandidates(position, replier).size());
            for (const int limit :
                 {0, 1, all / 3, all / 2, all - 1, all, compact::MAX_CANDIDATES}) {
                for (const int replyLimit : {0, 1, replies / 2, replies, compact::MAX_CANDIDATES}) {
                    compact::TwoPlyCount expected;
                    // An illegal candidate uses up one of the limit but adds no node, just as in
                    // the single-ply count.
                    for (int i = 0; i < std::min(limit, all); ++i) {
                        if (!compact::isLegal(position, safety, side, walked[i])) {
                            continue;
                        }
                        compact::Undo undo;
                        compact::makeMove(position, side, walked[i], undo);
                        // The reference uses the general `countFirstCandidates` instead of each
                        // variant's own, so all the builds are held to one expected result.
                        const compact::CandidateCount answer =
                            compact::countFirstCandidates(position, replier, replyLimit);
                        compact::unmakeMove(position, side, walked[i], undo);
                        // The move itself is one node and each legal reply another: a move with 20
                        // legal replies adds 21, and one without any adds 1.
                        expected.nodes += 1 + answer.legal;
                        // No legal reply among the first `replyLimit` candidates is enough to
                        // count as unanswered. With a reply limit of 0 that holds for each legal
                        // move, whether or not the replier could really answer it.
                        if (answer.legal == 0) {
                            expected.unanswered = true;
                            continue;
                        }
                        // What the move takes less the best that a reply takes. A taking worth 300
                        // answered by one worth 500 gives -200, so the result has to be signed.
                        const std::int32_t gain =
                            compact::KIND_VALUE[undo.captured] - answer.capture;
                        // The first answered move sets the gain outright. A maximum against a
                        // starting value could beat gains that are all below zero: from -200 and
                        // -500 the answer must be -200.
                        expected.bestGain =
                            expected.answered ? std::max(expected.bestGain, gain) : gain;
                        expected.answered = true;
                    }
                    // Adds 1 for each pair of limits with at least one such move, not for each
                    // move.
                    unanswered += expected.unanswered;
                    answered += expected.answered;
                    for (const compact::CountingVariant& variant : variants) {
                        const CompactBoard before = position;
                        const compact::TwoPlyCount counted =
                            variant.countTwoPlies(position, side, limit, replyLimit);
                        EXPECT_EQ(counted.nodes, expected.nodes)
                            << variant.name << ", " << p.origin;
                        EXPECT_EQ(counted.unanswered, expected.unanswered)
                            << variant.name << ", " << p.origin;
                        EXPECT_EQ(counted.answered, expected.answered)
                            << variant.name << ", " << p.origin;
                        // When no move was answered there is no gain to speak of, so the builds
                        // are not held to a value for it.
                        if (expected.answered) {
                            EXPECT_EQ(counted.bestGain, expected.bestGain)
                                << variant.name << ", " << p.origin;
                        }
                        // `countTwoPlies` takes the position itself and may make moves on it. The
                        // next variant and the next limits start from this same object, so a
                        // difference ends the test here.
                        ASSERT_TRUE(compact::sameState(position, before))
                            << variant.name << ", " << p.origin << ": position given back";
                    }
                }
            }
        }
    }
    // Both outcomes must turn up often; otherwise one branch of the expected count would go almost
    // unexercised.
    EXPECT_GT(unanswered, 100);
    EXPECT_GT(answered, 100);
}
