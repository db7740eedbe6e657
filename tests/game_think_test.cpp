// The game's --time and --show-line: each computer move is the search's at the depth the game
// reports, and the line it expects starts with that move, is as long as the depth and is
// legal move by move, on one thread or several, with the cache or without.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "players/brain.h"
#include "records/replay.h"
#include "records/saved_game_reader.h"
#include "rules/names.h"
#include "rules/validation.h"
#include "tests/long_think.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// A few moves of WHITE, then "l" and empty lines, each of which gives up WHITE's turn, so
// that the computer moves on a board that keeps changing.
const std::string INPUT = "e2\ne4\nd2\nd4\ng1\nf3\nl\n" + std::string(8, '\n');

// Every whole number the pattern's first group matches in `text`, in order.
std::vector<int> numbersAfter(const std::string& text, const std::string& pattern) {
    std::vector<int> numbers;
    const std::regex expression(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
        numbers.push_back(std::stoi((*it)[1]));
    }
    return numbers;
}

// The moves of each "Expected:" line of `text`.
std::vector<std::vector<Move>> expectedLines(const std::string& text) {
    std::vector<std::vector<Move>> lines;
    const std::regex move("([A-H])([1-8]) to ([A-H])([1-8])");
    for (const std::string& line : linesOf(text)) {
        if (line.rfind("Expected:", 0) != 0) {
            continue;
        }
        lines.emplace_back();
        for (std::sregex_iterator it(line.begin(), line.end(), move), end; it != end; ++it) {
            const auto& m = *it;
            lines.back().push_back(Move{m[1].str()[0] - 'A' + 1, std::stoi(m[2]),
                                        m[3].str()[0] - 'A' + 1, std::stoi(m[4])});
        }
    }
    return lines;
}

// Runs a game with `arguments` in a fresh folder with record folders.
ProgramRun playWith(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    std::filesystem::create_directory(folder / "SaveGames");
    std::filesystem::create_directory(folder / "AITimings");
    return runProgram(folder, ORVANT_GAME, arguments, INPUT);
}

}  // namespace

TEST(GameThink, UnderATimeEachMoveIsTheSearchAtTheDepthReported) {
    struct Start {
        const char* shows;
        std::vector<std::string> resumed;
        std::string input;
    };
    const Start starts[] = {
        {"from the start", {}, INPUT},
        // Resumed with BLACK to move; "l" and empty lines give up WHITE's turns from then on.
        {"from a middlegame",
         {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6", "d2d3", "d7d6", "b1d2",
          "c8e6", "d1e2"},
         "l\n" + std::string(9, '\n')},
    };
    for (const Start& start : starts) {
        struct Think {
            const char* seconds;
            const char* resources;
        };
        for (const Think think :
             {Think{"0.1", "--threads 1 --cache 0"}, Think{"0.2", "--threads 4 --cache 32"}}) {
            const char* const seconds = think.seconds;
            const char* const resources = think.resources;
            const std::string where =
                std::string(start.shows) + ", --time " + seconds + " " + resources;
            const ScratchFolder folder("think-time");
            std::filesystem::create_directory(folder / "SaveGames");
            std::filesystem::create_directory(folder / "AITimings");
            std::string arguments = std::string("--time ") + seconds + " --depth 8 " + resources;
            if (!start.resumed.empty()) {
                writeFile(folder / "resumed.xml", savedGameOfMoves(start.resumed));
                arguments += " --resume resumed.xml";
            }
            const ProgramRun run =
                runProgram(folder, ORVANT_GAME, splitWords(arguments), start.input);
            ASSERT_EQ(run.status, 0) << where << run.err;
            const std::vector<int> depths =
                numbersAfter(run.out, "Depth (\\d+) computer done in \\d+ seconds! Score:");
            const std::string timings = readFile(folder / "AITimings" / "AITimings.txt");
            EXPECT_EQ(numbersAfter(timings, "Depth: (\\d+) Faction: BLACK"), depths) << where;
            const std::vector<int> nodes = numbersAfter(timings, "tranversed (\\d+) nodes");
            ReplayPosition<OrvantRules> replayed;
            std::size_t computerTurns = 0;
            Brain brain(STANDARD_BUILD.breadth);
            brain.resources.threads = 4;  // changes no result, only how soon it comes
            std::ostringstream silent;
            brain.console = &silent;
            const std::vector<RecordedTurn> turns = savedTurns(folder);
            for (std::size_t i = 0; i < turns.size(); ++i) {
                const RecordedTurn& turn = turns[i];
                // The resumed turns were not the computer's.
                if (replayed.position.sideToMove == BLACK && i >= start.resumed.size()) {
                    ASSERT_LT(computerTurns, depths.size()) << where;
                    const int depth = depths[computerTurns];
                    EXPECT_GE(depth, 1) << where;
                    EXPECT_LE(depth, 8) << where;
                    brain.board = replayed.position.board;
                    brain.search(depth);
                    EXPECT_EQ(moveName(brain.bestMove),
                              moveName(Move{turn.fromX, turn.fromY, turn.toX, turn.toY}))
                        << where << ", turn " << turn.moveIndex << ", depth " << depth;
                    ASSERT_LT(computerTurns, nodes.size()) << where;
                    EXPECT_EQ(brain.nodeCount, nodes[computerTurns]) << where;
                    ++computerTurns;
                }
                bool played = false;
                std::string what;
                ASSERT_TRUE(replayTurn(replayed, turn, played, what)) << what;
            }
            // The middlegame's computer takes WHITE's king within a few moves.
            EXPECT_GE(computerTurns, 4u) << where;
            // A computer move that takes a king ends the game unrecorded.
            EXPECT_LE(depths.size() - computerTurns, 1u) << where;
        }
    }
}

