/*
 * Checks how typed text becomes a square and two squares become a move. captureConsole feeds a
 * string in as the input and returns what was printed, while the answers come back through
 * reference parameters and the global GameState. The first tests take readSquare alone; the later
 * ones run askMove, for a human who types both squares and for an AIPlayer whose move comes from
 * its search. GameState outlives a test, so those that check it first set it to GAME_RUNNING.
 */
#include <gtest/gtest.h>

#include "console/game_state.h"
#include "console/move_entry.h"
#include "records/game_log.h"
#include "tests/console_capture.h"
#include "tests/test_helpers.h"

namespace {

struct Read {
    bool accepted = false;
    // No single character can produce -1000, so finding it afterwards proves that the square was
    // never written. A refused square does get its computed numbers.
    std::int32_t file = -1000;
    std::int32_t rank = -1000;
    std::string printed;
};

Read readHumanSquare(const std::string& line, int role) {
    const Player human;
    const Board board = initialBoard();
    Read read;
    // An earlier case may have ended the game, so the state is set afresh for each line read.
    GameState = GAME_RUNNING;
    read.printed = captureConsole(
        line, [&] { read.accepted = readSquare(human, board, role, read.file, read.rank); });
    return read;
}

}  // namespace

TEST(ReadSquare, TypedSquaresAndTheirRefusals) {
    struct Case {
        std::string line;
        int role;
        bool accepted;
        int file, rank;
        const char* printed;
    };
    // The file is the capital letter's code minus 64 and the rank the digit's code minus 48, so
    // "e2" gives 69 - 64 = 5 and 50 - 48 = 2. A missing character counts as 0, which is why an
    // empty line gives -64 and -48. The byte 0xE9 is -23 as a signed char and gives -87 and -71.
    // Squares off the board are refused without a message; an empty or enemy square gets one when
    // a piece is asked for.
    const Case cases[] = {
        {"e2\n", PIECE_ROLE, true, 5, 2, ""},
        {"E2\n", PIECE_ROLE, true, 5, 2, ""},
        {"e2 and more text\n", PIECE_ROLE, true, 5, 2, ""},
        {"h8\n", DESTINATION_ROLE, true, 8, 8, "" /* any in-range destination */},
        {"e9\n", DESTINATION_ROLE, false, 5, 9, ""},
        {"i2\n", PIECE_ROLE, false, 9, 2, ""},
        {"z1\n", PIECE_ROLE, false, 26, 1, ""},
        {"e\n", PIECE_ROLE, false, 5, -48, ""},
        {"\n", PIECE_ROLE, false, -64, -48, ""},
        {"X1\n", PIECE_ROLE, false, 24, 1, ""},
        {"\xe9\xe9\n", PIECE_ROLE, false, -87, -71, ""},
        {"e4\n", PIECE_ROLE, false, 5, 4, "Please enter your own pieces!\n"},
        {"e7\n", PIECE_ROLE, false, 5, 7, "Please enter your own pieces!\n"},
        {"e2", PIECE_ROLE, true, 5, 2, "" /* a last line without its line end */},
    };
    for (const Case& c : cases) {
        const Read read = readHumanSquare(c.line, c.role);
        EXPECT_EQ(read.accepted, c.accepted) << c.line;
        EXPECT_EQ(read.file, c.file) << c.line;
        EXPECT_EQ(read.rank, c.rank) << c.line;
        EXPECT_EQ(read.printed, c.printed) << c.line;
        // A refused square is no command: the game goes on and the caller may ask again.
        EXPECT_EQ(GameState, GAME_RUNNING) << c.line;
    }
}

