// The game under the rules of chess, in process, from positions that show each rule: castling,
// en passant, the four promotions by the human and by the computer, check, and each ending.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "console/game_loop.h"
#include "console/game_state.h"
#include "rules/chess/fen.h"
#include "tests/console_capture.h"

namespace {

// Shared by all games below. The computer's expected moves are those it finds with these settings,
// so changing them can change which move a case sees.
constexpr SearchSettings QUICK{2, 25};

// What a finished game leaves to check: the captured console text and the last position as FEN.
struct Played {
    std::string out;
    std::string finalFen;
};

// Runs a whole game from a FEN position on scripted input. The input has to bring the game to its
// end, either by an ending on the board or by a final "x".
Played play(const std::string& fen, const std::string& input) {
    chess::Position position;
    std::string error;
    // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(chess::readFen(fen, position, error)) << fen << ": " << error;
    Played played;
    played.out = captureConsole(
        input, [&] { played.finalFen = chess::fenOf(playGame<ChessRules>(position, QUICK)); });
    // GameState is global and outlives the call, so it is checked right after each game.
    EXPECT_EQ(GameState, GAME_OVER);
    return played;
}

bool says(const Played& played, const std::string& line) {
    return played.out.find(line) != std::string::npos;
}

}  // namespace

TEST(ChessGame, TheHumanCastlesTakesEnPassantAndPromotes) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* input;
        // The computer answers before "x" ends the game, so a pattern covers only ranks its reply
        // is not expected to disturb. "^" ties it to the eighth rank and "$" to the first. For en
        // passant, "/3P4/8/" wants the pawn on d6 and the rank below it empty, which shows that
        // the taken pawn on d5 is gone.
        const char* finalPlacement;  // a pattern of the last position's placement
        const char* listed;          // a line the possible-move list shows
    };
    const Case cases[] = {
        {"castling king side", "r3k2r/p6p/8/8/8/8/P6P/R3K2R w KQkq - 0 1", "e1\ng1\nx\n", "/R4RK1$",
         "Possible Move: (E,1) to (G,1)"},
        {"castling queen side", "r3k2r/p6p/8/8/8/8/P6P/R3K2R w KQkq - 0 1", "e1\nc1\nx\n",
         "/2KR3R$", "Possible Move: (E,1) to (C,1)"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5\nd6\nx\n", "/3P4/8/",
         "Possible Move: (E,5) to (D,6)"},
        {"promotion to a queen by an empty line", "7k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7\na8\n\nx\n",
         "^Q", "Possible Move: (A,7) to (A,8)"},
        {"promotion to a rook, after an answer that is none", "7k/P7/8/8/8/8/8/4K3 w - - 0 1",
         "a7\na8\nk\nR\nx\n", "^R", "Promote to (Q, R, B, N): Promote to (Q, R, B, N): "},
        {"promotion to a bishop", "7k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7\na8\nb\nx\n", "^B",
         "Promote to (Q, R, B, N): "},
        {"promotion to a knight", "7k/P7/8/8/8/8/8/4K3 w - - 0 1", "a7\na8\nn\nx\n", "^N",
         "Promote to (Q, R, B, N): "},
    };
    for (const Case& c : cases) {
        const Played played = play(c.fen, c.input);
        EXPECT_TRUE(says(played, c.listed)) << c.shows << "\n" << played.out;
        // Cut at the first space so that "$" in a pattern means the end of the first rank and not
        // the end of the whole FEN.
        const std::string placement = played.finalFen.substr(0, played.finalFen.find(' '));
        EXPECT_TRUE(std::regex_search(placement, std::regex(c.finalPlacement)))
            << c.shows << ": " << played.finalFen;
    }
}

