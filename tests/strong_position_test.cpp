/*
 * Plays random games in step on two boards, the plain rules' chess::Position and the search's
 * SearchPosition, and demands at each ply that moves, captures, checks, keys and clocks agree. The
 * plain rules are the reference: a position crosses over through loadPosition, moves cross through
 * toChessMove and fromChessMove, and move lists are compared by coordinate name. Tables of chosen
 * positions then pin down which differences the position key and the pawn key must see, and
 * whether an exchange reaches a given threshold. The last test stores entries in a
 * TranspositionTable, reads them back, and shifts mate scores between plies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "players/strong/search.h"
#include "players/strong/search_position.h"
#include "players/strong/see.h"
#include "players/strong/strong_brain.h"
#include "players/strong/transposition_table.h"
#include "rules/sets/chess_rules.h"
#include "tests/test_helpers.h"

// The strong brain's board: its moves are the rules' legal moves, its captures their captures
// and queen promotions, its incremental key the key computed afresh, its exchanges scored as
// a player counts them; and its table gives back what it was given.
namespace {

using namespace strong;

// ASSERT_TRUE returns from its function without a value, so it cannot stand in one that returns a
// position. A failed load is therefore recorded, and the test goes on with whatever s holds.
SearchPosition positionOf(const chess::Position& position) {
    SearchPosition s;
    EXPECT_TRUE(loadPosition(position, s));
    return s;
}

// Sorting lets the two generators list moves in different orders. Duplicates are kept, so a move
// generated twice makes the lists unequal.
std::vector<std::string> namesOf(const MoveList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i) {
        names.push_back(ChessRules::coordinateName(toChessMove(list.moves[i])));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StrongPosition, MovesKeysAndClocksFollowThePlainRulesThroughRandomGames) {
    // Beside the opening position: one where both sides may castle either way, one with pawns a
    // step from promotion on both sides, and one where e5 can take en passant on f6 at the first
    // move.
    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    };
    // The standard fixes the numbers mt19937 gives for a seed, so a game that fails here is played
    // again move for move on the next run.
    std::mt19937 random(7);
    int plies = 0;
    for (const char* fen : starts) {
        for (int game = 0; game < 20; ++game) {
            chess::Position plain = chessPositionFrom(fen);
            SearchPosition s = positionOf(plain);
            for (int ply = 0; ply < 80; ++ply) {
                const std::vector<chess::ChessMove> legal = ChessRules::legalMoves(plain);
                MoveList list;
                generateLegal(s, list);
                std::vector<std::string> expected;
                std::vector<std::string> captures;
                for (const chess::ChessMove& move : legal) {
                    expected.push_back(ChessRules::coordinateName(move));
                    // The target square is empty in an en passant capture, so that case is told by
                    // the square and by the mover being a pawn. Another piece moving to the same
                    // square takes nothing.
                    const bool takes =
                        squareAt(plain.board, move.move.toX, move.move.toY).value != EMPTY ||
                        (plain.enPassant == squareIndex(move.move.toX, move.move.toY) &&
                         squareAt(plain.board, move.move.fromX, move.move.fromY).value == PAWN);
                    // What generateCaptures must give: captures, but without those that promote to
                    // less than a queen, and queen promotions even onto an empty square. A pawn
                    // that can take on the last rank has four legal moves there, of which one
                    // belongs in this list.
                    if ((takes && (move.promotion == EMPTY || move.promotion == QUEEN)) ||
                        move.promotion == QUEEN) {
                        captures.push_back(ChessRules::coordinateName(move));
                    }
                }
                std::sort(expected.begin(), expected.end());
                std::sort(captures.begin(), captures.end());
                ASSERT_EQ(namesOf(list), expected) << ChessRules::fenOf(plain, 0, 1);
                MoveList taking;
                generateCaptures(s, taking);
                ASSERT_EQ(namesOf(taking), captures) << ChessRules::fenOf(plain, 0, 1);
                for (int i = 0; i < list.count; ++i) {
                    // givesCheck answers from the board before the move, so it is held against the
                    // plain way: make the move and ask whether the side now to move is in check.
                    ASSERT_EQ(givesCheck(s, list.moves[i]), inCheck(afterMove(s, list.moves[i])))
                        << ChessRules::fenOf(plain, 0, 1) << " "
                        << ChessRules::coordinateName(toChessMove(list.moves[i]));
                    // The key the search fetches the child's entry by, before the move is made.
                    ASSERT_EQ(keyAfter(s, list.moves[i]), freshKey(afterMove(s, list.moves[i])))
                        << ChessRules::fenOf(plain, 0, 1) << " "
                        << ChessRules::coordinateName(toChessMove(list.moves[i]));
                }
                // Tested after the comparisons, so that mated and stalemated positions are
                // compared too, with both lists empty. It must come before the draw below, where a
                // remainder by zero would be undefined.
                if (legal.empty()) {
                    break;
                }
                const chess::ChessMove move = legal[random() % legal.size()];
                plain = ChessRules::afterMove(plain, move);
                s = afterMove(s, fromChessMove(move));
                // The carried key against the fresh one catches an update that afterMove missed.
                // The one against positionKey shows that keys made from the plain board can be
                // matched with the search's own.
                ASSERT_EQ(s.key, freshKey(s));
                ASSERT_EQ(s.key, positionKey(plain));
                ASSERT_EQ(s.halfMoveClock, plain.halfMoveClock);
                ASSERT_EQ(s.mover, plain.sideToMove);
                ASSERT_EQ(inCheck(s), ChessRules::isInCheck(plain));
                ++plies;
            }
        }
    }
    // Four starts of 20 games with at most 80 plies give no more than 6400. The floor keeps the
    // test from passing on games that ended after a few moves.
    EXPECT_GT(plies, 3000);
}

TEST(StrongPosition, KeysTellWhatRepeatsAndNothingElse) {
    struct Case {
        const char* shows;
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"the clocks do not count", "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
         "4k3/8/8/8/8/8/8/4K2R w K - 12 40", true},
        {"the side to move counts", "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
         "4k3/8/8/8/8/8/8/4K2R b K - 0 1", false},
        {"a castling right counts", "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
         "4k3/8/8/8/8/8/8/4K2R w - - 0 1", false},
        {"an en passant square no pawn can use does not count",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", true},
        {"one that a pawn can use counts",
         "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", false},
    };
    for (const Case& c : cases) {
        // The two keys are compared with each other and never with a fixed number, so the way keys
        // are built may change freely. In the last two pairs the square is e3 both times: with the
        // black pawns at home none can take there, with one on d4 it can.
        EXPECT_EQ(positionKey(chessPositionFrom(c.a)) == positionKey(chessPositionFrom(c.b)),
                  c.same)
            << c.shows;
    }
}

TEST(StrongPosition, ThePawnKeyKnowsThePawnsAlone) {
    struct Case {
        const char* shows;
        const char* a;
        const char* b;
        bool same;
    };
    // The last pair has one pawn on a2 and one on h2 in both boards, with the colours exchanged. A
    // key that mixed in squares and colours separately would find the two equal.
    const Case cases[] = {
        {"pieces and the side to move do not count",
         "r3k3/pp3ppp/8/3n4/8/2N5/PP3PPP/4K2R w K - 0 1",
         "4k3/pp3ppp/8/8/8/8/PP3PPP/Q3K3 b - - 0 1", true},
        {"a pawn's square counts", "4k3/pp3ppp/8/8/8/8/PP3PPP/4K3 w - - 0 1",
         "4k3/pp3ppp/8/8/8/P7/1P3PPP/4K3 w - - 0 1", false},
        {"a pawn's side counts", "4k3/pp3ppp/8/8/8/3P4/PP3PPP/4K3 w - - 0 1",
         "4k3/pp3ppp/8/8/8/3p4/PP3PPP/4K3 w - - 0 1", false},
        {"the same squares with the sides swapped", "4k3/8/8/8/8/8/P6p/4K3 w - - 0 1",
         "4k3/8/8/8/8/8/p6P/4K3 w - - 0 1", false},
    };
    for (const Case& c : cases) {
        strong::SearchPosition a;
        strong::SearchPosition b;
        ASSERT_TRUE(strong::loadPosition(chessPositionFrom(c.a), a)) << c.shows;
        ASSERT_TRUE(strong::loadPosition(chessPositionFrom(c.b), b)) << c.shows;
        EXPECT_EQ(strong::pawnKey(a) == strong::pawnKey(b), c.same) << c.shows;
    }
}

TEST(StrongPosition, ExchangesCountAsAPlayerCountsThem) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* move;
        int threshold;
        bool atLeast;
    };
    // The thresholds 500 and 501 on one position fix its value exactly: rook takes rook, is taken,
    // and the second rook takes back, 500 - 500 + 500 = 500. With the king taking back last it is
    // 100 - 500 + 500 = 100; a bishop on b7 forbids that last capture and leaves 100 - 500 = -400,
    // below 0.
    const Case cases[] = {
        {"a pawn takes an undefended knight", "4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 320,
         true},
        {"a queen takes a pawn a pawn defends", "4k3/2p5/3p4/8/8/8/3Q4/4K3 w - - 0 1", "d2d6", 0,
         false},
        {"the rook behind counts through the one in front: a rook won",
         "3r3k/3r4/8/8/8/8/3R4/3RK3 w - - 0 1", "d2d7", 500, true},
        {"but no more than a rook", "3r3k/3r4/8/8/8/8/3R4/3RK3 w - - 0 1", "d2d7", 501, false},
        {"a knight takes a defended pawn", "4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 1", "e3d5", 0, false},
        {"the king takes back last where nothing takes it", "3r3k/8/8/3pK3/8/8/8/3R4 w - - 0 1",
         "d1d5", 100, true},
        {"but not where a second defender would take the king",
         "3r3k/1b6/8/3pK3/8/8/8/3R4 w - - 0 1", "d1d5", 0, false},
        {"an exchange the taker may stop after winning", "4k3/8/8/3q4/4P3/8/8/3QK3 w - - 0 1",
         "e4d5", 900, true},
    };
    for (const Case& c : cases) {
        const chess::Position plain = chessPositionFrom(c.fen);
        const SearchPosition s = positionOf(plain);
        // Stays NO_MOVE if the case names a move that is not legal, so a mistyped case fails by
        // name below and is not scored.
        strong::Move move = NO_MOVE;
        for (const chess::ChessMove& legal : ChessRules::legalMoves(plain)) {
            if (ChessRules::coordinateName(legal) == c.move) {
                move = fromChessMove(legal);
            }
        }
        ASSERT_NE(move, NO_MOVE) << c.shows;
        EXPECT_EQ(seeAtLeast(s, move, c.threshold), c.atLeast) << c.shows;
    }
}

TEST(StrongTable, EntriesComeBackAsStoredAndMateScoresKeepTheirDistance) {
    TranspositionTable table;
    table.resize(1);
    // Between them the entries use the three bounds, scores of both signs, scores close to mate,
    // an entry without a move, and depths from 0 to 63, so that a field that lost its sign or its
    // upper bits would show.
    const TableEntry entries[] = {
        {makeMove(12, 28), 35, 20, 7, BOUND_EXACT},
        {makeMove(52, 60, 5), -1234, -900, 1, BOUND_LOWER},
        {NO_MOVE, MATE_SCORE - 3, 0, 0, BOUND_UPPER},
        {makeMove(1, 18), -(MATE_SCORE - 8), 32000, 63, BOUND_EXACT},
    };
    std::uint64_t key = 0x9E3779B97F4A7C15ull;
    for (const TableEntry& stored : entries) {
        // Unsigned arithmetic wraps at 64 bits, so this gives the same run of differing keys each
        // time.
        key = key * 6364136223846793005ull + 1442695040888963407ull;
        table.store(key, stored);
        TableEntry found;
        ASSERT_TRUE(table.probe(key, found));
        EXPECT_EQ(found.move, stored.move);
        EXPECT_EQ(found.score, stored.score);
        EXPECT_EQ(found.staticEval, stored.staticEval);
        EXPECT_EQ(found.depth, stored.depth);
        EXPECT_EQ(found.bound, stored.bound);
        TableEntry missing;
        // One bit away from a stored key and never stored itself: the table must not answer with
        // its neighbour's entry.
        EXPECT_FALSE(table.probe(key ^ 1, missing));
    }
    for (const int ply : {0, 1, 7, 40}) {
        // A score read at the ply it was stored at must come back unchanged. Ply 0 alone would not
        // show a shift made in one direction and not undone in the other; the later plies do.
        for (const int score : {0, 250, -250, MATE_SCORE - 5, -(MATE_SCORE - 12)}) {
            EXPECT_EQ(scoreFromTable(scoreToTable(score, ply), ply), score);
        }
    }
    // A mate five plies from a node at ply 3 is eight from the root, and from one at ply 1, six.
    EXPECT_EQ(scoreFromTable(scoreToTable(MATE_SCORE - 8, 3), 1), MATE_SCORE - 6);
    // key still holds the last one stored, which was found a moment ago, so the miss below can
    // come only from clearing.
    table.clear();
    TableEntry cleared;
    EXPECT_FALSE(table.probe(key, cleared));
}

}  // namespace
