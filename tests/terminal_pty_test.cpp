// The program in a real pseudo-terminal under tmux: the colour test's placement and the
// colours of the board, read back from tmux's copy of the screen.

#include <gtest/gtest.h>

#include <signal.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/long_think.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

struct Cell {
    char glyph = ' ';
    int foreground = 39;
    int background = 49;
};

using Screen = std::vector<std::vector<Cell>>;

// Reads `capture-pane -e` output: text with the colour sequences tmux writes, whose colours
// carry on across lines until changed.
Screen parseScreen(const std::string& text) {
    Screen screen(1);
    int foreground = 39;
    int background = 49;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            screen.emplace_back();
        } else if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            const std::size_t end = text.find('m', i);
            std::string codes = text.substr(i + 2, end - i - 2);
            std::size_t start = 0;
            while (start <= codes.size()) {
                const std::size_t semicolon = codes.find(';', start);
                const std::string part = codes.substr(start, semicolon - start);
                const int code = part.empty() ? 0 : std::stoi(part);
                if (code == 0) {
                    foreground = 39;
                    background = 49;
                } else if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) {
                    foreground = code;
                } else if ((code >= 40 && code <= 49) || (code >= 100 && code <= 107)) {
                    background = code;
                }
                if (semicolon == std::string::npos) {
                    break;
                }
                start = semicolon + 1;
            }
            i = end;
        } else {
            screen.back().push_back(Cell{text[i], foreground, background});
        }
    }
    return screen;
}

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, read);
        }
        pclose(pipe);
    }
    return output;
}

// The colours that each colour code must show as: ANSI foreground and background.
const std::map<int, std::pair<int, int>> COLOURS = {
    {0, {97, 40}}, {1, {91, 40}}, {2, {92, 40}}, {3, {93, 40}},
    {4, {94, 40}}, {5, {95, 40}}, {6, {96, 40}}, {7, {30, 100}},
};

class GameInTerminal : public ::testing::Test {
  protected:
    ScratchFolder folder{"pty"};
    std::string tmux = "tmux -L orvant-test-" + std::to_string(processId());
    // The tmux session the game runs in.
    std::string session = "game";

