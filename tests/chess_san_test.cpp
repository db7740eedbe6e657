// Moves in SAN read under the rules of chess: castling, en passant and promotion read as their
// moves, their refusals with the reason, and every legal move of many positions read back
// from its SAN as itself; and SAN written with its marks of check and mate.

#include <gtest/gtest.h>

#include <random>

#include "console/game_rules.h"
#include "rules/chess/fen.h"
#include "rules/chess/legality.h"
#include "rules/chess/san.h"
#include "rules/san.h"

namespace {

// Fixed tables pair a FEN position with a SAN text and the outcome expected of it; the FEN becomes
// a position first, and the reader or the writer then runs on that. Moves that were read are
// compared by coordinate name, such as e1g1, while refusals are compared by their message. The
// random games need no table: the legal move list is the reference, and each move is written out
// and read back in the position it came from. No case depends on another, so rows can be added or
// reordered freely.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A FEN that cannot be read is recorded as a failure, but the function still returns its position.
// GoogleTest's ASSERT macros need a function returning void, so EXPECT is used here.
chess::Position positionOf(const char* fen) {
    chess::Position position;
    std::string why;
    EXPECT_TRUE(chess::readFen(fen, position, why)) << fen << ": " << why;
    return position;
}

}  // namespace

TEST(ChessSanReading, CastlingEnPassantAndPromotionAreRead) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* san;
        const char* move;
    };
    // Castling is named by the king's own squares, and a promotion adds a small letter for either
    // side: e7e8q for White, a2a1r for BLACK. In the en passant case the FEN's d6 is what makes
    // exd6 possible, since the pawn taken stands on d5.
    const Case cases[] = {
        {"WHITE castles king side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1"},
        {"WHITE castles queen side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", "e1c1"},
        {"BLACK castles with zeros", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "0-0-0", "e8c8"},
        {"castling that checks", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "O-O+", "e1g1"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "e5d6"},
        {"a promotion", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8=Q", "e7e8q"},
        {"a capturing promotion to a knight", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1", "exd8=N",
         "e7d8n"},
        {"BLACK's promotion to a rook", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a1=R", "a2a1r"},
        {"a plain move as the default rules read it", START, "Nf3", "g1f3"},
    };
    for (const Case& c : cases) {
        chess::ChessMove move;
        std::string why;
        EXPECT_TRUE(chess::readSan(c.san, positionOf(c.fen), move, why)) << c.shows << ": " << why;
        EXPECT_EQ(chess::coordinateName(move), c.move) << c.shows;
    }
}

TEST(ChessSanReading, RefusalsSayWhy) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* san;
        const char* why;
    };
    // Each position breaks one condition. "Qkq" lacks White's king side right, the rook on e8
    // checks the king on e1, and the knight on e2 shields its king from such a rook. For "a8+" the
    // suggested text is a8=Q, without the check mark.
    const Case cases[] = {
        {"no right to castle", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "O-O",
         "you cannot castle king side: the king or that rook has moved"},
        {"castling out of check", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O-O",
         "you cannot castle queen side now: your king is in check"},
        {"a promotion without its piece", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8",
         "say what the pawn becomes, as e8=Q"},
        {"a promotion named by its check mark", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8+",
         "say what the pawn becomes, as a8=Q"},
        {"a piece that promotes", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "Ke2=Q",
         "only a pawn reaching the last rank becomes another piece"},
        {"a pawn away from the last rank", START, "e4=Q",
         "only a pawn reaching the last rank becomes another piece"},
        {"a capture of nothing, no en passant square", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "exd6",
         "there is nothing to take on D6"},
        {"a pinned piece", "4r2k/8/8/8/8/8/4N3/4K3 w - - 0 1", "Nc3",
         "that knight move would leave your king attacked"},
        {"not a move", START, "e2-e4", "not a move"},
    };
    for (const Case& c : cases) {
        chess::ChessMove move;
        std::string why;
        EXPECT_FALSE(chess::readSan(c.san, positionOf(c.fen), move, why)) << c.shows;
        // Finding the text at 0 means the message must begin with it; anything after it is
        // accepted.
        EXPECT_EQ(why.find(c.why), 0u) << c.shows << ": " << why;
    }
}

TEST(ChessSanReading, EveryLegalMoveOfRandomGamesReadsBackAsItself) {
    int read = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // The standard fixes the output of mt19937 for a given seed, so a failing game can be
        // replayed.
        std::mt19937 random(seed);
        chess::Position position = chess::initialPosition();
        for (int ply = 0; ply < 120; ++ply) {
            const std::vector<chess::ChessMove> legal = chess::legalMoves(position);
            if (legal.empty()) {
                break;
            }
            for (const chess::ChessMove& move : legal) {
                const std::string san =
                    writeSan(position.board, position.sideToMove, move.move, move.promotion);
                chess::ChessMove back;
                std::string why;
                // ASSERT ends the whole test here, because back would hold no move worth
                // comparing.
                ASSERT_TRUE(chess::readSan(san, position, back, why))
                    << chess::fenOf(position) << ": " << san << ": " << why;
                EXPECT_EQ(back, move) << chess::fenOf(position) << ": " << san;
                ++read;
            }
            // The modulo is sound because an empty list has already left the loop.
            position = chess::afterMove(position, legal[random() % legal.size()]);
        }
    }
    // Guards against passing on too few moves: 12 games of at most 120 plies give 1440 positions
    // at most, so they must average about seven moves each.
    EXPECT_GT(read, 10000);
}

TEST(ChessSan, MarksChecksAndMates) {
    struct Case {
        const char* fen;
        chess::ChessMove move;
        const char* san;
    };
    // A move is file and rank from, then file and rank to, so {5, 2, 5, 4} is e2 to e4. Ra8 mates
    // when the king's own pawns shut it in, but only checks a king with free squares in front. In
    // the last row exf6 needs its x although f6 is empty.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         {Move{5, 2, 5, 4}, EMPTY},
         "e4"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {Move{5, 1, 7, 1}, EMPTY}, "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {Move{5, 8, 3, 8}, EMPTY}, "O-O-O"},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {Move{1, 1, 1, 8}, EMPTY}, "Ra8#"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {Move{1, 1, 1, 8}, EMPTY}, "Ra8+"},
        {"8/1P6/8/8/8/8/8/k3K3 w - - 0 1", {Move{2, 7, 2, 8}, QUEEN}, "b8=Q"},
        {"8/1P6/8/8/8/8/8/1k2K3 w - - 0 1", {Move{2, 7, 2, 8}, ROOK}, "b8=R+"},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
         {Move{5, 5, 6, 6}, EMPTY},
         "exf6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameRules<ChessRules>::markedSan(positionOf(c.fen), c.move), c.san) << c.fen;
    }
}
