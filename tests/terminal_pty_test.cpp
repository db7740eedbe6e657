// The program in a real pseudo-terminal under tmux: the colour test's placement and the
// colours of the board, read back from tmux's copy of the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <vector>

#include "tests/long_think.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"
#include "tests/tmux_terminal.h"

namespace {

// The colours that each colour code must show as: ANSI foreground and background.
const std::map<int, std::pair<int, int>> COLOURS = {
    {0, {97, 40}}, {1, {91, 40}}, {2, {92, 40}}, {3, {93, 40}},
    {4, {94, 40}}, {5, {95, 40}}, {6, {96, 40}}, {7, {30, 100}},
};

class GameInTerminal : public ::testing::Test {
  protected:
    RecordFolders folder{"pty"};
    // Declared after the folder, so that the game has gone before the folder is removed.
    TmuxTerminal terminal{"test"};

    void SetUp() override {
        unsetEnvironment("NO_COLOR");  // the game's own look unless a case asks otherwise
    }

    // Starts the game with `arguments` (after `environment`, settings such as NO_COLOR=1) in
    // an 80 x 60 terminal and waits for its first prompt; returns tmux's copy of the screen.
    std::string rawScreenAtFirstPrompt(const std::string& arguments,
                                       const std::string& environment = "") {
        terminal.start(80, 60,
                       "cd '" + folder.string() + "' && " + environment + " '" + ORVANT_GAME +
                           "' " + arguments);
        return terminal.waitFor([](const std::string& screen) {
            return screen.find("Enter the piece to move:") != std::string::npos;
        });
    }

    Screen screenAtFirstPrompt(const std::string& arguments = "") {
        return cellsOf(rawScreenAtFirstPrompt(arguments));
    }
};

}  // namespace

