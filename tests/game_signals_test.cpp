// The real game stopped by a signal at each kind of wait: it ends as at the end of input,
// with status 0 and both records whole.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "tests/run_program.h"

namespace {

using namespace std::chrono_literals;

// The game running in `folder`, its standard input a FIFO that the test writes.
struct RunningGame {
    std::filesystem::path folder;
    pid_t pid = -1;
    int input = -1;

    explicit RunningGame(const std::filesystem::path& where) : folder(where) {
        std::filesystem::create_directory(folder / "SaveGames");
        std::filesystem::create_directory(folder / "AITimings");
        const std::string fifo = (folder / "in").string();
        mkfifo(fifo.c_str(), 0600);
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.c_str()) == 0) {
                const int in = open("in", O_RDONLY);
                const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(in, 0);
                dup2(out, 1);
                dup2(out, 2);
                execl(ORVANT_GAME, ORVANT_GAME, static_cast<char*>(nullptr));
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

// The saved game holds `moves` whole move elements numbered from 1, and nothing else.
void expectWholeSavedGame(const std::filesystem::path& folder, int minMoves, int maxMoves) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "SaveGames")) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    const std::string text = readFile(files[0]);
    const std::regex move(
        "    <move>\n        <coordinates>\\([A-Hx],-?[0-9]+\\)-\\([A-Hx],-?[0-9]+\\)</"
        "coordinates>\n        <info>\n            <moveindex>([0-9]+)</moveindex>\n            "
        "<faction>[A-Z]+</faction>\n            <piecetype>[A-Z]+</piecetype>\n        "
        "</info>\n    </move>\n");
    ASSERT_EQ(text.rfind("<moveset>\n", 0), 0u) << text;
    std::string rest = text.substr(10);
    int index = 0;
    std::smatch match;
    while (std::regex_search(rest, match, move) && match.position(0) == 0) {
        EXPECT_EQ(std::stoi(match[1]), ++index);
        rest = match.suffix();
    }
    EXPECT_EQ(rest, "</moveset>\n") << text;
    EXPECT_GE(index, minMoves);
    EXPECT_LE(index, maxMoves);
    const std::string timings = readFile(folder / "AITimings" / "AITimings.txt");
    EXPECT_NE(timings.find("</aitimeresults>\n</aitimings>\n"), std::string::npos) << timings;
}

struct Stop {
    const char* name;
    int signal;
};
constexpr Stop STOPS[] = {{"hang-up", SIGHUP}, {"termination", SIGTERM}, {"interrupt", SIGINT}};

}  // namespace

TEST(GameSignals, AtThePromptEndTheGameAsTheEndOfInputDoes) {
    for (const Stop& stop : STOPS) {
        for (const bool afterAMove : {false, true}) {
            RunningGame game(makeScratchFolder(std::string("signal-prompt-") + stop.name));
            if (afterAMove) {
                game.type("e2\ne4\n");
            }
            ASSERT_TRUE(game.waitForOutput("HUMAN 1 :Enter the piece to move:", afterAMove ? 2 : 1))
                << game.output();
            kill(game.pid, stop.signal);
            EXPECT_EQ(game.waitForExit(), 0) << stop.name;
            EXPECT_NE(game.output().find("Game saved into:SaveGames/"), std::string::npos)
                << stop.name << game.output();
            expectWholeSavedGame(game.folder, afterAMove ? 2 : 0, afterAMove ? 2 : 0);
            std::filesystem::remove_all(game.folder);
        }
    }
}

TEST(GameSignals, DuringTheComputersThinkTheThinkFinishesFirst) {
    for (const Stop& stop : STOPS) {
        RunningGame game(makeScratchFolder(std::string("signal-think-") + stop.name));
        game.type("e2\n");
        ASSERT_TRUE(game.waitForOutput("Enter the Destination:")) << game.output();
        game.type("e4\n");
        ASSERT_TRUE(game.waitForOutput("Move Count #2")) << game.output();
        kill(game.pid, stop.signal);
        EXPECT_EQ(game.waitForExit(), 0) << stop.name;
        // The signal may land in the think or just after it: the computer's move is then
        // recorded or not, and the records are whole either way.
        expectWholeSavedGame(game.folder, 1, 2);
        std::filesystem::remove_all(game.folder);
    }
}

TEST(GameSignals, AtTheClosingPauseTheProgramJustEnds) {
    for (const Stop& stop : STOPS) {
        RunningGame game(makeScratchFolder(std::string("signal-pause-") + stop.name));
        game.type("x\n");
        ASSERT_TRUE(game.waitForOutput("press ENTER to exit...")) << game.output();
        kill(game.pid, stop.signal);
        EXPECT_EQ(game.waitForExit(), 0) << stop.name;
        expectWholeSavedGame(game.folder, 0, 0);
        std::filesystem::remove_all(game.folder);
    }
}

TEST(GameSignals, AClosedOutputDoesNotStopTheRecords) {
    const std::filesystem::path folder = makeScratchFolder("signal-pipe");
    std::filesystem::create_directory(folder / "SaveGames");
    std::filesystem::create_directory(folder / "AITimings");
    const ProgramRun run = runShell(
        folder,
        "(sleep 1; '" + std::string(ORVANT_GAME) + "' < stdin.txt; echo status=$? >&2) | true",
        "e2\ne4\nx\n");
    EXPECT_NE(run.err.find("status=0"), std::string::npos) << run.err;
    expectWholeSavedGame(folder, 2, 2);
    std::filesystem::remove_all(folder);
}
