// The game loop in process, on positions a game from the start cannot reach quickly (the
// computer without a legal move, a pin that outlasts two turns), and taking back under both
// rule sets.

#include <gtest/gtest.h>

#include <regex>

#include "console/game_loop.h"
#include "console/game_state.h"
#include "console/screen/board_view.h"
#include "records/game_log.h"
#include "tests/console_capture.h"
#include "tests/records_into_folder.h"
#include "tests/run_program.h"
#include "tests/test_helpers.h"

namespace {

class InProcessGame : public RecordsIntoFolder {
  protected:
    InProcessGame() : RecordsIntoFolder("no-move") {}

    // Plays from `fen` with `input` and checks that the computer's turn ends the game for
    // WHITE once its entry has been refused; returns the game's output.
    std::string expectWhiteWins(const char* fen, const std::string& input, const char* finalFen) {
        Board board = boardFromFen(fen);
        const std::string out = captureConsole(input, [&] { playGame(board, STANDARD_BUILD); });
        const std::string finalBoard =
            captureConsole("", [&] { drawBoard(boardFromFen(finalFen)); });
        const std::string ending =
            "Computer:Thinking......\n"
            "Depth 4 computer done in [0-9]+ seconds! Score:-31900\n"
            "AI 2 :Enter the piece to move:    x0\n"
            "INVALID MOVE\n" +
            finalBoard + finalBoard +
            "THE WINNER IS: WHITE SIDE\n\n\nTotal Game Time: [0-9]+ second\n";
        EXPECT_TRUE(std::regex_search(
            out, std::regex(std::regex_replace(ending, std::regex("[|]"), "\\|"))))
            << out;
        EXPECT_EQ(GameState, GAME_OVER);
        EXPECT_EQ(placementText(board), placementText(boardFromFen(finalFen)));
        EXPECT_EQ(out.find("Move Count #3"), std::string::npos) << "the game ended";
        return out;
    }

    // Under the extra keys: a move, the computer's answer, u at the third turn and x. The game
    // is back at its start, the log without the two turns but with the computer's think.
    template <typename Rules>
    void expectTakenBackToTheStart() {
        PlayOptions play;
        play.extraKeys = true;
        const typename Rules::Position start = Rules::initialPosition();
        typename Rules::Position last;
        const std::string out = captureConsole("e2\ne4\nu\nx\n", [&] {
            last = playGame<Rules>(start, SearchSettings{2, 25}, SearchResources{}, 0, {}, play);
        });
        // Each rule set names the moves in its own notation.
        const std::string said = Rules::RULE_SET == RuleSet::CHESS
                                     ? "Taken back: e4 and the answer "
                                     : "Taken back: E2 to E4 and the answer ";
        EXPECT_NE(out.find(said), std::string::npos) << Rules::NAME << "\n" << out;
        const std::string again = out.substr(out.find("Taken back: "));
        EXPECT_NE(again.find("Move Count #1\n"), std::string::npos) << Rules::NAME;
        EXPECT_EQ(again.find("Move Count #2\n"), std::string::npos) << Rules::NAME;
        EXPECT_EQ(placementText(last.board), placementText(start.board)) << Rules::NAME;
        EXPECT_EQ(last.sideToMove, WHITE) << Rules::NAME;
        EXPECT_TRUE(gameLog.moves.empty()) << Rules::NAME;
        EXPECT_EQ(gameLog.timings.size(), 1u) << Rules::NAME << ": the think happened";
        EXPECT_EQ(GameState, GAME_OVER) << Rules::NAME;
    }
};

}  // namespace

TEST_F(InProcessGame, CheckmatedComputerLosesAfterItsRefusedEntry) {
    expectWhiteWins("6k1/5ppp/8/8/8/8/8/R5K1", "a1\na8\n", "R5k1/5ppp/8/8/8/8/8/6K1");
    ASSERT_EQ(gameLog.moves.size(), 1u) << "only the human's move is recorded";
    EXPECT_EQ(gameLog.moves[0].pieceValue, ROOK);
    ASSERT_EQ(gameLog.timings.size(), 1u);
    EXPECT_EQ(gameLog.timings[0].nodes, 0);
}

TEST_F(InProcessGame, StalematedComputerLosesEvenAfterL) {
    expectWhiteWins("7k/5Q2/6K1/8/8/8/8/8", "l\n", "7k/5Q2/6K1/8/8/8/8/8");
    ASSERT_EQ(gameLog.moves.size(), 1u);
    EXPECT_EQ(gameLog.moves[0].pieceValue, 0) << "nothing off the board is read";
    EXPECT_EQ(gameLog.moves[0].faction, 0);
}

TEST_F(InProcessGame, KingExposingRefusalsAreCountedAfreshEachTurn) {
    // The bishop on e2 stays pinned by the rook: twenty tries to move it in one turn, a pawn
    // move, the computer's reply, and twenty more tries in the next turn.
    Board board = boardFromFen("4r2k/6pp/8/8/8/8/P3B3/4K3");
    std::string tries;
    for (int i = 0; i < 20; ++i) {
        tries += "e2\nd3\n";
    }
    const std::string out = captureConsole(tries + "a2\na3\n" + tries + "x\n",
                                           [&] { playGame(board, STANDARD_BUILD); });
    EXPECT_EQ(out.find("THE WINNER IS"), std::string::npos) << "the refusal limit never ends it";
    EXPECT_NE(out.find("Move Count #3"), std::string::npos);
    const std::string third = out.substr(out.find("Move Count #3"));
    int refusedInTheThirdTurn = 0;
    for (std::size_t at = third.find("INVALID MOVE"); at != std::string::npos;
         at = third.find("INVALID MOVE", at + 1)) {
        ++refusedInTheThirdTurn;
    }
    EXPECT_EQ(refusedInTheThirdTurn, 21) << "twenty tries, then the x";
    ASSERT_EQ(gameLog.moves.size(), 2u);
    EXPECT_EQ(gameLog.moves[0].toY, 3) << "the pawn move";
}

TEST_F(InProcessGame, TakingBackGoesBackToTheStartUnderTheDefaultRules) {
    expectTakenBackToTheStart<OrvantRules>();
}

TEST_F(InProcessGame, TakingBackGoesBackToTheStartUnderTheRulesOfChess) {
    expectTakenBackToTheStart<ChessRules>();
}
