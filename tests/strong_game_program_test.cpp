// The real game program with --brain strong: its options, a game, its records and the hint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rules_of_play.h"
#include "tests/run_program.h"

TEST(StrongGameProgram, RefusesWhatTheStrongBrainCannotDo) {
    const ScratchFolder folder("strong-options");
    struct Case {
        std::vector<std::string> args;
        // A part of the error text and not the whole; for the negative seed just the option's name
        // is looked for.
        const char* message;
    };
    // The cases cover the strong brain without the standard rules, an option it does not have, its
    // own options given without it, strengths outside the range on either side, and an unknown
    // brain.
    const Case cases[] = {
        {{"--brain", "strong"}, "--brain strong plays the rules of chess only"},
        {{"--brain", "strong", "--rules", "orvant"}, "--brain strong plays the rules of chess"},
        {{"--brain", "strong", "--rules", "standard", "--breadth", "10"},
         "the strong brain has no breadth factor"},
        {{"--rules", "standard", "--elo", "1200"}, "add --brain strong"},
        {{"--rules", "standard", "--seed", "4"}, "add --brain strong"},
        {{"--brain", "strong", "--rules", "standard", "--elo", "100"}, "not in range"},
        {{"--brain", "strong", "--rules", "standard", "--elo", "3000"}, "not in range"},
        {{"--brain", "strong", "--rules", "standard", "--seed", "-1"}, "--seed"},
        {{"--brain", "alphabeta"}, "--brain: alphabeta not in {minimax,strong}"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(folder, ORVANT_GAME, c.args, "x\n");
        EXPECT_EQ(run.status, 2) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Empty standard output shows that the options are refused before the game prints
        // anything.
        EXPECT_EQ(run.out, "") << "nothing is played: " << c.message;
    }
}

// The computer's two moves and the line it expects after the first, as a game of two turns of
// ours at a fixed depth on one thread shows them.
struct StrongGame {
    ProgramRun run;
    std::string saved;
    std::string timings;
};

StrongGame playTwoTurns(const std::vector<std::string>& extra) {
    const RecordFolders folder("strong-game");
    // One thread and a fixed depth keep a run repeatable, which the test of the same seed relies
    // on. The caller's options are added after these.
    std::vector<std::string> args = {"--rules",   "standard", "--brain", "strong",
                                     "--threads", "1",        "--cache", "16"};
    args.insert(args.end(), extra.begin(), extra.end());
    StrongGame game;
    // Each of our moves takes two lines, the square left and the square reached. `x` then ends the
    // game after the computer's second answer.
    game.run = runProgram(folder, ORVANT_GAME, args, "e2\ne4\nd2\nd4\nx\n\n");
    // The records are read into strings here, while `folder` still exists, so the result does not
    // depend on it.
    game.saved = onlySavedGameIn(folder);
    game.timings = aiTimingsIn(folder);
    return game;
}

TEST(StrongGameProgram, PlaysRecordsItsStrengthAndShowsItsLine) {
    const StrongGame game = playTwoTurns({"--depth", "5", "--seed", "3", "--show-line"});
    EXPECT_EQ(game.run.status, 0) << game.run.err;
    EXPECT_NE(game.run.out.find("Depth 5 computer done in"), std::string::npos) << game.run.out;
    // Only the start and the end of the record are looked for; what stands between them is left
    // unchecked.
    for (const char* line : {" Rec# 1 - Brain: AlphaBeta Depth: 5 Faction: BLACK tranversed ",
                             " Elo: full Seed: 3\n"}) {
        EXPECT_NE(game.timings.find(line), std::string::npos) << line << "\n" << game.timings;
    }
    // The expected line starts with the move the computer then plays, in SAN.
    const std::string played = computersFirstMove(game.run.out);
    // The computer's move is turned into SAN in the position after our e2e4, as the same move can
    // be written differently elsewhere.
    const std::string san = sanInPosition(fenAfterMoves(CHESS_RULES, {"e2e4"}), played);
    // Needed before the search below: with an empty name, \"Expected: 1... \" alone would match
    // any line shown.
    ASSERT_FALSE(san.empty()) << "a legal answer: " << played << "\n" << game.run.out;
    EXPECT_NE(game.run.out.find("Expected: 1... " + san), std::string::npos) << game.run.out;
    EXPECT_NE(game.saved.find("<rules>standard</rules>"), std::string::npos) << game.saved;
}

TEST(StrongGameProgram, ASeedPlaysTheSameGameAgainBelowFullStrength) {
    const std::vector<std::string> level = {"--depth", "4", "--elo", "1000", "--seed", "11"};
    const StrongGame first = playTwoTurns(level);
    const StrongGame second = playTwoTurns(level);
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    EXPECT_NE(first.timings.find(" Elo: 1000 Seed: 11\n"), std::string::npos) << first.timings;
    // The saved games are compared as text, so one differing move is enough to fail.
    EXPECT_EQ(withoutEnd(first.saved), withoutEnd(second.saved));
}

TEST(StrongGameProgram, AGameWithoutASeedNamesTheOneItDrew) {
    const StrongGame game = playTwoTurns({"--depth", "3", "--elo", "1500"});
    ASSERT_EQ(game.run.status, 0) << game.run.err;
    // The drawn number can differ from run to run, so only the text up to it is looked for.
    EXPECT_NE(game.timings.find(" Elo: 1500 Seed: "), std::string::npos) << game.timings;
}

TEST(StrongGameProgram, TheHintIsTheStrongBrainsLegalMove) {
    const RecordFolders folder("strong-hint");
    const ProgramRun run = runProgram(folder, ORVANT_GAME,
                                      {"--rules", "standard", "--brain", "strong", "--depth", "4",
                                       "--threads", "1", "--extra-keys"},
                                      "h\nx\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("Hint: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    // \"Hint: \" is six characters long, so the move starts at `at` + 6 and runs to the end of the
    // line. With `at` 100 and the newline at 109, three characters are taken from 106.
    const std::string hint = run.out.substr(at + 6, run.out.find('\n', at) - at - 6);
    ChessRules::Position start = ChessRules::initialPosition();
    ChessRules::Move move{};
    std::string why;
    // The hint was asked for before any move, so it is read in the initial position; reading fails
    // if it is not a legal move there.
    EXPECT_TRUE(ChessRules::readSan(hint, start, move, why)) << hint << ": " << why;
}

TEST(StrongGameProgram, OnClocksItThinksWithinItsOwnShareOfTheTime) {
    const RecordFolders folder("strong-clock");
    // The clock is given in minutes with no increment: 0.05 is 3 s, or 3000 in the saved
    // milliseconds.
    const ProgramRun run = runProgram(
        folder, ORVANT_GAME,
        {"--rules", "standard", "--brain", "strong", "--threads", "1", "--clock", "0.05+0"},
        "e2\ne4\nd2\nd4\nx\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("time is up"), std::string::npos) << run.out;
    const std::string saved = onlySavedGameIn(folder);
    // BLACK's time left after each of its moves: below the 3 s it started with, and well above
    // what two moves at the brain's one second each would leave.
    std::vector<long> left;
    for (std::size_t at = saved.find("<faction>BLACK</faction>"); at != std::string::npos;
         at = saved.find("<faction>BLACK</faction>", at + 1)) {
        // \"<clockleft>\" has 11 characters, so this is where the number starts. The first such
        // tag after BLACK's faction is taken to be that same move's.
        const std::size_t clock = saved.find("<clockleft>", at) + 11;
        left.push_back(std::stol(saved.substr(clock, saved.find('<', clock) - clock)));
    }
    // Asserted because the two entries are indexed next.
    ASSERT_EQ(left.size(), 2u) << saved;
    EXPECT_LT(left[0], 3000);
    // Without an increment the clock can only fall from move to move.
    EXPECT_LT(left[1], left[0]);
    EXPECT_GT(left[1], 2000) << "two moves took a third of the clock";
    EXPECT_NE(aiTimingsIn(folder).find("Brain: AlphaBeta"), std::string::npos);
}

TEST(StrongGameProgram, FromAPositionItMatesInOne) {
    const RecordFolders folder("strong-mate");
    // The computer plays WHITE and moves first: the back-rank mate Rd8.
    const ProgramRun run =
        runProgram(folder, ORVANT_GAME,
                   {"--rules", "standard", "--brain", "strong", "--depth", "3", "--threads", "1",
                    "--side", "black", "--fen", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"},
                   "x\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Our only input is `x`, so the mate has to come from the computer's first move. BLACK's pawns
    // on f7, g7 and h7 leave the king no way off the back rank.
    EXPECT_NE(run.out.find("Checkmate"), std::string::npos) << run.out;
    EXPECT_NE(onlySavedGameIn(folder).find("<coordinates>(D,1)-(D,8)</coordinates>"),
              std::string::npos);
}
