// What only the rules of chess have, through the real program: the computer's own castling and
// promotions, an ending by insufficient material, taking back that forgets the positions seen,
// and the human castling as BLACK. What both rule sets share (playing as BLACK, the extra
// keys) is in play_your_way_test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/chess/fen.h"
#include "rules/chess/legality.h"
#include "tests/chess_games.h"
#include "tests/rules_of_play.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// Replays the names from the initial position by matching each against the legal moves, so a
// promotion needs its fifth letter: f2f1 alone would match none of the four moves to f1. A name
// that matches no legal move leaves the position and the side to move as they were.
chess::Position positionAfter(const std::vector<std::string>& moves) {
    chess::Position position = chess::initialPosition();
    for (const std::string& name : moves) {
        for (const chess::ChessMove& move : chess::legalMoves(position)) {
            if (chess::coordinateName(move) == name) {
                position = chess::afterMove(position, move);
                break;
            }
        }
    }
    return position;
}

// The last move element of a saved game.
std::string lastTurn(const std::string& saved) {
    // The four leading spaces are part of the search, so it depends on the indentation of the
    // saved file. The text returned runs on to the end of the file, closing tag included.
    const std::size_t at = saved.rfind("    <move>");
    return at == std::string::npos ? "" : saved.substr(at);
}

}  // namespace

// Each game is judged twice at the same depth: the bench chooses from the position's FEN, and the
// program chooses after resuming the same moves from a saved game. Both must come to the same
// move.
TEST(ChessComputer, PromotesToEachPieceAndCastlesOnBothSidesAsTheBenchThinks) {
    struct Case {
        const char* shows;
        const std::vector<std::string>& before;
        int depth;
        const char* expected;  // the computer's move, which the bench must agree with
        const char* saidOrSaved;
    };
    const Case cases[] = {
        {"a queen", CHESS_QUEEN_PROMOTION, 1, "f2f1q", "<promotion>QUEEN</promotion>"},
        {"a rook", CHESS_ROOK_PROMOTION, 2, "e2e1r", "<promotion>ROOK</promotion>"},
        {"a bishop", CHESS_BISHOP_PROMOTION, 2, "c2d1b", "<promotion>BISHOP</promotion>"},
        {"a knight", CHESS_KNIGHT_PROMOTION, 2, "f2f1n", "<promotion>KNIGHT</promotion>"},
        {"WHITE castles king side", CHESS_WHITE_KING_SIDE, 2, "e1g1", "(E,1)-(G,1)"},
        {"WHITE castles queen side", CHESS_WHITE_QUEEN_SIDE, 1, "e1c1", "(E,1)-(C,1)"},
        {"BLACK castles king side", CHESS_BLACK_KING_SIDE, 1, "e8g8", "(E,8)-(G,8)"},
    };
    for (const Case& c : cases) {
        const chess::Position position = positionAfter(c.before);
        const std::string bench = benchChoice(chess::fenOf(position), c.depth, 25, CHESS_RULES);
        // EXPECT lets the case go on if the bench's choice has changed, because the program below
        // is held to the bench's answer and not to the table's.
        EXPECT_EQ(bench, c.expected) << c.shows << ": the position still shows what it should";
        std::string saved;
        // The human gets the side that is not to move, so the resumed game opens with the
        // computer's turn. The queen game has 45 moves, which leaves BLACK to move and makes the
        // human WHITE.
        const ProgramRun run = resumeCrafted(CHESS_RULES, c.before, opponentOf(position.sideToMove),
                                             {"--depth", std::to_string(c.depth)}, "x\n\n", saved);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_EQ(computersFirstMove(run.out), bench) << c.shows << "\n" << run.out;
        // Only the last turn is searched, since an earlier turn may be a promotion too, as a2a1b
        // is in the rook game.
        EXPECT_NE(lastTurn(saved).find(c.saidOrSaved), std::string::npos) << c.shows << "\n"
                                                                          << lastTurn(saved);
    }
}

TEST(ChessEnding, InsufficientMaterialIsSaidAndSaved) {
    const std::vector<std::string>& game = CHESS_INSUFFICIENT_MATERIAL;
    // The game is resumed one move short, and the human types the last one: f5f4 becomes the lines
    // f5 and f4.
    const std::vector<std::string> before(game.begin(), game.end() - 1);
    const std::string last = game.back();
    std::string saved;
    const ProgramRun run =
        resumeCrafted(CHESS_RULES, before, WHITE, {"--depth", "1"},
                      last.substr(0, 2) + "\n" + last.substr(2, 2) + "\n\n", saved);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Draw by insufficient material"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Computer:Thinking"), std::string::npos) << "the game is over";
    EXPECT_EQ(saved, chessSavedGameOfMoves(game));
}

TEST(ChessExtraKeys, TakingBackForgetsThePositionsSeen) {
    // Two knights out and home again: the start is seen twice, and each move out once more
    // would make a threefold repetition if the taken back turns were still counted.
    const std::vector<std::string> before = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string saved;
    // The position after g1f3 stands once in the four moves before. If turns taken back still
    // counted, the first try here would be its second time and the next try its third, a draw.
    const ProgramRun run =
        resumeCrafted(CHESS_RULES, before, WHITE, {"--depth", "1", "--extra-keys"},
                      "g1f3\nu\ng1f3\nu\ng1f3\nu\nb1c3\nx\n\n", saved);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("Draw by threefold repetition"), std::string::npos) << run.out;
    // Four turns came before, so a g1f3 left in the record would have index 5. The index is needed
    // because the game rightly holds g1f3 as its first turn.
    EXPECT_EQ(saved.find("(G,1)-(F,3)</coordinates>\n        <info>\n            <moveindex>5"),
              std::string::npos);
    EXPECT_NE(saved.find("(B,1)-(C,3)"), std::string::npos);
}

TEST(ChessAsBlack, TheHumanCastlesQueenSideAsTheKingsTwoSquareMove) {
    const std::vector<std::string> before = {"d2d4", "d7d5", "c2c4", "b8c6", "b1c3",
                                             "c8f5", "g1f3", "d8d7", "e2e3"};
    std::string saved;
    const ProgramRun run =
        resumeCrafted(CHESS_RULES, before, BLACK, {"--depth", "1"}, "e8\nc8\nx\n\n", saved);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Possible Move: (E,8) to (C,8)"), std::string::npos)
        << "among the king's moves\n"
        << run.out;
    EXPECT_EQ(run.out.find("INVALID MOVE"), std::string::npos) << run.out;
    std::vector<std::string> played = before;
    played.push_back("e8c8");
    const std::string expected = craftedSavedGame(CHESS_RULES, played, BLACK);
    const std::string end = "</moveset>\n";
    // The computer's reply to the castling is not fixed here, so only the start of the file is
    // compared: without its closing tag, the expected file is a prefix holding the ten known
    // turns.
    EXPECT_EQ(saved.substr(0, expected.size() - end.size()),
              expected.substr(0, expected.size() - end.size()))
        << saved;
}