    void SetUp() override {
        unsetEnvironment("NO_COLOR");  // the game's own look unless a case asks otherwise
        std::filesystem::create_directory(folder / "SaveGames");
        std::filesystem::create_directory(folder / "AITimings");
    }
    // The game writes its records when tmux hangs up on it: wait until it has gone, so that
    // the scratch folder is removed after it.
    void TearDown() override {
        const std::string pids = run(tmux + " list-panes -a -F '#{pane_pid}' 2> /dev/null");
        run(tmux + " kill-server 2> /dev/null");
        std::istringstream each(pids);
        for (int pid = 0; each >> pid;) {
            for (int tick = 0; tick < 200 && kill(pid, 0) == 0; ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }

    // Starts the game with `arguments` (after `environment`, settings such as NO_COLOR=1) in
    // an 80 x 60 terminal and waits for its first prompt; returns tmux's copy of the screen.
    std::string rawScreenAtFirstPrompt(const std::string& arguments,
                                       const std::string& environment = "") {
        run(tmux + " new-session -d -x 80 -y 60 -s " + session + " \"cd '" + folder.string() +
            "' && " + environment + " '" + ORVANT_GAME + "' " + arguments + "\"");
        return waitForScreen([](const std::string& screen) {
            return screen.find("Enter the piece to move:") != std::string::npos;
        });
    }

    Screen screenAtFirstPrompt(const std::string& arguments = "") {
        return parseScreen(rawScreenAtFirstPrompt(arguments));
    }

    // The screen as soon as `ready` holds for it, or after about `seconds`.
    template <typename Ready>
    std::string waitForScreen(Ready ready, int seconds = 10) {
        std::string screen;
        for (int attempt = 0; attempt < seconds * 20; ++attempt) {
            screen = run(tmux + " capture-pane -p -e -t " + session);
            if (ready(screen)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return screen;
    }

    // Types `line` and Enter; -l sends the text as it is, so Enter goes on its own.
    void type(const std::string& line) {
        run(tmux + " send-keys -t " + session + " -l '" + line + "'");
        run(tmux + " send-keys -t " + session + " Enter");
    }
};

std::string textOf(const Screen& screen, std::size_t row) {
    std::string text;
    if (row < screen.size()) {
        for (const Cell& cell : screen[row]) {
            text += cell.glyph;
        }
    }
    return text;
}

}  // namespace

TEST_F(GameInTerminal, ColourTestAndBoardShowInPlaceAndInColour) {
    const Screen screen = screenAtFirstPrompt();
    ASSERT_GT(screen.size(), 30u);
    EXPECT_EQ(textOf(screen, 4),
              "    HELP!   HELP!   HELP!   HELP!   HELP!   HELP!   HELP!   HELP!");
    EXPECT_EQ(textOf(screen, 6), "    0       1       2       3       4       5       6       7");
    for (int pass = 0; pass < 8; ++pass) {
        const std::size_t column = 4 + 8 * pass;
        for (std::size_t row : {4u, 6u}) {
            ASSERT_GT(screen[row].size(), column);
            const Cell& cell = screen[row][column];
            EXPECT_EQ(cell.foreground, COLOURS.at(pass).first) << "row " << row << " pass " << pass;
            EXPECT_EQ(cell.background, COLOURS.at(pass).second)
                << "row " << row << " pass " << pass;
        }
    }
    EXPECT_EQ(textOf(screen, 7), "Hello World!");
    EXPECT_EQ(screen[7][0].background, 100) << "the greeting keeps the test's last colour";
    EXPECT_EQ(textOf(screen, 9), "Move Count #1");
    EXPECT_EQ(screen[9][0].foreground, 93);
    // The board's top letter line is row 10; rank r stands on row 12 + 2 * (8 - r).
    for (int rank = 1; rank <= 8; ++rank) {
        const std::vector<Cell>& line = screen[12 + 2 * (8 - rank)];
        ASSERT_EQ(textOf(screen, 12 + 2 * (8 - rank)).substr(0, 3),
                  " " + std::to_string(rank) + " ");
        for (int file = 1; file <= 8; ++file) {
            const Cell& piece = line[3 * file + 2];
            const Cell& bar = line[3 * file];
            EXPECT_EQ(bar.glyph, '|');
            EXPECT_EQ(bar.foreground, 97);
            if (rank <= 2) {
                EXPECT_EQ(piece.foreground, 91) << "white pieces in bright red";
            } else if (rank >= 7) {
                EXPECT_EQ(piece.foreground, 92) << "black pieces in bright green";
            } else {
                EXPECT_EQ(piece.glyph, ' ');
            }
        }
    }
    EXPECT_EQ(textOf(screen, 12), " 8 | C| N| B| Q| K| B| N| C| 8");
}

TEST_F(GameInTerminal, BoardStylesKeepTheSidesApartWithAndWithoutColour) {
    struct Case {
        const char* shows;
        const char* environment;
        const char* arguments;
        const char* rank8;
        int whitePieces;  // the ANSI foreground, 39 for none
        int blackPieces;
        int header;
    };
    const Case cases[] = {
        {"small letters keep the colours", "", "--letters", " 8 | c| n| b| q| k| b| n| c| 8", 91,
         92, 93},
        {"the palette for colour-blind players", "", "--palette blue-yellow",
         " 8 | C| N| B| Q| K| B| N| C| 8", 94, 93, 95},
        {"NO_COLOR: no colour, small letters", "NO_COLOR=1", "", " 8 | c| n| b| q| k| b| n| c| 8",
         39, 39, 39},
        {"an empty NO_COLOR asks for nothing", "NO_COLOR=", "", " 8 | C| N| B| Q| K| B| N| C| 8",
         91, 92, 93},
        {"--no-color as NO_COLOR", "", "--no-color --palette blue-yellow",
         " 8 | c| n| b| q| k| b| n| c| 8", 39, 39, 39},
    };
    for (const Case& c : cases) {
        const std::string raw = rawScreenAtFirstPrompt(c.arguments, c.environment);
        run(tmux + " kill-session -t " + session + " 2> /dev/null");
        // A session of a new name: the one just killed may not have gone yet on a busy machine.
        session += "-next";
        const Screen screen = parseScreen(raw);
        ASSERT_GT(screen.size(), 30u) << c.shows;
        EXPECT_EQ(textOf(screen, 12), c.rank8) << c.shows;
        EXPECT_EQ(textOf(screen, 26), " 1 | C| N| B| Q| K| B| N| C| 1") << c.shows;
        EXPECT_EQ(screen[9][0].foreground, c.header) << c.shows;
        for (int file = 1; file <= 8; ++file) {
            EXPECT_EQ(screen[26][3 * file + 2].foreground, c.whitePieces) << c.shows;
            EXPECT_EQ(screen[12][3 * file + 2].foreground, c.blackPieces) << c.shows;
        }
        if (c.whitePieces == 39) {
            EXPECT_EQ(raw.find('\x1b'), std::string::npos) << c.shows << ": " << raw;
            EXPECT_EQ(textOf(screen, 4),
                      "    HELP!   HELP!   HELP!   HELP!   HELP!   HELP!   HELP!   HELP!")
                << "the cursor is still placed";
        }
    }
}

TEST_F(GameInTerminal, ALongThinkShowsItsProgressOnTheThinkingLineAndClearsIt) {
    // A middlegame resumed with BLACK to move, so that the computer thinks first, for seconds.
    writeFile(folder / "middlegame.xml",
              savedGameOfMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6",
                                "d2d3", "d7d6", "b1d2", "c8e6", "d1e2"}));
    run(tmux + " new-session -d -x 80 -y 60 -s " + session + " \"cd '" + folder.string() +
        "' && '" + ORVANT_GAME + "' " + longThinkOptions() + " --resume middlegame.xml\"");
    const std::regex progress("Computer:Thinking\\.{6}[^\n]* [0-9]+/[0-9]+");
    const std::string thinking = waitForScreen(
        [&](const std::string& screen) { return std::regex_search(screen, progress); }, 120);
    EXPECT_TRUE(std::regex_search(thinking, progress)) << thinking;
    // When the think ends its line is the plain thinking line again.
    const std::string done = waitForScreen(
        [](const std::string& screen) {
            const std::size_t turn = screen.find("Move Count #15");
            return turn != std::string::npos &&
                   screen.find("Enter the piece to move:", turn) != std::string::npos;
        },
        120);
    EXPECT_NE(done.find("Computer:Thinking......"), std::string::npos) << done;
    EXPECT_FALSE(std::regex_search(done, progress)) << done;
}

TEST_F(GameInTerminal, TheReplayGivesTheTerminalItsColoursBack) {
    // What the shell prints after the replay must have the terminal's own colours.
    run(tmux + " new-session -d -x 80 -y 60 -s " + session + " \"'" + ORVANT_REPLAY + "' '" +
        (std::filesystem::path(ORVANT_GOLDEN_DIR) / "x_after_one_move.xml").string() +
        "'; echo AFTERWARDS; sleep 60\"");
    const Screen screen = parseScreen(waitForScreen(
        [](const std::string& text) { return text.find("AFTERWARDS") != std::string::npos; }));
    std::size_t row = 0;
    while (row < screen.size() && textOf(screen, row) != "AFTERWARDS") {
        ++row;
    }
    ASSERT_LT(row, screen.size());
    EXPECT_EQ(screen[row - 4][5].foreground, 91) << "the boards were in colour";
    EXPECT_EQ(screen[row][0].foreground, 39);
    EXPECT_EQ(screen[row][0].background, 49);
}
