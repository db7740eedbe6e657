// The modern screen in a real pseudo-terminal under tmux: after a few turns the board, the
// move list, the last move's highlight and the prompt are all on an 80 x 24 screen, nothing
// has gone into the scroll-back, and the same holds without colour and with letters; a
// smaller terminal and a pipe get the classic screen.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/run_program.h"
#include "tests/saved_games.h"
#include "tests/tmux_terminal.h"

namespace {

class ModernScreenInTerminal : public ::testing::Test {
  protected:
    RecordFolders folder{"modern-pty"};
    // Declared after the folder, so that the game has gone before the folder is removed.
    TmuxTerminal terminal{"modern"};

    void start(int columns, int rows, const std::string& arguments,
               const std::string& environment = "NO_COLOR=") {
        terminal.start(columns, rows,
                       "cd '" + folder.string() + "' && " + environment + " '" + ORVANT_GAME +
                           "' " + arguments);
    }

    // The screen, with its attributes, once `wanted` shows and the human's prompt follows it
    // (the computer's prompt is on the screen while it redraws after its move).
    std::string screenWith(const std::string& wanted) {
        return terminal.waitFor(
            [&](const std::string& screen) {
                // The prompt's two parts have colours of their own.
                const std::string text = plainText(screen);
                const std::size_t at = text.find(wanted);
                return at != std::string::npos &&
                       text.find("HUMAN 1 :Enter the piece to move:", at) != std::string::npos;
            },
            20);
    }

    // Waits for `prompt` on the screen's last line that has text, then types `line`, as a
    // player does: what is typed ahead echoes wherever the cursor happens to be.
    void answer(const std::string& prompt, const std::string& line) {
        terminal.waitFor(
            [&](const std::string& screen) {
                const std::size_t end = screen.find_last_not_of(" \n");
                const std::size_t start = screen.rfind('\n', end);
                const std::string last =
                    screen.substr(start == std::string::npos ? 0 : start + 1, end - start);
                return last.find(prompt) != std::string::npos;
            },
            20, "");
        terminal.type(line);
    }

    // Plays WHITE's moves, each entered at its prompts.
    void play(const std::vector<std::string>& squares) {
        for (std::size_t i = 0; i < squares.size(); ++i) {
            answer(i % 2 == 0 ? "HUMAN 1 :Enter the piece to move:" : "Enter the Destination:",
                   squares[i]);
        }
    }
};

// The board's cell for the symbol on `file`, `rank` (rows 2 to 9, three columns a square).
const Cell& boardCell(const Screen& cells, int file, int rank) {
    return cells.at(static_cast<std::size_t>(2 + 8 - rank))
        .at(static_cast<std::size_t>(3 + (file - 1) * 3 + 1));
}

}  // namespace

