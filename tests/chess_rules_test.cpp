/*
 * Checks the chess rules by calling them directly, without running a program. Positions come from
 * FEN text, and the results are turned back into text, either coordinate names or FEN, so that a
 * failure can be read and replayed by hand. The tests build on one another: the order of
 * candidates, then which moves are legal, then the state after a move, and at the end whole move
 * trees counted against known totals. The FEN reader's refusals are tested on their own, down to
 * the wording. Each case starts from a fresh position, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/chess/fen.h"
#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/chess/perft.h"
#include "tests/test_helpers.h"

namespace {

// Keeps the order of the list and puts one space between names, with none at the end, so that a
// whole list can be compared as a single string.
std::string namesOf(const std::vector<chess::ChessMove>& moves) {
    std::string text;
    for (const chess::ChessMove& move : moves) {
        text += (text.empty() ? "" : " ") + chess::coordinateName(move);
    }
    return text;
}

std::string candidatesOf(const std::string& fen) {
    std::vector<chess::ChessMove> candidates;
    chess::generateCandidates(chessPositionFrom(fen), candidates);
    return namesOf(candidates);
}

}  // namespace

// The text is compared unsorted, so a generator that yields the right moves in another order fails
// here.
TEST(ChessRules, CandidatesExtendTheDefaultOrder) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* expected;
    };
    // The expected lists go from rank 8 down to rank 1 and from file h to file a, whichever side
    // moves: g8 and b8 come before h7, and the pawn on d5 before the king on e1. Within a piece
    // the steps turn with the side, so WHITE's king tries d1 before f1 and BLACK's f8 before d8.
    // Castling does not turn: g comes before c for both.
    const Case cases[] = {
        {"the start is the default order",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1",
         "g8h6 g8f6 b8c6 b8a6 h7h6 h7h5 g7g6 g7g5 f7f6 f7f5 e7e6 e7e5 d7d6 d7d5 c7c6 c7c5 b7b6 "
         "b7b5 a7a6 a7a5"},
        {"castling follows the king's steps, king side first", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1",
         "h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g1 h1f1 e1e2 e1d1 e1f1 e1d2 e1f2 e1g1 e1c1 a1a2 "
         "a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1"},
        {"black castles as seen from its own side", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1",
         "h8h7 h8h6 h8h5 h8h4 h8h3 h8h2 h8h1 h8g8 h8f8 e8e7 e8f8 e8d8 e8f7 e8d7 e8g8 e8c8 a8a7 "
         "a8a6 a8a5 a8a4 a8a3 a8a2 a8a1 a8b8 a8c8 a8d8"},
        {"no castling through a piece, nor without the right", "4k3/8/8/8/8/8/8/RN2K2R w K - 0 1",
         "h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g1 h1f1 e1e2 e1d1 e1f1 e1d2 e1f2 e1g1 b1a3 b1c3 "
         "b1d2 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8"},
        {"en passant follows the pawn's other captures", "4k3/8/8/2pPp3/8/8/8/4K3 w - e6 0 1",
         "d5d6 d5e6 e1e2 e1d1 e1f1 e1d2 e1f2"},
        {"each promotion is queen, rook, bishop, knight", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1",
         "a7a8q a7a8r a7a8b a7a8n a7b8q a7b8r a7b8b a7b8n e1e2 e1d1 e1f1 e1d2 e1f2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(candidatesOf(c.fen), c.expected) << c.shows;
    }
}

TEST(ChessRules, LegalityOfCastlingEnPassantAndPins) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* expected;
    };
    // What is missing from a list matters as much as what is in it. With the rook on f2, f1 is
    // attacked, so e1g1 is absent while e1c1 stays. With the rook on b2, only b1 is attacked,
    // which the king does not cross. In the en passant case b5c6 would take both pawns off the
    // fifth rank and open the line from the rook on h5 to the king on a5.
    const Case cases[] = {
        {"no castling out of check", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", "e1d1 e1f1 e1e2"},
        {"no castling through an attacked square", "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1",
         "e1d1 e1c1 e1f2 h1f1 h1g1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 a1a2 a1a3 a1a4 a1a5 a1a6 "
         "a1a7 a1a8 a1b1 a1c1 a1d1"},
        {"a queen side rook may pass an attacked b1", "4k3/8/8/8/8/8/1r6/R3K3 w Q - 0 1",
         "e1d1 e1f1 e1c1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1"},
        {"en passant that would bare the king along the rank is refused",
         "8/8/8/KPp4r/8/8/8/7k w - c6 0 1", "b5b6 a5a6 a5a4 a5b6"},
        {"en passant answers the pawn's check", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1",
         "e4d3 c5c6 c5c4 c5b5 c5d5 c5b4 c5d4 c5b6 c5d6"},
    };
    for (const Case& c : cases) {
        std::vector<chess::ChessMove> legal = chess::legalMoves(chessPositionFrom(c.fen));
        std::vector<std::string> names;
        for (const chess::ChessMove& move : legal) {
            names.push_back(chess::coordinateName(move));
        }
        // Both lists are sorted, as order is the matter of the test above. A move missing, added
        // or given twice still makes them differ.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected;
        std::string text = c.expected;
        // Cuts the text at its spaces. For e1d1 e1f1 e1e2 the names start at 0, 5 and 10; after
        // the last no space is found, so substr takes the rest and start becomes 14, the size,
        // which ends the loop.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(' ', start);
            expected.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.shows;
    }
}

TEST(ChessRules, AfterMoveKeepsTheExtraState) {
    struct Case {
        const char* shows;
        const char* fen;
        // Four numbers, file and rank from and then to, counted from 1, and the piece promoted to,
        // or EMPTY. So 5, 2, 5, 4 is e2e4, and castling is the king's own move, 5, 1, 7, 1.
        chess::ChessMove move;
        const char* expected;
    };
    // One move can touch several fields. When the rook on h1 takes on h8, WHITE loses K because
    // its rook has left and BLACK loses k because its rook is gone; the capture sets the half-move
    // clock from 5 to 0, and the move number stays 9 because BLACK has yet to move.
    const Case cases[] = {
        {"a double step leaves its en passant square",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         {{5, 2, 5, 4}, EMPTY},
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {"castling king side moves the rook and ends both rights",
         "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 9",
         {{5, 1, 7, 1}, EMPTY},
         "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 6 9"},
        {"castling queen side for black, the move number grows",
         "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 5 9",
         {{5, 8, 3, 8}, EMPTY},
         "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 6 10"},
        {"taking a rook at home ends its right",
         "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 9",
         {{8, 1, 8, 8}, EMPTY},
         "r3k2R/8/8/8/8/8/8/R3K3 b Qq - 0 9"},
        {"en passant takes the pawn beside",
         "4k3/8/8/3pP3/8/8/8/4K3 w - d6 3 20",
         {{5, 5, 4, 6}, EMPTY},
         "4k3/8/3P4/8/8/8/8/4K3 b - - 0 20"},
        {"a promotion makes the chosen piece",
         "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1",
         {{1, 7, 2, 8}, KNIGHT},
         "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
    };
    for (const Case& c : cases) {
        // Comparing the whole FEN holds the side to move, rights, en passant square and clocks to
        // account as well as the pieces.
        EXPECT_EQ(chess::fenOf(chess::afterMove(chessPositionFrom(c.fen), c.move)), c.expected)
            << c.shows;
    }
}

TEST(ChessRules, FenReaderRefusesWhatChessCannotReach) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* error;
    };
    // Each FEN has one thing wrong, and the message must name it. An en passant square is judged
    // by the side to move: with WHITE to move it must lie behind a BLACK pawn that has just made a
    // double step, so d6 can be right and d3 cannot, and d6 also needs the pawn on d5.
    const Case cases[] = {
        {"castling right without the rook", "4k3/8/8/8/8/8/8/4K3 w K - 0 1",
         "castling right K needs its king on e1 and its rook on h1"},
        {"castling right with the king moved", "r3k2r/8/8/8/8/8/8/R2K3R w Q - 0 1",
         "castling right Q needs its king on e1 and its rook on a1"},
        {"castling letter twice", "r3k2r/8/8/8/8/8/8/R3K2R w KK - 0 1",
         "castling rights 'KK' are not - or some of KQkq once"},
        {"castling letter unknown", "r3k2r/8/8/8/8/8/8/R3K2R w X - 0 1",
         "castling rights 'X' are not - or some of KQkq once"},
        {"en passant square on the wrong rank", "4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1",
         "en passant square d3 was not passed over by a double step of BLACK's pawn"},
        {"en passant square without the pawn", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1",
         "en passant square d6 was not passed over by a double step of BLACK's pawn"},
        {"en passant square not a square", "4k3/8/8/3pP3/8/8/8/4K3 w - z9 0 1",
         "en passant square 'z9' is not - or a square"},
        {"two white kings", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "WHITE has 2 kings, not one"},
        {"a pawn on the last rank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "a pawn stands on a8"},
        {"the side not to move in check", "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1",
         "BLACK is in check but not to move"},
        {"a bad clock", "4k3/8/8/8/8/8/8/4K3 w - - x 1",
         "half-move clock 'x' is not a number from 0 to 100000"},
        {"move number 0", "4k3/8/8/8/8/8/8/4K3 w - - 0 0",
         "full-move number '0' is not a number from 1 to 100000"},
        {"a seventh field", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 x", "more than six fields"},
        {"no castling field", "4k3/8/8/8/8/8/8/4K3 w", "missing castling rights"},
        {"no en passant field", "4k3/8/8/8/8/8/8/4K3 w -", "missing en passant square"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that a message left over from the case before cannot pass
        // for this one's.
        chess::Position position;
        std::string error;
        EXPECT_FALSE(chess::readFen(c.fen, position, error)) << c.shows;
        EXPECT_EQ(error, c.error) << c.shows;
    }
    chess::Position position;
    std::string error;
    // The other half of the rule: the first four fields are required, but the clocks may be
    // missing and are then 0 and 1. ASSERT stops here on a refusal, since the position would not
    // be worth comparing.
    ASSERT_TRUE(chess::readFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6", position, error)) << error;
    EXPECT_EQ(chess::fenOf(position), "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 0 1")
        << "the clocks may be left out";
}

// The published counts of the usual perft suite, at the depths the plain rules reach quickly;
// the fast count goes deeper in its own test and the bench.
TEST(ChessRules, PlainPerftMatchesPublishedCounts) {
    struct Case {
        const char* shows;
        const char* fen;
        std::vector<std::uint64_t> counts;  // from depth 1
    };
    // A count is the number of move sequences of that length: from the start, WHITE's 20 moves
    // with 20 replies to each give 400. Such totals catch errors that the small cases above miss,
    // since one wrong move anywhere in the tree changes them.
    const Case cases[] = {
        {"the start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902}},
        {"Kiwipete",
         "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
         {48, 2039, 97862}},
        {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
        {"position 4",
         "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
         {6, 264, 9467}},
        {"position 5",
         "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
         {44, 1486, 62379}},
        {"position 6",
         "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
         {46, 2079, 89890}},
    };
    for (const Case& c : cases) {
        const chess::Position position = chessPositionFrom(c.fen);
        // Depth 1 is held at index 0. The shallow depths are checked first, so the first failure
        // printed for a position is the shortest tree that shows the error.
        for (std::size_t depth = 1; depth <= c.counts.size(); ++depth) {
            EXPECT_EQ(chess::plainPerft(position, static_cast<int>(depth)), c.counts[depth - 1])
                << c.shows << " depth " << depth;
        }
    }
}
