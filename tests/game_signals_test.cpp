// The real game stopped by a signal at each kind of wait: it ends as at the end of input,
// with status 0 and both records whole.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "records/game_log.h"
#include "records/record_format.h"
#include "records/saved_game.h"
#include "records/saved_game_reader.h"
#include "tests/run_program.h"

namespace {

using namespace std::chrono_literals;

// The game running in `folder`, its standard input a FIFO that the test writes.
struct RunningGame {
    RecordFolders folder;
    pid_t pid = -1;
    int input = -1;

    explicit RunningGame(const std::string& name, const std::vector<std::string>& arguments = {})
        : folder(name) {
        const std::string fifo = (folder / "in").string();
        mkfifo(fifo.c_str(), 0600);
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.path.c_str()) == 0) {
                const int in = open("in", O_RDONLY);
                const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(in, 0);
                dup2(out, 1);
                dup2(out, 2);
                std::vector<char*> argv = {const_cast<char*>(ORVANT_GAME)};
                for (const std::string& argument : arguments) {
                    argv.push_back(const_cast<char*>(argument.c_str()));
                }
                argv.push_back(nullptr);
                execv(ORVANT_GAME, argv.data());
            }
            _exit(127);
        }
        input = open(fifo.c_str(), O_WRONLY);
    }
    ~RunningGame() {
        if (input >= 0) {
            close(input);
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    void type(const std::string& lines) const {
        EXPECT_EQ(write(input, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }

    std::string output() const { return readFile(folder / "out.txt"); }

    // Waits until the output holds `text` `times` times.
    bool waitForOutput(const std::string& text, int times = 1) const {
        for (int tick = 0; tick < 2000; ++tick) {
            const std::string out = output();
            int seen = 0;
            for (std::size_t at = out.find(text); at != std::string::npos;
                 at = out.find(text, at + 1)) {
                ++seen;
            }
            if (seen >= times) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // The exit status, or -1 if the game has not ended within ten seconds.
    int waitForExit() {
        for (int tick = 0; tick < 2000; ++tick) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }
};

// The one saved game in `folder` reads back with between `minMoves` and `maxMoves` moves
// and is exactly what the writer makes of them; the AI timing file is whole.
void expectWholeSavedGame(const std::filesystem::path& folder, int minMoves, int maxMoves) {
    const std::vector<std::filesystem::path> files = savedGamesIn(folder);
    ASSERT_EQ(files.size(), 1u);
    std::vector<RecordedTurn> turns;
    ReadFault fault;
    ASSERT_TRUE(readSavedGame(files[0].string(), turns, fault)) << fault.what;
    GameLog log;
    // A game under the rules of chess says so first of all.
    log.chessRules = readFile(files[0]).find("<rules>standard</rules>") != std::string::npos;
    for (const RecordedTurn& turn : turns) {
        recordMove(log, turn.fromX, turn.fromY, turn.toX, turn.toY,
                   record_format::pieceValueNamed(turn.piece),
                   record_format::factionNamed(turn.faction));
    }
    EXPECT_EQ(readFile(files[0]), savedGameText(log));
    EXPECT_GE(static_cast<int>(turns.size()), minMoves);
    EXPECT_LE(static_cast<int>(turns.size()), maxMoves);
    const std::string timings = aiTimingsIn(folder);
    EXPECT_NE(timings.find("</aitimeresults>\n</aitimings>\n"), std::string::npos) << timings;
}

struct Stop {
    const char* name;
    int signal;
};
constexpr Stop STOPS[] = {{"hang-up", SIGHUP}, {"termination", SIGTERM}, {"interrupt", SIGINT}};

// What is typed before the signal, and the output that shows the game has reached the wait.
struct Step {
    const char* typed;
    const char* awaited;
    int times;
};

struct Wait {
    const char* shows;
    std::vector<Step> steps;
    int minMoves;
    int maxMoves;
};

}  // namespace

TEST(GameSignals, EndTheGameWithBothRecordsWholeAtEveryKindOfWait) {
    const char* const prompt = "HUMAN 1 :Enter the piece to move:";
    const Wait waits[] = {
        {"at the first prompt", {{"", prompt, 1}}, 0, 0},
        {"at a later prompt", {{"e2\ne4\n", prompt, 2}}, 2, 2},
        // The signal may land in the think or just after it: the computer's move is then
        // recorded or not, and the records are whole either way.
        {"during the computer's think",
         {{"e2\n", "Enter the Destination:", 1}, {"e4\n", "Move Count #2", 1}},
         1,
         2},
        // There the program just ends; the records were written before the pause.
        {"at the closing pause", {{"x\n", "press ENTER to exit...", 1}}, 0, 0},
    };
    for (const Wait& wait : waits) {
        for (const Stop& stop : STOPS) {
            const std::string name = std::string(stop.name) + " " + wait.shows;
            RunningGame game("signal-" + std::to_string(stop.signal));
            for (const Step& step : wait.steps) {
                game.type(step.typed);
                ASSERT_TRUE(game.waitForOutput(step.awaited, step.times)) << name << game.output();
            }
            kill(game.pid, stop.signal);
            EXPECT_EQ(game.waitForExit(), 0) << name;
            EXPECT_NE(game.output().find("Game saved into:SaveGames/"), std::string::npos)
                << name << game.output();
            expectWholeSavedGame(game.folder, wait.minMoves, wait.maxMoves);
        }
    }
}

TEST(GameSignals, AStopWhileTheHintThinksEndsTheGameBeforeAnEntryTypedMeanwhile) {
    // A take-back typed ahead while the hint is searched (a think in time, as the computer's):
    // the stop ends the game as at x, with the two turns played, and the "u" waiting in the
    // input is never read. The hint answers at once when its next depth is foretold not to
    // finish, which within one second may be after depth 5, some milliseconds in; within three,
    // depth 6 of the opening, a few tenths of a second on one thread, is begun.
    for (const char* const rules : {"orvant", "standard"}) {
        for (const Stop& stop : STOPS) {
            RunningGame game("signal-hint-" + std::to_string(stop.signal),
                             {"--rules", rules, "--extra-keys", "--time", "3", "--threads", "1",
                              "--cache", "0"});
            const std::string where = std::string(rules) + ", " + stop.name;
            game.type("e2\ne4\n");
            ASSERT_TRUE(game.waitForOutput("HUMAN 1 :Enter the piece to move:", 2))
                << where << game.output();
            game.type("h\nu\n");
            // Soon enough for the hint's search to be under way, or for "h" not to be read yet:
            // either way the stop comes before the "u".
            std::this_thread::sleep_for(50ms);
            kill(game.pid, stop.signal);
            EXPECT_EQ(game.waitForExit(), 0) << where;
            EXPECT_EQ(game.output().find("Taken back"), std::string::npos)
                << where << game.output();
            expectWholeSavedGame(game.folder, 2, 2);
        }
    }
}

TEST(GameSignals, AStopEndsTheStrongBrainsLongThinkWithBothRecordsWhole) {
    // A think of half a minute, which only the stop can end within the wait for the exit.
    for (const Stop& stop : STOPS) {
        RunningGame game("signal-strong-" + std::to_string(stop.signal),
                         {"--rules", "standard", "--brain", "strong", "--time", "30", "--threads",
                          "2", "--cache", "16"});
        game.type("e2\ne4\n");
        ASSERT_TRUE(game.waitForOutput("Computer:Thinking......")) << stop.name << game.output();
        kill(game.pid, stop.signal);
        EXPECT_EQ(game.waitForExit(), 0) << stop.name;
        EXPECT_EQ(game.output().find("AI 2 :Enter the piece to move:"), std::string::npos)
            << stop.name << ": a think cut short plays no move\n"
            << game.output();
        expectWholeSavedGame(game.folder, 1, 1);
    }
}

TEST(GameSignals, AClosedOutputDoesNotStopTheRecords) {
    const RecordFolders folder("signal-pipe");
    const ProgramRun run = runShell(
        folder,
        "(sleep 1; '" + std::string(ORVANT_GAME) + "' < stdin.txt; echo status=$? >&2) | true",
        "e2\ne4\nx\n");
    EXPECT_NE(run.err.find("status=0"), std::string::npos) << run.err;
    expectWholeSavedGame(folder, 2, 2);
}