TEST(GameThink, TheExpectedLineStartsWithTheMovePlayedAndIsLegalToTheDepth) {
    // Up to 6, one ply less under the sanitizers, which are much slower.
    for (int depth = 1; depth <= LONG_THINK_DEPTH; ++depth) {
        // One thread without a cache takes half a minute at depth 6, so there two threads and
        // a small cache, which loses entries, stand for it.
        const char* const plainer = depth < 6 ? "--threads 1 --cache 0" : "--threads 2 --cache 4";
        std::vector<std::vector<Move>> linesOfRuns;
        for (const char* resources : {plainer, "--threads 4 --cache 32"}) {
            const std::string where = "depth " + std::to_string(depth) + " " + resources;
            const ScratchFolder folder("think-line");
            const ProgramRun run =
                playWith(folder, splitWords("--show-line --depth " + std::to_string(depth) + " " +
                                            std::string(resources)));
            ASSERT_EQ(run.status, 0) << where << run.err;
            const std::vector<std::vector<Move>> lines = expectedLines(run.out);
            ReplayPosition<OrvantRules> replayed;
            std::size_t computerTurns = 0;
            for (const RecordedTurn& turn : savedTurns(folder)) {
                if (replayed.position.sideToMove == BLACK) {
                    ASSERT_LT(computerTurns, lines.size()) << where;
                    const std::vector<Move>& line = lines[computerTurns];
                    ASSERT_FALSE(line.empty()) << where;
                    EXPECT_EQ(moveName(line.front()),
                              moveName(Move{turn.fromX, turn.fromY, turn.toX, turn.toY}))
                        << where << ", turn " << turn.moveIndex;
                    EXPECT_LE(line.size(), static_cast<std::size_t>(depth)) << where;
                    Board board = replayed.position.board;
                    int mover = BLACK;
                    std::ostringstream quiet;
                    for (const Move& move : line) {
                        ASSERT_TRUE(tryMove(move.fromX, move.fromY, board, move.toX, move.toY,
                                            mover, quiet))
                            << where << ", turn " << turn.moveIndex << ": " << moveName(move);
                        mover = opponentOf(mover);
                    }
                    ++computerTurns;
                }
                bool played = false;
                std::string what;
                ASSERT_TRUE(replayTurn(replayed, turn, played, what)) << what;
            }
            // A computer move that takes a king ends the game unrecorded.
            EXPECT_LE(lines.size() - computerTurns, 1u) << where;
            std::size_t whole = 0;
            for (const std::vector<Move>& line : lines) {
                whole += line.size() == static_cast<std::size_t>(depth) ? 1 : 0;
            }
            EXPECT_GE(whole, lines.size() / 2) << where << ": most lines go the whole depth";
            std::vector<Move> all;
            for (const std::vector<Move>& line : lines) {
                all.insert(all.end(), line.begin(), line.end());
            }
            linesOfRuns.push_back(all);
        }
        EXPECT_EQ(linesOfRuns[0], linesOfRuns[1]) << "depth " << depth << ": threads and cache";
    }
}

TEST(GameThink, TimesOutsideTheirRangeAreUsageErrors) {
    const char* const refused[] = {"0.05", "3601", "x"};
    for (const char* seconds : refused) {
        const ScratchFolder folder("think-usage");
        const ProgramRun run = runProgram(folder, ORVANT_GAME, {"--time", seconds}, "x\n");
        EXPECT_EQ(run.status, 2) << seconds;
        EXPECT_EQ(run.out, "") << seconds;
        EXPECT_NE(run.err.find("--time"), std::string::npos) << run.err;
    }
    const ScratchFolder folder("think-help");
    const std::string help = runProgram(folder, ORVANT_GAME, {"--help"}, "").out;
    for (const char* part : {"--time SECONDS", "--show-line", "0.1 to 3600"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
    }
}
