// The game's command line: other levels play the plain search's choices move for move, and
// help, version and usage errors are answered before the screen is touched.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "common/version.h"
#include "players/plain_search.h"
#include "records/replay.h"
#include "records/saved_game_reader.h"
#include "tests/long_think.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

struct Level {
    int depth;
    int breadth;
};

}  // namespace

// The game is played in full first and judged afterwards from its record: each BLACK turn is
// compared with a search run here on the same board. The timings file is checked too, to show that
// the level asked for was the one used.
TEST(GameLevels, TheComputerPlaysThePlainSearchsChoiceAtEveryTurn) {
    // A few moves of WHITE, then "l" and empty lines, each of which gives up WHITE's turn, so
    // that the computer moves on a board that keeps changing.
    const std::string input = "e2\ne4\nd2\nd4\ng1\nf3\nl\n" + std::string(8, '\n');
    for (const Level level : {Level{2, 5}, Level{5, 3}}) {
        const std::string name = std::to_string(level.depth) + "/" + std::to_string(level.breadth);
        const RecordFolders folder("levels");
        const ProgramRun run = runProgram(
            folder, ORVANT_GAME,
            {"--depth", std::to_string(level.depth), "--breadth", std::to_string(level.breadth)},
            input);
        ASSERT_EQ(run.status, 0) << name << run.err;
        EXPECT_NE(run.out.find("Depth " + std::to_string(level.depth) + " computer done in"),
                  std::string::npos)
            << name;
        EXPECT_NE(
            aiTimingsIn(folder).find("Depth: " + std::to_string(level.depth) + " Faction: BLACK"),
            std::string::npos)
            << name;
        // Replay the game; before each of the computer's turns the plain search must choose
        // exactly the move it made.
        ReplayPosition<OrvantRules> replayed;
        // Counted so that a record with few or no computer turns cannot pass without any
        // comparison.
        int computerTurns = 0;
        for (const RecordedTurn& turn : savedTurns(folder)) {
            if (replayed.position.sideToMove == BLACK) {
                std::ostringstream silent;
                // The search gets a position made from the board and the side alone, and its
                // progress output goes into a stream nobody reads.
                const SearchResult<OrvantRules> plain =
                    plainSearch<OrvantRules>(OrvantPosition{replayed.position.board, BLACK},
                                             level.breadth, level.depth, silent);
                EXPECT_EQ(plain.bestMove, (Move{turn.fromX, turn.fromY, turn.toX, turn.toY}))
                    << name << ", turn " << turn.moveIndex;
                ++computerTurns;
            }
            bool played = false;
            std::string what;
            // The turn is played only after the comparison, since the search needs the board as it
            // was before the move. Failure is fatal here: all later turns would be judged on a
            // wrong board.
            ASSERT_TRUE(replayTurn(replayed, turn, played, what)) << what;
        }
        // Three moves, the "l" and eight empty lines give WHITE up to twelve turns, so ten answers
        // is a floor with a little room.
        EXPECT_GE(computerTurns, 10) << name;
    }
}

TEST(GameLevels, UsageErrorsStopTheGameBeforeItStarts) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The numbers lie just outside their ranges, 0 and 9 for a range of 1 to 8, so a bound that
    // slips by one is noticed.
    const Case cases[] = {
        {{"--depth", "0"}, "--depth: Value 0 not in range 1 to 8"},
        {{"--depth", "9"}, "--depth: Value 9 not in range 1 to 8"},
        {{"--breadth", "0"}, "--breadth: Value 0 not in range 1 to 1000"},
        {{"--threads", "0"}, "--threads: Value 0 not in range 1 to 64"},
        {{"--depth", "x"}, "--depth: x is not a whole number"},
        {{"--palette", "pink"}, "--palette: pink not in {standard,blue-yellow}"},
        {{"--fast"}, "--fast"},
        {{"e2"}, "not expected: e2"},
    };
    for (const char* game : {ORVANT_GAME, ORVANT_GAME_D3}) {
        for (const Case& c : cases) {
            const RecordFolders folder("usage");
            // The input holds a playable move, so a game that started in spite of the error would
            // show itself in the output or in the folders.
            const ProgramRun run = runProgram(folder, game, c.arguments, "e2\ne4\nx\n");
            EXPECT_EQ(run.status, 2) << c.message;
            EXPECT_EQ(run.out, "") << c.message << ": nothing of the game on standard output";
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("\nRun with --help for more information.\n"), std::string::npos)
                << run.err;
            // Exactly two lines are allowed: the message and the hint about --help.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
            EXPECT_TRUE(std::filesystem::is_empty(folder / "SaveGames")) << c.message;
            EXPECT_TRUE(std::filesystem::is_empty(folder / "AITimings")) << c.message;
        }
    }
}

TEST(GameLevels, HelpAndVersionAnswerWithoutTouchingTheScreen) {
    struct Case {
        const char* game;
        const char* option;
        const char* shows;
    };
    // The two programs differ in their default depth, 4 and 3, which their help must show. The
    // space after "orvant " matters: without it the text would also match "orvant-d3".
    const Case cases[] = {
        {ORVANT_GAME, "--help", "--depth INT:INT in [1 - 8]=4"},
        {ORVANT_GAME_D3, "--help", "--depth INT:INT in [1 - 8]=3"},
        {ORVANT_GAME, "--version", "orvant "},
        {ORVANT_GAME_D3, "--version", "orvant-d3 "},
    };
    for (const Case& c : cases) {
        const RecordFolders folder("help");
        const ProgramRun run = runProgram(folder, c.game, {c.option}, "");
        EXPECT_EQ(run.status, 0) << c.option;
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
        // The escape character begins the terminal codes that clear and colour the screen, so its
        // absence shows that the screen was left alone.
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no escape code: " << run.out;
        EXPECT_EQ(run.out.find("HELP!"), std::string::npos) << "no colour test";
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(std::filesystem::is_empty(folder / "SaveGames"));
        EXPECT_TRUE(std::filesystem::is_empty(folder / "AITimings"));
    }
    // This folder is made without the record folders, so help and version are also shown to work
    // where no game could be saved.
    const ScratchFolder folder("help-text");
    const std::string help = runProgram(folder, ORVANT_GAME, {"--help"}, "").out;
    for (const char* part : {"--breadth", "--threads", "--cache", "--version", "x ends the game",
                             "l gives up the turn", "SaveGames/", "AITimings/"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
    }
    const std::string version = runProgram(folder, ORVANT_GAME, {"--version"}, "").out;
    // The comparison is exact, so nothing may follow the version but one line end.
    EXPECT_EQ(version, std::string("orvant ") + ORVANT_VERSION + "\n");
}

TEST(GameLevels, NoProgressLineInAPipe) {
    // A think long enough for the progress line, which only a terminal may show.
    const ScratchFolder folder("progress-pipe");
    const ProgramRun run =
        runProgram(folder, ORVANT_GAME, splitWords(longThinkOptions()), "e2\ne4\nd2\nd4\nx\n");
    EXPECT_EQ(run.status, 0);
    // The line about the finished think must follow "Thinking......" directly; a progress line
    // written between them would break the match, even one without escape codes.
    EXPECT_NE(run.out.find("Computer:Thinking......\nDepth " + std::to_string(LONG_THINK_DEPTH) +
                           " computer done in"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}