TEST_F(ModernScreenInTerminal, AfterSomeTurnsTheWholeGameIsOnOneScreenThatDidNotScroll) {
    struct Case {
        const char* shows;
        const char* arguments;
        const char* environment;
        const char* whiteKing;
        const char* blackRook;
        bool coloured;
    };
    const Case cases[] = {
        {"symbols in colour", "--screen modern", "NO_COLOR= LC_ALL=C.UTF-8", "\u2654", "\u265C",
         true},
        {"letters, no colour", "--screen modern", "NO_COLOR=1 LC_ALL=C.UTF-8", "K", "c", false},
        {"letters in colour", "--screen modern --letters", "NO_COLOR= LC_ALL=C.UTF-8", "K", "c",
         true},
        {"letters where the locale is not UTF-8", "--screen modern", "NO_COLOR= LC_ALL=C", "K", "c",
         true},
        {"letters in a Latin-1 locale", "--screen modern",
         "NO_COLOR= LC_ALL= LC_CTYPE=de_DE.ISO-8859-1", "K", "c", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        start(80, 24, c.arguments, c.environment);
        play({"e2", "e4", "d2", "d4", "g1", "f3"});
        const std::string screen = screenWith("Move Count #7");
        const Screen cells = cellsOf(screen);
        ASSERT_GE(cells.size(), 24u) << screen;
        EXPECT_NE(rowText(cells[0]).find("Move Count #7"), std::string::npos) << screen;
        EXPECT_NE(rowText(cells[0]).find("WHITE to move"), std::string::npos) << screen;
        // The board's ranks, with their pieces where they start.
        for (int rank = 1; rank <= 8; ++rank) {
            const std::string text = rowText(cells[static_cast<std::size_t>(2 + 8 - rank)]);
            EXPECT_EQ(text.rfind(" " + std::to_string(rank) + " ", 0), 0u) << text;
        }
        EXPECT_EQ(boardCell(cells, 5, 1).text, c.whiteKing) << screen;
        EXPECT_EQ(boardCell(cells, 8, 8).text, c.blackRook) << screen;
        // The move list holds WHITE's three moves, each with the computer's answer.
        const std::regex listed(
            "1\\. E2-E4  [A-H][1-8]-[A-H][1-8][^\n]*\n[^\n]*2\\. D2-D4  "
            "[A-H][1-8]-[A-H][1-8][^\n]*\n[^\n]*3\\. G1-F3  "
            "([A-H])([1-8])-([A-H])([1-8])");
        std::string text;
        for (const auto& row : cells) {
            text += rowText(row) + "\n";
        }
        std::smatch last;
        ASSERT_TRUE(std::regex_search(text, last, listed)) << text;
        // Exactly the last move's two squares are highlighted.
        const int from[2] = {last[1].str()[0] - 'A' + 1, std::stoi(last[2])};
        const int to[2] = {last[3].str()[0] - 'A' + 1, std::stoi(last[4])};
        for (int rank = 1; rank <= 8; ++rank) {
            for (int file = 1; file <= 8; ++file) {
                const bool onMove =
                    (file == from[0] && rank == from[1]) || (file == to[0] && rank == to[1]);
                EXPECT_EQ(boardCell(cells, file, rank).inverse, onMove)
                    << "file " << file << " rank " << rank << "\n"
                    << text;
            }
        }
        EXPECT_EQ(boardCell(cells, 5, 1).coloured(), c.coloured);
        EXPECT_NE(text.find("HUMAN 1 :Enter the piece to move:"), std::string::npos) << text;
        EXPECT_EQ(terminal.scrolledBackLines(), 0) << "nothing scrolled out of the screen";
        terminal.endSession();
    }
}

TEST_F(ModernScreenInTerminal, ARefusedEntryKeepsTheBoardAndTheComputersMoveInView) {
    start(80, 24, "--screen modern");
    // Then a rook that cannot go where it is sent, a square off the board and a pawn sent too
    // far, each refused.
    play({"e2", "e4", "a1", "a5"});
    answer("HUMAN 1 :Enter the piece to move:", "e9");
    play({"h2", "h5"});
    const std::string screen = screenWith("INVALID MOVE");
    const Screen cells = cellsOf(screen);
    ASSERT_GE(cells.size(), 24u) << screen;
    EXPECT_NE(rowText(cells[0]).find("Move Count #3"), std::string::npos) << screen;
    EXPECT_NE(rowText(cells[0]).find("last: BLACK"), std::string::npos) << screen;
    EXPECT_NE(rowText(cells[2]).find("1. E2-E4"), std::string::npos) << screen;
    EXPECT_EQ(terminal.scrolledBackLines(), 0);
}

TEST_F(ModernScreenInTerminal, AsBlackTheBoardIsSeenFromBlacksSide) {
    start(80, 24, "--screen modern --side black");
    const std::string screen = screenWith("Move Count #2");
    const Screen cells = cellsOf(screen);
    ASSERT_GE(cells.size(), 24u) << screen;
    EXPECT_EQ(rowText(cells[1]).rfind("    H  G  F  E  D  C  B  A", 0), 0u) << screen;
    EXPECT_EQ(rowText(cells[2]).rfind(" 1 ", 0), 0u) << "rank 1 at the top\n" << screen;
    EXPECT_EQ(rowText(cells[9]).rfind(" 8 ", 0), 0u) << screen;
    // WHITE's king on e1: the fourth column from the left, H G F E.
    EXPECT_EQ(cells[2].at(3 + 3 * 3 + 1).text, "\u2654") << screen;
}

TEST_F(ModernScreenInTerminal, ASmallerTerminalGetsTheClassicScreenAndSaysWhy) {
    start(60, 20, "--screen modern");
    screenWith("HUMAN 1 :");
    // The classic screen scrolls on a terminal of 20 lines: the reason is in the scroll-back.
    const std::string screen = terminal.capture("-S -");
    EXPECT_NE(screen.find("\nClassic screen: modern needs 80x24, this terminal is 60x20\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("   -------------------------"), std::string::npos) << screen;
}

TEST_F(ModernScreenInTerminal, AThinkInTimeShowsTheDepthItIsSearching) {
    // A middlegame resumed with BLACK to move, so that the computer thinks first.
    writeFile(folder / "middlegame.xml",
              savedGameOfMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6",
                                "d2d3", "d7d6", "b1d2", "c8e6", "d1e2"}));
    start(80, 60, "--time 3 --depth 8 --threads 2 --cache 0 --resume middlegame.xml");
    const std::regex progress("Computer:Thinking\\.{6} depth [2-8]( [0-9]+/[0-9]+)?");
    const std::string screen = terminal.waitFor(
        [&](const std::string& text) { return std::regex_search(text, progress); }, 20, "");
    EXPECT_TRUE(std::regex_search(screen, progress)) << screen;
}

TEST(ModernScreenInAPipe, IsTheClassicScreenByteForByte) {
    const std::string input = "e2\ne4\nd2\nd4\nh2\nh5\nx\n";
    std::string outputs[2];
    int which = 0;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--screen", "modern"}}) {
        const ScratchFolder folder("modern-pipe");
        const ProgramRun run = runProgram(folder, ORVANT_GAME, arguments, input);
        EXPECT_EQ(run.status, 0);
        // Only the clock may differ between two runs: the times and the record's name, which
        // holds the time it was made.
        const std::string timed =
            std::regex_replace(run.out, std::regex("[0-9]+ second"), "N second");
        outputs[which++] =
            std::regex_replace(timed, std::regex("moveset_[0-9_-]+\\.xml"), "moveset_TIME.xml");
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0].find("Move Count #5"), std::string::npos) << outputs[0];
}