TEST_F(GameInTerminal, ColourTestAndBoardShowInPlaceAndInColour) {
    const Screen screen = screenAtFirstPrompt();
    ASSERT_GT(screen.size(), 30u);
    EXPECT_EQ(rowText(screen, 4),
              "    HELP!   HELP!   HELP!   HELP!   HELP!   HELP!   HELP!   HELP!");
    EXPECT_EQ(rowText(screen, 6), "    0       1       2       3       4       5       6       7");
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
    EXPECT_EQ(rowText(screen, 7), "Hello World!");
    EXPECT_EQ(screen[7][0].background, 100) << "the greeting keeps the test's last colour";
    EXPECT_EQ(rowText(screen, 9), "Move Count #1");
    EXPECT_EQ(screen[9][0].foreground, 93);
    // The board's top letter line is row 10; rank r stands on row 12 + 2 * (8 - r).
    for (int rank = 1; rank <= 8; ++rank) {
        const std::vector<Cell>& line = screen[12 + 2 * (8 - rank)];
        ASSERT_EQ(rowText(screen, 12 + 2 * (8 - rank)).substr(0, 3),
                  " " + std::to_string(rank) + " ");
        for (int file = 1; file <= 8; ++file) {
            const Cell& piece = line[3 * file + 2];
            const Cell& bar = line[3 * file];
            EXPECT_EQ(bar.text, "|");
            EXPECT_EQ(bar.foreground, 97);
            if (rank <= 2) {
                EXPECT_EQ(piece.foreground, 91) << "white pieces in bright red";
            } else if (rank >= 7) {
                EXPECT_EQ(piece.foreground, 92) << "black pieces in bright green";
            } else {
                EXPECT_EQ(piece.text, " ");
            }
        }
    }
    EXPECT_EQ(rowText(screen, 12), " 8 | C| N| B| Q| K| B| N| C| 8");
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
        terminal.endSession();
        const Screen screen = cellsOf(raw);
        ASSERT_GT(screen.size(), 30u) << c.shows;
        EXPECT_EQ(rowText(screen, 12), c.rank8) << c.shows;
        EXPECT_EQ(rowText(screen, 26), " 1 | C| N| B| Q| K| B| N| C| 1") << c.shows;
        EXPECT_EQ(screen[9][0].foreground, c.header) << c.shows;
        for (int file = 1; file <= 8; ++file) {
            EXPECT_EQ(screen[26][3 * file + 2].foreground, c.whitePieces) << c.shows;
            EXPECT_EQ(screen[12][3 * file + 2].foreground, c.blackPieces) << c.shows;
        }
        if (c.whitePieces == 39) {
            EXPECT_EQ(raw.find('\x1b'), std::string::npos) << c.shows << ": " << raw;
            EXPECT_EQ(rowText(screen, 4),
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
    terminal.start(80, 60,
                   "cd '" + folder.string() + "' && '" + ORVANT_GAME + "' " + longThinkOptions() +
                       " --resume middlegame.xml");
    const std::regex progress("Computer:Thinking\\.{6}[^\n]* [0-9]+/[0-9]+");
    const std::string thinking = terminal.waitFor(
        [&](const std::string& screen) { return std::regex_search(screen, progress); }, 120);
    EXPECT_TRUE(std::regex_search(thinking, progress)) << thinking;
    // When the think ends its line is the plain thinking line again.
    const std::string done = terminal.waitFor(
        [](const std::string& screen) {
            const std::size_t turn = screen.find("Move Count #15");
            return turn != std::string::npos &&
                   screen.find("Enter the piece to move:", turn) != std::string::npos;
        },
        120);
    EXPECT_NE(done.find("Computer:Thinking......"), std::string::npos) << done;
    EXPECT_FALSE(std::regex_search(done, progress)) << done;
}

TEST_F(GameInTerminal, TheHintShowsItsProgressAfterTheKeyAndClearsIt) {
    // A middlegame resumed with WHITE, the human, to move; the hint thinks within three seconds
    // as the computer would, from depth 8 down to what fits, and shows each depth from 2 on at
    // once, after the h typed at the prompt.
    const std::vector<std::string> moves = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5",
                                            "c2c3", "g8f6", "d2d3", "d7d6", "b1d2", "c8e6"};
    struct Case {
        const char* shows;
        std::string saved;
        const char* rules;
    };
    const Case cases[] = {
        {"the game's rules", savedGameOfMoves(moves), ""},
        {"the rules of chess", chessSavedGameOfMoves(moves), " --rules standard"},
    };
    const std::regex progress(
        "HUMAN 1 :Enter the piece to move:    h   hint: thinking depth [2-8]");
    for (const Case& c : cases) {
        writeFile(folder / "middlegame.xml", c.saved);
        terminal.start(80, 60,
                       "cd '" + folder.string() + "' && '" + ORVANT_GAME + "'" + c.rules +
                           " --extra-keys --time 3 --threads 2 --cache 0 --resume middlegame.xml");
        terminal.waitFor([](const std::string& screen) {
            return screen.find("Enter the piece to move:") != std::string::npos;
        });
        terminal.type("h");
        const std::string thinking = terminal.waitFor(
            [&](const std::string& screen) {
                return std::regex_search(plainText(screen), progress);
            },
            20);
        EXPECT_TRUE(std::regex_search(plainText(thinking), progress)) << c.shows << thinking;
        // When the hint is given its line is the prompt and the h again.
        const std::string done = plainText(terminal.waitFor(
            [](const std::string& screen) {
                return plainText(screen).find("Hint: ") != std::string::npos;
            },
            20));
        EXPECT_NE(done.find("HUMAN 1 :Enter the piece to move:    h\nHint: "), std::string::npos)
            << c.shows << done;
        EXPECT_EQ(done.find("hint: thinking"), std::string::npos) << c.shows << done;
        terminal.endSession();
    }
}

TEST_F(GameInTerminal, TheReplayGivesTheTerminalItsColoursBack) {
    // What the shell prints after the replay must have the terminal's own colours.
    terminal.start(
        80, 60,
        "'" + std::string(ORVANT_REPLAY) + "' '" +
            (std::filesystem::path(ORVANT_GOLDEN_DIR) / "x_after_one_move.xml").string() +
            "'; echo AFTERWARDS; sleep 60");
    const Screen screen = cellsOf(terminal.waitFor(
        [](const std::string& text) { return text.find("AFTERWARDS") != std::string::npos; }));
    std::size_t row = 0;
    while (row < screen.size() && rowText(screen, row) != "AFTERWARDS") {
        ++row;
    }
    ASSERT_LT(row, screen.size());
    EXPECT_EQ(screen[row - 4][5].foreground, 91) << "the boards were in colour";
    EXPECT_EQ(screen[row][0].foreground, 39);
    EXPECT_EQ(screen[row][0].background, 49);
}

TEST(TmuxTerminal, LeavesNoSocketBehind) {
    // tmux keeps its socket file when its server ends, whether its session is still running
    // or has ended.
    struct Case {
        const char* shows;
        bool endSessionFirst;
    };
    const Case cases[] = {
        {"the server killed with its session running", false},
        {"the server killed after its last session ended", true},
    };
    for (const Case& c : cases) {
        std::string socket;
        {
            TmuxTerminal terminal("socket");
            terminal.start(20, 5, "sleep 30");
            socket = terminal.socketPath();
            ASSERT_TRUE(std::filesystem::exists(socket)) << c.shows << ": " << socket;
            if (c.endSessionFirst) {
                terminal.endSession();
            }
        }
        EXPECT_FALSE(std::filesystem::exists(socket)) << c.shows << ": " << socket;
    }
}
