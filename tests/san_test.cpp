// Moves in standard algebraic notation read against the legal moves: each form to its move,
// and each refusal with the reason it gives.

#include <gtest/gtest.h>

#include "rules/san.h"
#include "tests/test_helpers.h"
#include "tests/varied_positions.h"

namespace {

// These constants hold only the piece placement of a FEN; the side to move is given separately.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
// Knights on b1 and f3 that can both go to d2.
const char* const TWO_KNIGHTS = "rnbqkbnr/pppppppp/8/8/8/5N2/PPP1PPPP/RNBQKB1R";
// Two rooks on the a-file that can both go to a3.
const char* const TWO_ROOKS = "4k3/8/8/R7/8/8/8/R3K3";
// The pawns on e4 and d5 attack each other, so one position serves a capture by either side: exd5
// for WHITE and dxe4 for BLACK.
const char* const PAWNS_MEET = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR";
// The e-pawn is gone and the queen stands on e2, so she has an open file up to the pawn on e7,
// right in front of the black king.
const char* const QUEEN_ON_THE_FILE = "rnbqkbnr/pppppppp/8/8/8/8/PPPPQPPP/RNB1KBNR";
// The knight on e2 shields its king from the rook on e8.
const char* const PINNED_KNIGHT = "4r2k/8/8/8/8/8/4N3/4K3";
// The white pawn on e7 can step to the empty e8 or take the queen on d8, so both ways of reaching
// the last rank can be tried.
const char* const PAWN_BEFORE_THE_LAST_RANK = "rnbq1bnr/ppppPppp/5k2/8/8/8/PPPP1PPP/RNBQKBNR";

}  // namespace

// Reads each notation in its position and compares the move found, spelled as from-square and
// to-square. The position is given per case along with the side, because the same board can be
// read for WHITE or BLACK.
TEST(ReadSan, EachFormGivesItsLegalMove) {
    struct Case {
        const char* shows;
        const char* fen;
        int side;
        const char* san;
        const char* move;
    };
    // Check and mate marks are read but not held against the position: e4+ gives no check from the
    // start, and Qxe7# is no mate because the king can take the queen, yet both are accepted. The
    // x is optional too, as Qe7 shows. A from-square may be given in part or in full even when
    // less would do: Nb1d2 reads like Nbd2.
    const Case cases[] = {
        {"a knight's move", START, WHITE, "Nf3", "g1f3"},
        {"the other knight", START, WHITE, "Nc3", "b1c3"},
        {"BLACK's knight", START, BLACK, "Nf6", "g8f6"},
        {"a pawn's step as SAN with a check mark", START, WHITE, "e4+", "e2e4"},
        {"a pawn's capture", PAWNS_MEET, WHITE, "exd5", "e4d5"},
        {"BLACK's pawn's capture", PAWNS_MEET, BLACK, "dxe4", "d5e4"},
        {"a piece's capture", QUEEN_ON_THE_FILE, WHITE, "Qxe7", "e2e7"},
        {"a capture that checks", QUEEN_ON_THE_FILE, WHITE, "Qxe7#", "e2e7"},
        {"a capture without its x", QUEEN_ON_THE_FILE, WHITE, "Qe7", "e2e7"},
        {"a knight named by its file", TWO_KNIGHTS, WHITE, "Nbd2", "b1d2"},
        {"the other knight named by its file", TWO_KNIGHTS, WHITE, "Nfd2", "f3d2"},
        {"a rook named by its rank", TWO_ROOKS, WHITE, "R1a3", "a1a3"},
        {"a piece named by its square", TWO_KNIGHTS, WHITE, "Nb1d2", "b1d2"},
        {"a king's step", TWO_ROOKS, WHITE, "Kd2", "e1d2"},
    };
    for (const Case& c : cases) {
        Move move;
        std::string why;
        EXPECT_TRUE(readSan(c.san, boardFromFen(c.fen), c.side, move, why))
            << c.shows << ": " << why;
        EXPECT_EQ(moveName(move), c.move) << c.shows;
    }
}