TEST(ReadSquare, CommandKeysAndEndOfInputLeaveTheSquareUntouched) {
    struct Case {
        std::string input;
        int state;
    };
    // "xyz" ends the game just as "x" does, and so does input that has run out, which keeps a
    // caller from asking for ever. "l" is refused as a square too, but sets a state of its own.
    for (const Case& c : {Case{"x\n", GAME_OVER},
                          {"xyz\n", GAME_OVER},
                          {"l\n", GAME_TURNS_END_ON_REFUSAL},
                          {"", GAME_OVER}}) {
        const Read read = readHumanSquare(c.input, PIECE_ROLE);
        EXPECT_FALSE(read.accepted) << c.input;
        EXPECT_EQ(read.file, -1000) << c.input;
        EXPECT_EQ(read.rank, -1000) << c.input;
        EXPECT_EQ(GameState, c.state) << c.input;
    }
}

TEST(AskMove, HumanGetsTheMovesOfThePieceThenTheDestinationPrompt) {
    Player human;
    const Board board = initialBoard();
    std::int32_t fromX = -1, fromY = -1, toX = -1, toY = -1;
    bool accepted = false;
    // One input string answers both prompts. The typed text is not part of what is captured, so
    // the first listed move follows its prompt on the same line.
    const std::string printed = captureConsole(
        "b1\nc3\n", [&] { accepted = askMove(human, board, fromX, fromY, toX, toY); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ((Move{fromX, fromY, toX, toY}), (Move{2, 1, 3, 3}));
    EXPECT_EQ(printed,
              "HUMAN 1 :Enter the piece to move:    Possible Move: (B,1) to (A,3)\n"
              "Possible Move: (B,1) to (C,3)\n"
              "HUMAN 1 :Enter the Destination: ");
}

TEST(AskMove, XAtTheDestinationKeepsThePieceSquareAndZeroDestination) {
    Player human;
    const Board board = initialBoard();
    std::int32_t fromX = -1, fromY = -1, toX = -1, toY = -1;
    GameState = GAME_RUNNING;
    const std::string printed = captureConsole(
        "e1\nx\n", [&] { EXPECT_FALSE(askMove(human, board, fromX, fromY, toX, toY)); });
    // The destination began at -1 and ends at 0, so askMove itself clears it when the player
    // leaves. E1 was accepted as the piece although the king cannot move, since having a move is
    // no condition at that point.
    EXPECT_EQ((Move{fromX, fromY, toX, toY}), (Move{5, 1, 0, 0}));
    EXPECT_EQ(GameState, GAME_OVER);
    EXPECT_EQ(printed, "HUMAN 1 :Enter the piece to move:    HUMAN 1 :Enter the Destination: ")
        << "the king on e1 has no moves to list";
}

TEST(AskMove, ComputerShowsItsSquaresAsTypedAndIsRecorded) {
    GameLog saved = gameLog;
    // The log is global, so it is set aside and emptied; the single timing expected below can then
    // only come from this move.
    gameLog = GameLog{};
    AIPlayer computer(2, 25);
    const Board board = boardFromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    std::int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
    bool accepted = false;
    const std::string printed =
        captureConsole("", [&] { accepted = askMove(computer, board, fromX, fromY, toX, toY); });
    EXPECT_TRUE(accepted);
    const Move chosen{fromX, fromY, toX, toY};
    // The move handed back must be the one the search left in the player's brain.
    EXPECT_EQ(chosen, computer.brain.bestMove);
    const std::string from = std::string(1, fileLetter(fromX)) + std::to_string(fromY);
    const std::string to = std::string(1, fileLetter(toX)) + std::to_string(toY);
    EXPECT_NE(printed.find("AI 2 :Enter the piece to move:    " + from +
                           "\nAI 2 :Enter the Destination: " + to + "\n"),
              std::string::npos)
        << printed;
    // The list of possible moves is help for a human and is left out for the computer.
    EXPECT_EQ(printed.find("Possible Move"), std::string::npos);
    ASSERT_EQ(gameLog.timings.size(), 1u);
    EXPECT_EQ(gameLog.timings[0].depth, 2);
    EXPECT_EQ(gameLog.timings[0].brainKind, 1);
    EXPECT_EQ(gameLog.timings[0].faction, BLACK);
    // The brain still holds its node count after the move, so the logged number can be compared
    // with the source it describes.
    EXPECT_EQ(gameLog.timings[0].nodes, computer.brain.nodeCount);
    gameLog = saved;
}
