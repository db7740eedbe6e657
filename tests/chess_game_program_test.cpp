// The real game program under --rules standard: options, a game from the start, and the
// default game's records left alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/golden_files.h"
#include "tests/rules_of_play.h"
#include "tests/run_program.h"

// Plays two human moves with a refused "l" between them, so the input also shows that the refusal
// leaves the turn with the human: d1 to h5 is still accepted afterwards.
TEST(ChessGameProgram, PlaysFromTheStartUnderTheRulesOfChess) {
    const RecordFolders folder("chess-game");
    // The king's pawn, then the queen out; the computer answers each at depth 2.
    const ProgramRun run = runProgram(folder, ORVANT_GAME, {"--rules", "standard", "--depth", "2"},
                                      "e2\ne4\nl\nd1\nh5\nx\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"Move Count #1", "Possible Move: (E,2) to (E,4)",
          "A turn cannot be given up in standard chess", "Possible Move: (D,1) to (H,5)",
          "Depth 2 computer done in", "Game saved into:SaveGames/ORVANT_moveset_",
          "AI Timings saved into:AITimings/AITimings.txt"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    const std::string text = onlySavedGameIn(folder);
    EXPECT_EQ(text.rfind("<moveset>\n    <rules>standard</rules>\n    <move>\n", 0), 0u) << text;
    // Two opening lines, one closing line and eight lines for each move. Two human moves and two
    // answers make four moves, 35 lines in all; a recorded "l" would raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 1 + 4 * 8) << "four turns";
    const std::string timings = aiTimingsIn(folder);
    // The second record belongs to the computer's second answer, so this also shows that both
    // searches were recorded.
    EXPECT_NE(timings.find(" Rec# 2 - Brain: MiniMax Depth: 2 Faction: BLACK tranversed "),
              std::string::npos)
        << timings;
}

TEST(ChessGameProgram, RulesOptionIsChecked) {
    const ScratchFolder folder("chess-options");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--rules", "fide"}, "--rules: fide not in {orvant,standard}"},
    };
    for (const Case& c : cases) {
        // The "x" would end a game if one were wrongly started, so the run finishes either way and
        // the empty output below tells the two apart.
        const ProgramRun run = runProgram(folder, ORVANT_GAME, c.args, "x\n");
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing is played";
    }
}

TEST(ChessGameProgram, ThinksInTimeAndShowsTheLineItExpects) {
    struct Case {
        const char* shows;
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    // The first row leaves the depth open, so its expected texts name no number. The second gives
    // far more time than depth 2 should need, so the reported depth shows which limit ended the
    // search.
    const Case cases[] = {
        {"a time alone deepens and says how deep",
         {"--rules", "standard", "--time", "0.3", "--show-line"},
         {"computer done in", "Expected: ", "Brain: MiniMax Depth: "}},
        {"a depth with the time bounds it",
         {"--rules", "standard", "--time", "30", "--depth", "2", "--show-line"},
         {"Depth 2 computer done in", "Expected: ", "Brain: MiniMax Depth: 2 "}},
    };
    for (const Case& c : cases) {
        const RecordFolders folder("chess-think");
        const ProgramRun run = runProgram(folder, ORVANT_GAME, c.args, "e2\ne4\nx\n\n");
        EXPECT_EQ(run.status, 0) << c.shows << "\n" << run.err;
        const std::string timings = aiTimingsIn(folder);
        for (const std::string& line : c.lines) {
            // Console output and timings are searched as one text because the "Brain:" text is
            // written to the timings file.
            EXPECT_NE((run.out + timings).find(line), std::string::npos)
                << c.shows << ": " << line << "\n"
                << run.out;
        }
        // The line starts, in SAN numbered as PGN numbers it, with the move the computer then
        // shows as typed.
        const std::size_t expected = run.out.find("Expected: ");
        // Has to stop the test here, as substr below would throw if given npos as its start.
        ASSERT_NE(expected, std::string::npos) << c.shows;
        const std::string played = computersFirstMove(run.out);
        // The shown move is in coordinates, so it is turned into SAN in the position it was played
        // from, the one after e2e4.
        const std::string san = sanInPosition(fenAfterMoves(CHESS_RULES, {"e2e4"}), played);
        ASSERT_FALSE(san.empty()) << c.shows << ": " << played;
        // "Expected: 1... " is 15 characters long, and the extra one is the space after the move.
        // For e5 that compares 18 characters, and the space keeps a longer move with the same
        // beginning from matching.
        EXPECT_EQ(run.out.substr(expected, 15 + san.size() + 1), "Expected: 1... " + san + " ")
            << c.shows << "\n"
            << run.out;
    }
}
