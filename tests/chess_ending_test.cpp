/*
 * Checks the ending rules of chess directly on positions built from FEN, with no game loop or
 * console around them. endingOf judges a position together with the repetition keys of the
 * positions before it, so the caller has to collect those keys with repetitionKey as the moves are
 * made. The resulting Ending then goes to endingLine for its words and to isDraw for its kind.
 * hasMatingMaterial stands apart: it looks at a board for one side and needs no history. Where a
 * table has a `shows` text, that text names the failing row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/chess/ending.h"
#include "rules/chess/fen.h"
#include "rules/chess/legality.h"
#include "tests/test_helpers.h"

TEST(ChessEnding, EachEndingIsFoundInItsPosition) {
    struct Case {
        const char* shows;
        const char* fen;
        chess::Ending expected;
    };
    using chess::Ending;
    // The fifth FEN field counts plies since the last capture or pawn move, so 100 there means
    // fifty moves by each side. The clock rows keep a rook on the board so that insufficient
    // material cannot answer first. The last row meets two endings at once, mate and a clock of
    // 100, and fixes that mate takes precedence.
    const Case cases[] = {
        {"mated on the back rank", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", Ending::CHECKMATE},
        {"a check that can be answered", "R5k1/5pp1/8/8/8/8/8/6K1 b - - 0 1", Ending::NONE},
        {"no move, not in check", "7k/8/6Q1/8/8/8/8/K7 b - - 0 1", Ending::STALEMATE},
        {"king against king", "8/8/4k3/8/8/3K4/8/8 w - - 0 1", Ending::INSUFFICIENT_MATERIAL},
        {"king and bishop against king", "8/8/4k3/8/8/3KB3/8/8 b - - 0 1",
         Ending::INSUFFICIENT_MATERIAL},
        {"king and knight against king", "8/8/4kn2/8/8/3K4/8/8 w - - 0 1",
         Ending::INSUFFICIENT_MATERIAL},
        {"two knights can still mate by a blunder", "8/8/4kn2/8/8/3K1N2/8/8 w - - 0 1",
         Ending::NONE},
        {"a pawn is enough material", "8/8/4k3/8/8/3KP3/8/8 w - - 0 1", Ending::NONE},
        {"a hundred plies without capture or pawn move", "8/8/2k5/8/8/3KR3/8/8 w - - 100 80",
         Ending::FIFTY_MOVES},
        {"ninety-nine are not yet enough", "8/8/2k5/8/8/3KR3/8/8 w - - 99 80", Ending::NONE},
        {"a mate on the hundredth ply still wins", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 100 80",
         Ending::CHECKMATE},
    };
    // The empty history rules out a repetition, so each result comes from the position and its
    // clock alone.
    for (const Case& c : cases) {
        EXPECT_EQ(chess::endingOf(chessPositionFrom(c.fen), {}), c.expected) << c.shows;
    }
}

TEST(ChessEnding, TheThirdRepetitionDraws) {
    chess::Position position =
        chessPositionFrom("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // Squares are file and rank counted from 1, so {7, 1, 6, 3} is g1 to f3. Both king's knights
    // go out and back, which restores the start after four plies with castling rights untouched.
    const chess::ChessMove shuffle[] = {
        {{7, 1, 6, 3}, EMPTY}, {{7, 8, 6, 6}, EMPTY}, {{6, 3, 7, 1}, EMPTY}, {{6, 6, 7, 8}, EMPTY}};
    std::vector<std::string> seen;
    std::vector<chess::Ending> endings;
    for (int round = 0; round < 2; ++round) {
        for (const chess::ChessMove& move : shuffle) {
            // The key is taken before the move, so `seen` holds the earlier positions and not the
            // one being judged. After ply 8 it has the start at indexes 0 and 4, and the current
            // position makes the third.
            seen.push_back(chess::repetitionKey(position));
            position = chess::afterMove(position, move);
            endings.push_back(chess::endingOf(position, seen));
        }
    }
    // Stops short of the last entry. Ply 4 is among those checked: the start stands there for the
    // second time, which must not draw yet.
    for (std::size_t i = 0; i + 1 < endings.size(); ++i) {
        EXPECT_EQ(endings[i], chess::Ending::NONE) << "ply " << i + 1;
    }
    EXPECT_EQ(endings.back(), chess::Ending::THREEFOLD_REPETITION)
        << "the start stands for the third time";
    EXPECT_STREQ(chess::endingLine(endings.back()), "Draw by threefold repetition");
}

TEST(ChessEnding, AnEnPassantSquareCountsOnlyWhenItCanBeTaken) {
    struct Case {
        const char* shows;
        // The last two rows use this pair for clocks and castling rights instead of an en passant
        // square.
        const char* withSquare;
        const char* without;
        bool same;
    };
    // In the pinned row the black king on a4 and the white rook on h4 share a rank with both
    // pawns. Taking on e3 would lift both pawns off that rank and open the king to the rook, so
    // the capture is illegal and the square must not change the key.
    const Case cases[] = {
        {"no pawn can take: the same position", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1",
         "4k3/8/8/8/4P3/8/8/4K3 b - - 0 1", true},
        {"a pawn can take: another position", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1",
         "4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1", false},
        {"a pinned pawn cannot take: the same position", "8/8/8/8/k2pP2R/8/8/4K3 b - e3 0 1",
         "8/8/8/8/k2pP2R/8/8/4K3 b - - 0 1", true},
        {"the clocks do not count", "4k3/8/8/8/8/8/8/R3K3 w Q - 3 9",
         "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", true},
        {"castling rights count", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1",
         "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chess::repetitionKey(chessPositionFrom(c.withSquare)) ==
                      chess::repetitionKey(chessPositionFrom(c.without)),
                  c.same)
            << c.shows;
    }
}

TEST(ChessEnding, EachEndingHasItsLine) {
    using chess::Ending;
    const std::pair<Ending, const char*> lines[] = {
        {Ending::NONE, ""},
        {Ending::CHECKMATE, "Checkmate"},
        {Ending::STALEMATE, "Draw by stalemate"},
        {Ending::THREEFOLD_REPETITION, "Draw by threefold repetition"},
        {Ending::FIFTY_MOVES, "Draw by the fifty-move rule"},
        {Ending::INSUFFICIENT_MATERIAL, "Draw by insufficient material"},
    };
    for (const auto& [ending, line] : lines) {
        EXPECT_STREQ(chess::endingLine(ending), line);
        // rfind with position 0 matches only at the start of the text, so isDraw must be true
        // exactly for the lines that begin with "Draw"; the empty line and "Checkmate" do not.
        EXPECT_EQ(chess::isDraw(ending), std::string(line).rfind("Draw", 0) == 0) << line;
    }
}

TEST(ChessEnding, ASideHasMaterialToMateWithUnlessNoSeriesOfMovesMates) {
    struct Case {
        const char* shows;
        // Only the first FEN field, since side to move, rights and clocks play no part here.
        const char* placement;
        std::int32_t side;
        bool mates;
    };
    // Bishop rows depend on square colours: c1, e3 and d2 are all dark, while d1 and f1 are light.
    // Moving a bishop by one file in these strings turns the row into a different case.
    const Case cases[] = {
        {"a bare king", "4k3/8/8/8/8/8/3q4/4K3", WHITE, false},
        {"the queen against it", "4k3/8/8/8/8/8/3q4/4K3", BLACK, true},
        {"a knight against a bare king", "4k3/8/8/8/8/8/8/3NK3", WHITE, false},
        {"a knight against a pawn, which can block the king in", "4k3/4p3/8/8/8/8/8/3NK3", WHITE,
         true},
        {"two knights", "4k3/8/8/8/8/8/8/2NNK3", WHITE, true},
        {"a bishop against a bare king", "4k3/8/8/8/8/8/8/2B1K3", WHITE, false},
        {"bishops of one colour against a bishop of that colour", "4k3/8/8/8/8/4B3/3b4/2B1K3",
         WHITE, false},
        {"bishops of one colour against a bishop of the other", "4k3/8/8/8/8/4B3/8/2BbK3", WHITE,
         true},
        {"bishops of both colours", "4k3/8/8/8/8/8/8/2B1KB2", WHITE, true},
        {"a bishop against a knight", "4k3/8/8/8/8/8/5n2/2B1K3", WHITE, true},
        {"a bishop and a knight", "4k3/8/8/8/8/8/8/2BNK3", WHITE, true},
        {"a rook", "4k3/8/8/8/8/8/8/R3K3", WHITE, true},
        {"a pawn", "4k3/8/8/8/8/8/P7/4K3", WHITE, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chess::hasMatingMaterial(boardFromFen(c.placement), c.side), c.mates) << c.shows;
    }
}