TEST_F(ModernScreenInTerminal, UnderTheRulesOfChessTheListIsInSanAndACheckIsShown) {
    // Resumed with WHITE in check from the bishop, then WHITE blocks it and the computer
    // answers: the list in SAN, the check on the status line, all on one screen.
    writeFile(folder / "check.xml", chessSavedGameOfMoves({"e2e4", "e7e5", "d2d3", "f8b4"}));
    start(80, 24, "--screen modern --depth 2 --show-line --resume check.xml");
    std::string screen = screenWith("Move Count #5");
    Screen cells = cellsOf(screen);
    ASSERT_GE(cells.size(), 24u) << screen;
    EXPECT_NE(rowText(cells[0]).find("WHITE is in check"), std::string::npos) << screen;
    EXPECT_NE(rowText(cells[2]).find("1. e4     e5"), std::string::npos) << screen;
    EXPECT_NE(rowText(cells[3]).find("2. d3     Bb4+"), std::string::npos) << screen;
    play({"c2", "c3"});
    screen = screenWith("Move Count #7");
    cells = cellsOf(screen);
    ASSERT_GE(cells.size(), 24u) << screen;
    EXPECT_EQ(rowText(cells[0]).find("is in check"), std::string::npos) << screen;
    EXPECT_NE(rowText(cells[4]).find("3. c3 "), std::string::npos) << screen;
    // The status line names the computer's answer as the list does, in SAN.
    std::smatch answer;
    const std::string listed = rowText(cells[4]);
    ASSERT_TRUE(std::regex_search(listed, answer, std::regex("3\\. c3 +([^ ]+)"))) << screen;
    EXPECT_NE(rowText(cells[0]).find("last: " + answer[1].str()), std::string::npos) << screen;
    const std::string status = rowText(cells[0]);
    EXPECT_FALSE(std::regex_search(status, std::regex("[A-H][1-8] to [A-H][1-8]"))) << screen;
    EXPECT_NE(screen.find("Expected: "), std::string::npos) << screen;
    EXPECT_EQ(terminal.scrolledBackLines(), 0);
}