// Checks three things for each refused text: that it is refused, that the reason starts as
// expected, and that the caller's move is not touched. WHITE is to move in all the cases.
TEST(ReadSan, RefusalsSayWhy) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* san;
        const char* why;
    };
    // The reasons separate a well-formed move that the position forbids from text that is no move
    // at all. In PINNED_KNIGHT, Nc3 is a proper knight's jump from e2, but it opens the e-file
    // between the rook on e8 and the king on e1, so it gets its own reason instead of "no knight
    // of yours can go". An ambiguous move names the rival squares and suggests a spelling that
    // works.
    const Case cases[] = {
        {"two knights can go there", TWO_KNIGHTS, "Nd2",
         "ambiguous: the knights on B1 and F3 can both go to D2; say which, as Nbd2"},
        {"two rooks on one file can go there", TWO_ROOKS, "Ra3",
         "ambiguous: the rooks on A1 and A5 can both go to A3; say which, as R1a3"},
        {"no knight reaches the square", START, "Nf4", "no knight of yours can go to F4"},
        {"a piece the side does not have there", TWO_ROOKS, "Qd1",
         "no queen of yours can go to D1"},
        {"a pinned piece", PINNED_KNIGHT, "Nc3", "that knight move would leave your king attacked"},
        {"a capture of nothing", START, "exd3", "there is nothing to take on D3"},
        {"a capture of an own piece", START, "Nxd2", "there is nothing to take on D2"},
        {"castling", START, "O-O", "there is no castling in these rules"},
        {"long castling", START, "O-O-O", "there is no castling in these rules"},
        {"castling with zeros", START, "0-0", "there is no castling in these rules"},
        {"a promotion", PAWN_BEFORE_THE_LAST_RANK, "e8=Q", "there is no promotion in these rules"},
        {"a capturing promotion", PAWN_BEFORE_THE_LAST_RANK, "exd8=N",
         "there is no promotion in these rules"},
        {"a file out of the board", START, "Ni3", "not a move"},
        {"a lower-case piece", START, "nf3", "not a move"},
        {"a rook as the board draws it", START, "Ca3", "not a move"},
        {"a hyphenated move", START, "e2-e4", "not a move"},
        {"words", START, "knight to f3", "not a move"},
    };
    for (const Case& c : cases) {
        // Squares run from 1 to 8, so a move made of nines can never be a result of reading. If it
        // is still there afterwards, the refusal wrote nothing.
        Move move{9, 9, 9, 9};
        std::string why;
        EXPECT_FALSE(readSan(c.san, boardFromFen(c.fen), WHITE, move, why)) << c.shows;
        // Position 0 means the reason must begin with the expected words; more text may follow
        // them.
        EXPECT_EQ(why.find(c.why), 0u) << c.shows << ": " << why;
        EXPECT_EQ(move, (Move{9, 9, 9, 9})) << c.shows << ": the move is left as it was";
    }
}

// Takes a round trip through both directions: a move written by writeSan must be read by readSan
// as the same move. This catches a from-square given too sparingly, since the reader would then
// call the text ambiguous.
TEST(WriteSan, EveryLegalMoveReadsBackAsItself) {
    int written = 0;
    for (const VariedPosition& varied : variedPositions(150)) {
        for (const Move& move : legalMoves(varied.board, varied.side)) {
            const std::string san = writeSan(varied.board, varied.side, move);
            Move read;
            std::string why;
            // ASSERT ends the test at the first text that cannot be read, because `read` would
            // hold no move worth comparing.
            ASSERT_TRUE(readSan(san, varied.board, varied.side, read, why))
                << varied.origin << ": " << san << ": " << why;
            EXPECT_TRUE(read.fromX == move.fromX && read.fromY == move.fromY &&
                        read.toX == move.toX && read.toY == move.toY)
                << varied.origin << ": " << san;
            ++written;
        }
    }
    // Guards against passing on nothing: with no positions or no legal moves, the loops above
    // would check nothing and still succeed.
    EXPECT_GT(written, 1000);
}

// Compares the exact text, so a from-square that says more than needed fails just as one that says
// too little. The file is preferred, then the rank, then both.
TEST(WriteSan, SaysAsMuchOfTheFromSquareAsTellsThePiecesApart) {
    struct Case {
        const char* shows;
        const char* fen;
        Move move;
        const char* san;
    };
    // Moves are given as from-file, from-rank, to-file, to-rank, counted from 1: {7, 1, 6, 3} is
    // g1 to f3. In the last case the queens on a4, c4 and a2 all reach b3. The file a is shared
    // with a2 and the rank 4 with c4, so only a4 in full singles out the mover. Qxe7 gives check,
    // yet the expected text carries no mark for it.
    const Case cases[] = {
        {"no other piece of the kind goes there", START, {7, 1, 6, 3}, "Nf3"},
        {"two knights: the file tells them apart", TWO_KNIGHTS, {2, 1, 4, 2}, "Nbd2"},
        {"two rooks on one file: the rank does", TWO_ROOKS, {1, 5, 1, 3}, "R5a3"},
        {"a pawn's capture names its file", PAWNS_MEET, {5, 4, 4, 5}, "exd5"},
        {"a piece's capture", QUEEN_ON_THE_FILE, {5, 2, 5, 7}, "Qxe7"},
        {"three queens: file and rank", "4k3/8/8/8/Q1Q5/8/Q7/4K3", {1, 4, 2, 3}, "Qa4b3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeSan(boardFromFen(c.fen), WHITE, c.move), c.san) << c.shows;
    }
}
