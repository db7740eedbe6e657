/*
 * Holds the compact chess position, which works on sets of squares, to the plain chess rules,
 * which serve as the reference. Random legal games from a fixed list of starts supply the
 * positions; each is loaded into the compact form and both sides are asked for the same thing:
 * moves, resulting states, candidate order or last-ply counts. Published perft totals give a check
 * that does not rest on the plain rules. Several tests also count castlings, en passant captures
 * and promotions and demand a minimum, so that agreement on positions without such moves cannot
 * pass for success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "players/evaluation.h"
#include "rules/chess/chess_counting.h"
#include "rules/chess/fast_perft.h"
#include "rules/chess/fen.h"
#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/chess/perft.h"
#include "tests/chess_last_ply_positions.h"
#include "tests/test_helpers.h"

namespace {

// The perft cases name their entries by index, so a new position belongs at the end; one put in
// earlier would pair the published counts with the wrong starts. The games take their starts in
// turn: 28 games over these seven entries begin four times from each.
const char* const SUITE[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    // Promotions and en passant on both sides, castling rights left to lose.
    "r3k2r/1P4P1/8/2pP4/5pP1/8/1p4p1/R3K2R w KQkq c6 0 1",
};

// Positions reached by random legal play from the suite, the same on every run.
std::vector<chess::Position> playedPositions(int games, int plies) {
    // The standard fixes the sequence of this generator, and the remainder below is used instead
    // of a library distribution, whose results may differ between implementations. One generator
    // serves all games, so a change to an entry or to the number of plies also changes the games
    // that follow.
    std::mt19937 random(20261224);
    std::vector<chess::Position> positions;
    for (int game = 0; game < games; ++game) {
        chess::Position position = chessPositionFrom(SUITE[game % std::size(SUITE)]);
        for (int ply = 0; ply < plies; ++ply) {
            const std::vector<chess::ChessMove> legal = chess::legalMoves(position);
            if (legal.empty()) {
                // Mate or stalemate ends the game early. That final position has already been
                // stored, so the result can hold positions without a legal move, and fewer than
                // games times plies in total.
                break;
            }
            position = chess::afterMove(position, legal[random() % legal.size()]);
            // Stored after the move, so the starting position itself is not part of the result.
            positions.push_back(position);
        }
    }
    return positions;
}

// The awkward positions of the last ply, then every `step`th of the played ones.
std::vector<chess::Position> lastPlyPositions(int step) {
    std::vector<chess::Position> positions;
    for (const LastPlyPosition& entry : LAST_PLY_POSITIONS) {
        positions.push_back(chessPositionFrom(entry.fen));
    }
    const std::vector<chess::Position> played = playedPositions(28, 60);
    // The step must be at least 1, since 0 would never advance. With 4, at most 420 of the 1680
    // possible positions are taken.
    for (std::size_t i = 0; i < played.size(); i += static_cast<std::size_t>(step)) {
        positions.push_back(played[i]);
    }
    return positions;
}

// A candidate of the side to move as the plain rules see it: whether it is legal, and what
// the material of its side gains when it is made.
struct PlainCandidate {
    chess::ChessMove move;
    bool legal;
    // Zero for an illegal move, so that it cannot raise a maximum.
    std::int32_t gain;
};

std::vector<PlainCandidate> plainCandidates(const chess::Position& position) {
    std::vector<chess::ChessMove> moves;
    chess::generateCandidates(position, moves);
    const int side = position.sideToMove;
    // Both scores are taken for the side that moves, although the turn has passed to the opponent
    // after the move. Their difference is then what the move won, including what a promotion adds
    // to the pawn.
    const std::int32_t before = evaluation::score(position.board, side);
    std::vector<PlainCandidate> candidates;
    for (const chess::ChessMove& move : moves) {
        const bool legal = chess::isLegal(position, move);
        const std::int32_t gain =
            legal ? evaluation::score(chess::afterMove(position, move).board, side) - before : 0;
        // Illegal candidates are kept in their place, because a limit counts candidates and not
        // legal moves.
        candidates.push_back(PlainCandidate{move, legal, gain});
    }
    return candidates;
}

// Comparing the counts as text makes a failure show all three fields at once, for example "3
// legal, gain 0, in check".
std::string countText(const compact_chess::ChessCandidateCount& count) {
    return std::to_string(count.legal) + " legal, gain " + std::to_string(count.gain) +
           (count.inCheck ? ", in check" : "");
}

// Used where two generators may list the same moves in different orders. Duplicates survive the
// sort, so a move generated twice still makes the lists differ.
std::vector<std::string> sortedNames(std::vector<chess::ChessMove> moves) {
    std::vector<std::string> names;
    for (const chess::ChessMove& move : moves) {
        names.push_back(chess::coordinateName(move));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(ChessCompact, PerftMatchesPublishedCountsDeeper) {
    struct Case {
        const char* shows;
        int suiteEntry;
        int depth;
        std::uint64_t expected;
    };
    // The one-ply cases test the count of a last ply with no move made before it. From the start
    // it is 16 pawn moves and 4 knight moves, 20 in all.
    const Case cases[] = {
        {"the start", 0, 5, 4865609},     {"Kiwipete", 1, 4, 4085603},
        {"position 3", 2, 5, 674624},     {"position 4", 3, 4, 422333},
        {"position 5", 4, 4, 2103487},    {"position 6", 5, 4, 3894594},
        {"the start, one ply", 0, 1, 20}, {"Kiwipete, one ply", 1, 1, 48},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chess::perft(chessPositionFrom(SUITE[c.suiteEntry]), c.depth), c.expected)
            << c.shows;
    }
}

// The compact position's moves are the plain rules' legal moves, each leaves the state a fresh
// load of the plain rules' next position would have, and the counts agree.
TEST(ChessCompact, HeldToThePlainRulesOnPlayedPositions) {
    const std::vector<chess::Position> positions = playedPositions(28, 60);
    // The games could give 1680 positions; the lower bound leaves room for those that end early,
    // yet fails if play breaks off almost at once.
    ASSERT_GT(positions.size(), 1000u);
    int castlings = 0;
    int enPassants = 0;
    int promotions = 0;
    for (const chess::Position& position : positions) {
        const std::string fen = chess::fenOf(position);
        compact_chess::CompactChessPosition chess;
        ASSERT_TRUE(compact_chess::loadChess(position, chess)) << fen;
        std::vector<chess::ChessMove> fast;
        compact_chess::legalMoves(
            chess, position.sideToMove, [&](const compact_chess::CompactChessMove& move) {
                fast.push_back(compact_chess::toChessMove(move));
                // The move is made on a copy, because the walk over the legal moves is still
                // reading the position it was given.
                compact_chess::CompactChessPosition next = chess;
                compact_chess::play(next, position.sideToMove, move);
                compact_chess::CompactChessPosition expected;
                compact_chess::loadChess(chess::afterMove(position, fast.back()), expected);
                // Equal states alone would not show that the sets, kinds and material of the
                // compact board agree with each other, so consistency is asked for as well.
                // Castling rights and the en passant square lie outside the board and are compared
                // separately.
                EXPECT_TRUE(compact::sameState(next.b, expected.b) &&
                            compact::isConsistent(next.b) && next.castling == expected.castling &&
                            next.enPassant == expected.enPassant)
                    << fen << " " << chess::coordinateName(fast.back());
                castlings += move.kind == compact_chess::CASTLING;
                enPassants += move.kind == compact_chess::EN_PASSANT;
                promotions += move.promotion != 0;
            });
        EXPECT_EQ(sortedNames(fast), sortedNames(chess::legalMoves(position))) << fen;
        // At depth 1 the count makes no move, so it is a second route to the number of moves just
        // walked.
        EXPECT_EQ(compact_chess::countSequences(chess, position.sideToMove, 1), fast.size()) << fen;
    }
    EXPECT_GT(castlings, 50) << "the positions castle";
    EXPECT_GT(enPassants, 10) << "the positions take en passant";
    EXPECT_GT(promotions, 50) << "the positions promote";
    // Three plies cost far more than one, so only every 37th position is counted this way, at most
    // 46 of them.
    for (std::size_t i = 0; i < positions.size(); i += 37) {
        EXPECT_EQ(chess::perft(positions[i], 3), chess::plainPerft(positions[i], 3))
            << chess::fenOf(positions[i]);
    }
}

// The candidates come in the plain rules' order, promotions four times over and en passant
// and castling after their piece's walk, and a limit takes the first of them, however it cuts
// a piece's moves or a promotion's four.
TEST(ChessCompact, CandidatesComeInThePlainRulesOrderUpToTheLimit) {
    int special = 0;
    int promotions = 0;
    for (const chess::Position& position : playedPositions(28, 60)) {
        const std::string fen = chess::fenOf(position);
        compact_chess::CompactChessPosition chess;
        ASSERT_TRUE(compact_chess::loadChess(position, chess)) << fen;
        std::vector<chess::ChessMove> plain;
        chess::generateCandidates(position, plain);
        std::vector<std::string> expected;
        for (const chess::ChessMove& move : plain) {
            expected.push_back(chess::coordinateName(move));
        }
        // Sized for the largest list, since the generator writes through a bare pointer and cannot
        // grow the buffer.
        std::vector<compact_chess::CompactChessMove> moves(compact_chess::MAX_CANDIDATES);
        // The last limit asks for one more than there are, which must give the whole list and
        // nothing beyond it. A position without candidates still gets one pass, with an expected
        // list that is empty.
        for (int limit = 1; limit <= static_cast<int>(plain.size()) + 1; ++limit) {
            const int count =
                compact_chess::orderedCandidates(chess, position.sideToMove, limit, moves.data());
            std::vector<std::string> names;
            for (int i = 0; i < count; ++i) {
                names.push_back(chess::coordinateName(compact_chess::toChessMove(moves[i])));
            }
            const std::size_t first = std::min<std::size_t>(limit, expected.size());
            EXPECT_EQ(names, std::vector<std::string>(expected.begin(), expected.begin() + first))
                << fen << " limit " << limit;
        }
        // The buffer still holds the full list from the last pass above, where the limit exceeded
        // the number of candidates, so each index matches the plain list.
        for (int i = 0; i < static_cast<int>(plain.size()); ++i) {
            const compact_chess::CompactChessMove& move = moves[i];
            const int kind = chess.b.kindAt[move.from];
            // The kind is worked out from the squares alone. Indices run from a1 as 0 along the
            // ranks, so a pawn from d5 (35) to c6 (42) goes from file 3 to file 2 and, if c6 is
            // the en passant square, takes en passant. A king's step changes the index by 1, 7, 8
            // or 9; a difference of 2, as from e1 (4) to g1 (6), can only be castling.
            const int expectedKind = kind == compact::PAWN_KIND && move.to == chess.enPassant &&
                                             move.to % 8 != move.from % 8
                                         ? compact_chess::EN_PASSANT
                                     : kind == compact::KING_KIND &&
                                             (move.to - move.from == 2 || move.from - move.to == 2)
                                         ? compact_chess::CASTLING
                                         : compact_chess::ORDINARY;
            EXPECT_EQ(move.kind, expectedKind) << fen << " " << expected[i];
            special += move.kind != compact_chess::ORDINARY;
            promotions += move.promotion != 0;
        }
    }
    EXPECT_GT(special, 50) << "the positions castle or take en passant";
    EXPECT_GT(promotions, 50) << "the positions promote";
}

// A move played in place and taken back leaves the position as it was, its sets, kinds,
// material, castling rights and en passant square, after castling, en passant and promotions
// too; the search plays its children so.
TEST(ChessCompact, AMoveTakenBackLeavesThePositionAsItWas) {
    int castlings = 0;
    int enPassants = 0;
    int promotions = 0;
    for (const chess::Position& position : playedPositions(28, 60)) {
        compact_chess::CompactChessPosition chess;
        ASSERT_TRUE(compact_chess::loadChess(position, chess));
        const int mover = position.sideToMove;
        compact_chess::legalMoves(chess, mover, [&](const compact_chess::CompactChessMove& move) {
            // The same move is made twice from equal copies, once by the plain form and once by
            // the form that fills the undo record. Comparing the two first shows that a later
            // difference comes from taking back and not from playing.
            compact_chess::CompactChessPosition copied = chess;
            compact_chess::play(copied, mover, move);
            compact_chess::CompactChessPosition inPlace = chess;
            compact_chess::ChessUndo undo;
            compact_chess::play(inPlace, mover, move, undo);
            const std::string what = chess::fenOf(position) + " " +
                                     chess::coordinateName(compact_chess::toChessMove(move));
            EXPECT_TRUE(compact::sameState(inPlace.b, copied.b) &&
                        inPlace.castling == copied.castling &&
                        inPlace.enPassant == copied.enPassant)
                << what;
            // Needs the mover, the move and the record from that very play: the position after a
            // move no longer tells which castling rights or en passant square it had before.
            compact_chess::unplay(inPlace, mover, move, undo);
            EXPECT_TRUE(compact::sameState(inPlace.b, chess.b) &&
                        compact::isConsistent(inPlace.b) && inPlace.castling == chess.castling &&
                        inPlace.enPassant == chess.enPassant)
                << what;
            castlings += move.kind == compact_chess::CASTLING;
            enPassants += move.kind == compact_chess::EN_PASSANT;
            promotions += move.promotion != 0;
        });
    }
    EXPECT_GT(castlings, 50) << "the positions castle";
    EXPECT_GT(enPassants, 10) << "the positions take en passant";
    EXPECT_GT(promotions, 50) << "the positions promote";
}

// The last ply's count of the first candidates, in every build and with every limit, so that
// the allowance runs out in every piece at every one of its candidates: among a promotion's
// four, at a pawn's en passant capture and at the king's castling; and where none of them is
// legal, the first legal one after them.
TEST(ChessCompact, EveryBuildOfTheLastPlyCountsWhatThePlainRulesGive) {
    const std::vector<compact_chess::ChessCountingVariant> variants =
        compact_chess::countingVariants();
    // With no build listed the loops over them would compare nothing and the test would pass.
    ASSERT_FALSE(variants.empty());
    int cutsAmongPromotions = 0;
    int cutsAtSpecialMoves = 0;
    int onlyLaterLegal = 0;
    // Each position is counted at each limit in each build, so only a quarter of the played
    // positions is used.
    for (const chess::Position& position : lastPlyPositions(4)) {
        const std::string fen = chess::fenOf(position);
        compact_chess::CompactChessPosition chess;
        ASSERT_TRUE(compact_chess::loadChess(position, chess)) << fen;
        const int side = position.sideToMove;
        const std::vector<PlainCandidate> candidates = plainCandidates(position);
        const int all = static_cast<int>(candidates.size());
        // Carried from one limit to the next: each pass adds the single candidate at index limit -
        // 1, so it holds the result for the first `limit` candidates. Limit 0 adds nothing, and
        // neither does the last limit, which lies one past the end and must count the same as the
        // one before.
        compact_chess::ChessCandidateCount expected;
        expected.inCheck = chess::isInCheck(position.board, side);
        for (int limit = 0; limit <= all + 1; ++limit) {
            if (limit > 0 && limit <= all) {
                const PlainCandidate& last = candidates[limit - 1];
                expected.legal += last.legal ? 1 : 0;
                expected.gain = std::max(expected.gain, last.gain);
                // The last candidate taken and the first one left out have the same from and to
                // squares, so the limit falls inside one promotion's four pieces.
                cutsAmongPromotions += limit < all && last.move.promotion != EMPTY &&
                                       candidates[limit].move.move == last.move.move;
                const bool castles = chess::isCastling(position.board, last.move.move);
                // Counted only when legal, so that a wrong handling of the special move at the cut
                // would change the expected number.
                cutsAtSpecialMoves +=
                    last.legal && (castles || chess::isEnPassant(position, last.move.move));
            }
            // None of the first `limit` legal: the first legal one after them counts instead.
            compact_chess::ChessCandidateCount counted = expected;
            // Works on the copy, so the replacement does not leak into the next limit. If the
            // first two candidates are illegal and the third is legal, limits 0, 1 and 2 each
            // expect that third one alone, and from limit 3 the running count serves. Where no
            // candidate is legal the count stays at 0, and only the check flag tells mate from
            // stalemate.
            for (int later = limit; counted.legal == 0 && later < all; ++later) {
                if (candidates[later].legal) {
                    counted.legal = 1;
                    counted.gain = candidates[later].gain;
                    onlyLaterLegal += 1;
                }
            }
            for (const compact_chess::ChessCountingVariant& variant : variants) {
                EXPECT_EQ(countText(variant.countFirstCandidates(chess, side, limit)),
                          countText(counted))
                    << variant.name << ", " << fen << ", limit " << limit;
            }
        }
        for (const compact_chess::ChessCountingVariant& variant : variants) {
            // A limit beyond any list must give the complete count, which the running total has
            // reached by now.
            EXPECT_EQ(
                countText(variant.countFirstCandidates(chess, side, compact_chess::MAX_CANDIDATES)),
                countText(expected))
                << variant.name << ", " << fen;
        }
    }
    // These minimums show that the cuts really fell in the awkward places. Limit 0 adds to the
    // last one in each position that has a legal move.
    EXPECT_GT(cutsAmongPromotions, 50) << "the allowance runs out among a promotion's four";
    EXPECT_GT(cutsAtSpecialMoves, 20) << "the allowance runs out at en passant and castling";
    EXPECT_GT(onlyLaterLegal, 20) << "the first legal candidate comes after the allowance";
}