TEST(ChessGame, TheComputerCastlesTakesEnPassantAndPromotes) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* move;  // as the computer shows it
        // Joined directly to `move` in the search, so the piece name, and any check or mate line,
        // must follow the destination with nothing in between.
        const char* named;
        // Searched in the whole FEN, not only the placement. The space in "/3b4 " therefore ties
        // that row to the first rank, the last one before the side to move.
        const char* finalPlacement;
    };
    const Case cases[] = {
        {"castling", "4k2r/8/8/8/8/8/8/4K3 b k - 0 1",
         "Enter the piece to move:    E8\nAI 2 "
         ":Enter the Destination: G8\n",
         "", "5rk1"},
        {"en passant", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1",
         "Enter the piece to move:    D4\nAI 2 :Enter the Destination: E3\n", "", "4p3"},
        {"a queen", "4k3/8/8/8/8/8/1p6/R3K3 b - - 0 1", "Enter the Destination: A1\n", "QUEEN\n",
         "q3K3"},
        {"a rook, with mate", "8/7n/8/3k4/8/8/4pr2/7K b - - 0 1", "Enter the Destination: E1\n",
         "ROOK\nWHITE is in check\nCheckmate\n", "4r2K"},
        {"a bishop, with check", "r1b2b1r/4kNpp/1p4qn/p2Pp3/4pPn1/5N2/PRp1K1PP/3R4 b - - 2 30",
         "Enter the Destination: D1\n", "BISHOP\nWHITE is in check\n", "/3b4 "},
        {"a knight", "8/8/5k2/Q3R3/8/5K2/4p3/8 b - - 0 1", "Enter the Destination: E1\n",
         "KNIGHT\n", "4n3"},
    };
    for (const Case& c : cases) {
        // Black is to move in each position, so the computer plays first and "x" is there for the
        // human's turn that follows.
        const Played played = play(c.fen, "x\n");
        EXPECT_TRUE(says(played, std::string(c.move) + c.named)) << c.shows << "\n" << played.out;
        EXPECT_NE(played.finalFen.find(c.finalPlacement), std::string::npos)
            << c.shows << ": " << played.finalFen;
    }
}

TEST(ChessGame, CheckAndEveryEndingAreSaid) {
    struct Case {
        const char* shows;
        const char* fen;
        // Only the check row ends with "x"; in the others the ending itself has to stop the game,
        // as the input runs out there.
        const char* input;
        const char* said;
    };
    // The fifty-move row starts with a clock of 99, and the rook's step to a2 makes it 100. In the
    // repetition row black can only shuttle between h8 and g8 while the white king goes b1, a1 and
    // back. Four plies restore the start, so after eight it stands for the third time, on the
    // computer's move.
    const Case cases[] = {
        {"check", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "a1\na8\nx\n", "BLACK is in check\n"},
        {"checkmate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1\na8\n",
         "BLACK is in check\nCheckmate\n"},
        {"stalemate", "7k/8/8/6Q1/8/8/8/K7 w - - 0 1", "g5\ng6\n", "Draw by stalemate\n"},
        {"insufficient material", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1\nd2\n",
         "Draw by insufficient material\n"},
        {"the fifty-move rule", "4k3/8/8/8/8/8/8/R3K3 w - - 99 60", "a1\na2\n",
         "Draw by the fifty-move rule\n"},
        {"threefold repetition: the computer's king has one move each time",
         "7k/7p/7P/8/8/8/8/1K3R2 w - - 0 1", "b1\na1\na1\nb1\nb1\na1\na1\nb1\n",
         "Draw by threefold repetition\n"},
    };
    for (const Case& c : cases) {
        const Played played = play(c.fen, c.input);
        EXPECT_TRUE(says(played, c.said)) << c.shows << "\n" << played.out;
    }
    const Played mate = play("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1\na8\n");
    EXPECT_TRUE(says(mate, "THE WINNER IS: WHITE SIDE\n")) << mate.out;
}

TEST(ChessGame, LCannotGiveUpATurnAndRefusalsAskAgain) {
    // The piece is typed again before every new destination because a refusal returns to the
    // choice of piece. The rook on e2 guards d2, and h1 is out of the king's reach, so both are
    // refused; e2 is unguarded and can be taken.
    const Played played = play("4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "l\ne1\nd2\ne1\nh1\ne1\ne2\nx\n");
    EXPECT_TRUE(says(played, "A turn cannot be given up in standard chess\n")) << played.out;
    EXPECT_TRUE(says(played, "Move doesnt exist in moveset\nINVALID MOVE\n")) << played.out;
    EXPECT_NE(played.finalFen.find("4K3"), std::string::npos)
        << "the king took the rook after a refused step into check: " << played.finalFen;
}