TEST_F(ModernScreenInTerminal, TheComputersThinkIsShownUnderTheBoardAsItsRecordAndLineSayIt) {
    struct Case {
        const char* shows;
        const char* rules;  // the option, "" for the game's own rules
        std::string saved;  // the game resumed, WHITE's queen lost and WHITE to move
    };
    const std::vector<std::string> queenLost = {"e2e4", "d7d5", "d1g4", "c8g4"};
    const Case cases[] = {
        {"the game's own rules", "", savedGameOfMoves(queenLost)},
        {"the rules of chess", "--rules standard ", chessSavedGameOfMoves(queenLost)},
    };
    const std::vector<std::string> moves = {"a2", "a3", "a3", "a4", "b2", "b3"};
    const std::regex shown(
        "Computer: depth ([0-9]+)  score ([+-][0-9]+\\.[0-9]{2}|mate in [0-9]+|mated in [0-9]+)  "
        "nodes ([0-9]+)  time ([0-9]+) s");
    const std::regex recorded(
        "Depth: ([0-9]+) Faction: BLACK tranversed ([0-9]+) nodes with "
        "timing: ([0-9]+)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        const std::string level = std::string(c.rules) + "--depth 3";
        writeFile(folder / "queen-lost.xml", c.saved);
        start(80, 24, "--screen modern " + level + " --resume queen-lost.xml");
        std::vector<std::smatch> lines;
        std::vector<std::string> screens;
        for (std::size_t turn = 0; turn < moves.size() / 2; ++turn) {
            play({moves[2 * turn], moves[2 * turn + 1]});
            screens.push_back(screenWith("Move Count #" + std::to_string(2 * turn + 7)));
        }
        // The think line is under the board, on one of the rows between it and the prompts.
        std::vector<std::vector<std::string>> thinks;
        for (const std::string& screen : screens) {
            const Screen cells = cellsOf(screen);
            ASSERT_GE(cells.size(), 14u) << screen;
            std::smatch found;
            const std::string row = rowText(cells[11]);
            ASSERT_TRUE(std::regex_search(row, found, shown)) << screen;
            thinks.push_back({found[1], found[2], found[3], found[4]});
        }
        EXPECT_EQ(terminal.scrolledBackLines(), 0);
        // The records are written before the game says so.
        answer("HUMAN 1 :Enter the piece to move:", "x");
        terminal.waitFor(
            [](const std::string& text) {
                return text.find("AI Timings saved into") != std::string::npos;
            },
            20, "");
        terminal.endSession();
        // The depth, nodes and time are the AI timing record's.
        const std::string timings = aiTimingsIn(folder);
        std::vector<std::vector<std::string>> records;
        for (std::sregex_iterator it(timings.begin(), timings.end(), recorded), end; it != end;
             ++it) {
            records.push_back({(*it)[1], (*it)[2], (*it)[3]});
        }
        ASSERT_GE(records.size(), thinks.size()) << "[" << timings << "]";
        // The score is the classic thinking line's, from WHITE's side, the human's: the same
        // game in a pipe says it.
        const RecordFolders classic("modern-think-classic");
        writeFile(classic / "queen-lost.xml", c.saved);
        std::vector<std::string> arguments = {"--depth", "3", "--resume", "queen-lost.xml"};
        if (c.rules[0] != '\0') {
            arguments.insert(arguments.begin(), {"--rules", "standard"});
        }
        std::string input;
        for (const std::string& square : moves) {
            input += square + "\n";
        }
        const ProgramRun run = runProgram(classic, ORVANT_GAME, arguments, input + "x\n\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::regex scoreLine(
            "Depth [0-9]+ computer done in [0-9]+ seconds! Score:(-?[0-9]+)");
        std::vector<long long> scores;
        for (std::sregex_iterator it(run.out.begin(), run.out.end(), scoreLine), end; it != end;
             ++it) {
            scores.push_back(std::stoll((*it)[1]));
        }
        ASSERT_GE(scores.size(), thinks.size()) << run.out;
        // WHITE, without its queen, is behind: the sign is the human's side.
        EXPECT_EQ(thinks[0][1].substr(0, 1), "-") << thinks[0][1];
        for (std::size_t i = 0; i < thinks.size(); ++i) {
            EXPECT_EQ(thinks[i][0], records[i][0]) << "think " << i << ": the depth";
            EXPECT_EQ(thinks[i][2], records[i][1]) << "think " << i << ": the nodes";
            EXPECT_EQ(thinks[i][3], records[i][2]) << "think " << i << ": the time";
            const long long forWhite = -scores[i];
            EXPECT_EQ(thinks[i][1],
                      (forWhite < 0 ? "-" : "+") + std::to_string(std::llabs(forWhite)) + ".00")
                << "think " << i << ": the score, " << scores[i] << " for BLACK";
        }
    }
}

TEST_F(ModernScreenInTerminal, ALongThinkShowsItsProgressOnTheStatusLine) {
    writeFile(folder / "middlegame.xml",
              savedGameOfMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6",
                                "d2d3", "d7d6", "b1d2", "c8e6", "d1e2"}));
    start(80, 24,
          "--screen modern --time 3 --depth 8 --threads 2 --cache 0 --resume middlegame.xml");
    const std::regex progress("BLACK to move.*   thinking depth [2-8]( [0-9]+/[0-9]+)?");
    const std::string screen = terminal.waitFor(
        [&](const std::string& text) {
            const Screen cells = cellsOf(text);
            return !cells.empty() && std::regex_search(rowText(cells[0]), progress);
        },
        20);
    const Screen cells = cellsOf(screen);
    ASSERT_FALSE(cells.empty()) << screen;
    EXPECT_TRUE(std::regex_search(rowText(cells[0]), progress)) << screen;
    // Cleared when the think ends.
    const std::string after = screenWith("Move Count #15");
    EXPECT_EQ(rowText(cellsOf(after)[0]).find("thinking"), std::string::npos) << after;
}

TEST_F(ModernScreenInTerminal, TheHintShowsItsProgressOnTheStatusLine) {
    // WHITE, the human, to move in a middlegame: the hint's think within the game's time shows
    // on the status line as the computer's does, named as the hint's, and is cleared after.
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
    const std::regex progress("WHITE to move.*   hint: thinking depth [2-8]( [0-9]+/[0-9]+)?");
    for (const Case& c : cases) {
        writeFile(folder / "middlegame.xml", c.saved);
        start(80, 24,
              std::string("--screen modern --extra-keys --time 3 --threads 2 --cache 0") + c.rules +
                  " --resume middlegame.xml");
        answer("Enter the piece to move:", "h");
        const std::string screen = terminal.waitFor(
            [&](const std::string& text) {
                const Screen cells = cellsOf(text);
                return !cells.empty() && std::regex_search(rowText(cells[0]), progress);
            },
            20);
        const Screen cells = cellsOf(screen);
        ASSERT_FALSE(cells.empty()) << c.shows << screen;
        EXPECT_TRUE(std::regex_search(rowText(cells[0]), progress)) << c.shows << screen;
        const std::string after = terminal.waitFor(
            [](const std::string& text) {
                return plainText(text).find("Hint: ") != std::string::npos;
            },
            20);
        EXPECT_NE(plainText(after).find("Hint: "), std::string::npos) << c.shows << after;
        EXPECT_EQ(rowText(cellsOf(after)[0]).find("thinking"), std::string::npos)
            << c.shows << after;
        terminal.endSession();
    }
}

TEST_F(ModernScreenInTerminal, AMateTheComputerFindsIsShownInMoves) {
    // BLACK to move mates at once (Qh4#): from WHITE's side, the human's, WHITE is mated in 1.
    writeFile(folder / "fools-mate.xml", chessSavedGameOfMoves({"f2f3", "e7e5", "g2g4"}));
    start(80, 24, "--screen modern --rules standard --depth 3 --resume fools-mate.xml");
    const std::string screen = terminal.waitFor(
        [](const std::string& text) {
            return plainText(text).find("press ENTER") != std::string::npos;
        },
        20);
    const std::string text = plainText(screen);
    std::size_t said = 0;
    for (std::size_t at = text.find("Checkmate"); at != std::string::npos;
         at = text.find("Checkmate", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u) << "the ending is said once on the last view\n" << text;
    EXPECT_NE(text.find("THE WINNER IS: BLACK SIDE"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Computer: depth 3  score mated in 1  nodes "
                                                   "[0-9]+  time [0-9]+ s")))
        << text;
}
