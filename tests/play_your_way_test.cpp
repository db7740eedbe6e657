// The game's ways of playing under both rule sets: --side black, --extra-keys (take back, hint,
// whole moves on one line, the keys) and --records DIR, each with the real program and piped
// input.

#include <gtest/gtest.h>

#include <regex>

#include "tests/golden_files.h"
#include "tests/rules_of_play.h"
#include "tests/run_program.h"

namespace {

// Plays a game in a fresh folder and returns its one saved game's text.
std::string savedGameOf(const std::vector<std::string>& arguments, const std::string& input,
                        ProgramRun* shown = nullptr) {
    // A folder of this call's own keeps games from different calls apart. That matters when two
    // calls are compared in one expression, as the tests below do, since the lookup at the end
    // expects a single saved game.
    const RecordFolders folder("play-way");
    const ProgramRun run = runProgram(folder, ORVANT_GAME, arguments, input);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a string. After a bad status the call therefore goes on to fill
    // `shown` and to look for the saved game.
    EXPECT_EQ(run.status, 0) << run.err;
    // Callers that check only the saved game leave `shown` null. The others get a copy, since
    // `run` ends with this call.
    if (shown != nullptr) {
        *shown = run;
    }
    return onlySavedGameIn(folder);
}

// Counts matches from left to right, starting each search one character after the last match, so
// overlapping ones count too: "aa" is found twice in "aaa". An empty `part` matches at each
// position and at the end, which gives the text's length plus one.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// Two programs have to agree here: the game, told its level by the options or left at its default,
// and the bench, told the same level as numbers. The human types no move, so the opening can only
// come from the computer playing WHITE.
TEST(PlayAsBlack, TheComputerOpensAsTheBenchThinksAndTheBoardIsSeenFromBlack) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        std::vector<std::string> level;  // the options, none for the build's own
        // These two must say the same as `level`. Where an option is left out they state the
        // expected default, so the chess case gives depth 2 and still expects breadth 25. A change
        // of the build's defaults has to be made here as well.
        int depth;
        int breadth;
    };
    const Case cases[] = {
        {"the game's rules at the build's level", ORVANT_RULES, {}, 4, 25},
        {"the game's rules at the second build's level",
         ORVANT_RULES,
         {"--depth", "3", "--breadth", "30"},
         3,
         30},
        {"the game's rules at depth 2, breadth 7",
         ORVANT_RULES,
         {"--depth", "2", "--breadth", "7"},
         2,
         7},
        {"the rules of chess at depth 2", CHESS_RULES, {"--depth", "2"}, 2, 25},
    };
    for (const Case& c : cases) {
        // The level goes after the rules and the side as separate arguments, so an empty `level`
        // adds nothing and the program falls back on its own depth and breadth.
        std::vector<std::string> arguments = gameArguments(c.rules, {"--side", "black"});
        arguments.insert(arguments.end(), c.level.begin(), c.level.end());
        ProgramRun run;
        const std::string saved = savedGameOf(arguments, "x\n\n", &run);
        EXPECT_EQ(computersFirstMove(run.out),
                  benchChoice(c.rules.startFen, c.depth, c.breadth, c.rules))
            << c.shows;
        // From BLACK's side the files run from H to A and rank 1 is on top, so WHITE's king on E
        // stands to the left of the queen on D. The text starts at the heading of turn 1, so this
        // is the board before the computer's move.
        EXPECT_NE(run.out.find("Move Count #1\n    H  G  F  E  D  C  B  A \n"
                               "   -------------------------\n 1 | C| N| B| K| Q| B| N| C| 1 \n"),
                  std::string::npos)
            << c.shows << "\n"
            << run.out.substr(0, 1500);
        // Turn 2 is reached only once the computer has moved, and the prompt for HUMAN then shows
        // that the turn has passed to the human.
        EXPECT_NE(run.out.find("Move Count #2"), std::string::npos) << c.shows;
        EXPECT_NE(run.out.find("HUMAN 1 :Enter the piece to move:"), std::string::npos) << c.shows;
        // Comparing the position with 0 makes this a test of how the file begins: the header of
        // the rules, then the human's side, then the first move. The same text further down would
        // not pass.
        EXPECT_EQ(saved.find("<moveset>\n" + std::string(c.rules.savedHeader) +
                             "    <humanside>BLACK</humanside>\n    <move>\n"
                             "        <coordinates>"),
                  0u)
            << c.shows << "\n"
            << saved;
        EXPECT_NE(saved.find("<faction>WHITE</faction>"), std::string::npos) << c.shows << saved;
    }
}

// The same human moves are played twice, once without a stop and once cut in two by a save and a
// resume. Equal files at the end show that the saved game carries enough to go on: the position,
// the rules, the side and the turn.
TEST(PlayAsBlack, AGameCutAndResumedWithoutOptionsEndsAsTheGamePlayedInOneGo) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        std::vector<std::string> level;  // given again on resuming: a record does not hold it
    };
    const Case cases[] = {
        {"the game's rules at the build's level", ORVANT_RULES, {}},
        {"the rules of chess at depth 2", CHESS_RULES, {"--depth", "2"}},
    };
    // Two moves of the human, a square to a line. The computer opens and answers both, so the cut
    // comes after 1 + 2 * 2 = 5 turns and the resumed game starts at turn 6. The moves are fixed,
    // so they must stay legal against whatever the computer answers at these levels.
    const std::string moves = "e7\ne5\nb8\nc6\n";
    const std::string rest = "g8\nf6\nd7\nd6\n";
    for (const Case& c : cases) {
        std::vector<std::string> options = gameArguments(c.rules, {"--side", "black"});
        options.insert(options.end(), c.level.begin(), c.level.end());
        const std::string whole = savedGameOf(options, moves + rest + "x\n\n");
        const RecordFolders folder("black-resume");
        ASSERT_EQ(runProgram(folder, ORVANT_GAME, options, moves + "x\n\n").status, 0) << c.shows;
        // The file is looked up before the resumed run, while the folder still holds one saved
        // game. Its path is used twice below, for resuming and for the contrary side.
        const std::vector<std::filesystem::path> cut = savedGamesIn(folder);
        ASSERT_EQ(cut.size(), 1u) << c.shows;
        // Told neither the rules nor the side: the file says them.
        std::vector<std::string> resuming = {"--resume", cut[0].string()};
        resuming.insert(resuming.end(), c.level.begin(), c.level.end());
        const ProgramRun resumed = runProgram(folder, ORVANT_GAME, resuming, rest + "x\n\n");
        ASSERT_EQ(resumed.status, 0) << c.shows << resumed.err;
        EXPECT_NE(resumed.out.find("Resumed 5 turns from"), std::string::npos)
            << c.shows << resumed.out;
        EXPECT_NE(resumed.out.find("Move Count #6\n    H  G  F"), std::string::npos)
            << c.shows << ": still drawn from BLACK's side";
        // Both searches look for the next AI prompt, one from the heading of turn 6 and one from
        // that of turn 7. They give the same position only if no AI prompt lies between the two
        // headings, which means that turn 6 was the human's.
        EXPECT_EQ(resumed.out.find("AI 2 :Enter the piece to move:    ", resumed.out.find("#6\n")),
                  resumed.out.find("AI 2 :Enter the piece to move:    ", resumed.out.find("#7\n")))
            << c.shows << ": the human moves first";
        const std::vector<std::filesystem::path> continued =
            savedGamesIn(folder, cut[0].filename().string());
        ASSERT_EQ(continued.size(), 1u) << c.shows;
        // The whole text is compared, so one different answer of the computer after resuming is
        // enough to fail.
        EXPECT_EQ(readFile(continued[0]), whole) << c.shows;
        // A side that contradicts the file is refused before anything is drawn: the status is 2,
        // standard output stays empty and the reason goes to the error stream.
        const ProgramRun contrary = runProgram(
            folder, ORVANT_GAME, {"--resume", cut[0].string(), "--side", "white"}, "x\n");
        EXPECT_EQ(contrary.status, 2) << c.shows;
        EXPECT_EQ(contrary.out, "") << c.shows;
        EXPECT_NE(contrary.err.find("the game was played as BLACK, so it cannot go on with --side "
                                    "white"),
                  std::string::npos)
            << c.shows << contrary.err;
    }
}

// Each game is played twice, once straight and once with detours that are taken back. The saved
// games must be equal, while the timing records must still count the thinking spent on the moves
// that were undone.
TEST(TakeBack, LeavesTheGameAsFinallyPlayedWithEveryThinkTimed) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        std::vector<std::string> level;
        // One u removes a pair, the human's move and the computer's answer, so the human is to
        // move again. In the first case four turns have been played when u is typed, two remain,
        // and the board comes back as Move Count #3.
        const char* typed;              // with u among the moves
        const char* straight;           // the game finally played, square by square
        std::vector<const char*> said;  // in this order
        // One for each human move typed, since the computer answers each of them. In the second
        // case e2e4, d2d4 and the second d2d4 make 3, although the saved game holds one human move
        // and its answer.
        int thinks;                     // the AI timing records, taken back or not
    };
    const Case cases[] = {
        {"the game's rules: a slip taken back and the turn played again",
         ORVANT_RULES,
         {},
         "e2\ne4\nb1\nc3\nu\nd2\nd4\n",
         "e2\ne4\nd2\nd4\n",
         {"Taken back: B1 to C3 and the answer ", "\nMove Count #3\n"},
         3},
        {"the game's rules: back to the start one pair at a time, and then nothing",
         ORVANT_RULES,
         {},
         "e2\ne4\nd2\nd4\nu\nu\nu\nd2\nd4\n",
         "d2\nd4\n",
         {"Taken back: D2 to D4 and the answer ", "Taken back: E2 to E4 and the answer ",
          "There is nothing to take back"},
         3},
        {"the game's rules: the first move taken back",
         ORVANT_RULES,
         {},
         "e2\ne4\nu\nd2\nd4\n",
         "d2\nd4\n",
         {"Taken back: E2 to E4 and the answer "},
         2},
        {"the rules of chess: one-line moves taken back, and nothing before the first",
         CHESS_RULES,
         {"--depth", "2"},
         "e2e4\nu\nu\nd2d4\ng1h3\nu\nNf3\n",
         "d2\nd4\ng1\nf3\n",
         {"Taken back: e4 and the answer ",
          "There is nothing to take back: you have made no move yet",
          "Taken back: Nh3 and the answer "},
         4},
    };
    for (const Case& c : cases) {
        // Played straight without the extra keys, which change nothing of a game without them.
        const std::string straight =
            savedGameOf(gameArguments(c.rules, c.level), std::string(c.straight) + "x\n\n");
        // The level is the same as in the straight game. Another depth could change the computer's
        // answers, and the two files would then differ for a reason that has nothing to do with
        // taking back.
        std::vector<std::string> arguments = gameArguments(c.rules, c.level);
        arguments.push_back("--extra-keys");
        const RecordFolders folder("take-back");
        const ProgramRun run =
            runProgram(folder, ORVANT_GAME, arguments, std::string(c.typed) + "x\n\n");
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_EQ(onlySavedGameIn(folder), straight) << c.shows;
        // Each search starts where the previous phrase was found, so the phrases must appear in
        // the order listed. A phrase that occurs only earlier in the output does not count.
        std::size_t at = 0;
        for (const char* said : c.said) {
            at = run.out.find(said, at);
            ASSERT_NE(at, std::string::npos) << c.shows << ": " << said << "\n" << run.out;
        }
        const std::string timings = aiTimingsIn(folder);
        // Finding record N and not record N + 1 fixes the number of records: for 3 thinks, Rec# 3
        // is there and Rec# 4 is not. The " - " after the number keeps 3 from matching the start
        // of 30.
        EXPECT_NE(timings.find(" Rec# " + std::to_string(c.thinks) + " - "), std::string::npos)
            << c.shows << "\n"
            << timings;
        EXPECT_EQ(timings.find(" Rec# " + std::to_string(c.thinks + 1) + " - "), std::string::npos)
            << c.shows << "\n"
            << timings;
    }
}

namespace {

// With the pawn gone from d2 to d4, the knights on b1 and f3 can both reach d2. Like the other
// lists here it leaves WHITE to move, which playAfter relies on, as the human plays WHITE there.
const std::vector<std::string> TWO_KNIGHTS = {"g1f3", "a7a6", "d2d4", "a6a5"};
// WHITE's king in check from the bishop on b4, and WHITE's knight on c3 pinned by it.
const std::vector<std::string> IN_CHECK = {"e2e4", "e7e5", "d2d3", "f8b4"};
// d2d3 empties d2, so the knight on c3 is all that stands between the bishop on b4 and the king on
// e1. BLACK's a7a6 changes nothing on that diagonal and hands the move to WHITE.
const std::vector<std::string> PINNED_KNIGHT = {"e2e4", "e7e5", "b1c3", "f8b4", "d2d3", "a7a6"};
// Leaves off the last move of the list, so that the promotion itself is still to be typed: the
// cases below take from b7 on a8. The list must hold at least one move, or `end() - 1` would be
// invalid.
const std::vector<std::string> PROMOTION_NEXT(CHESS_PROMOTION_MOVES.begin(),
                                              CHESS_PROMOTION_MOVES.end() - 1);

// Plays from the start or, after `before`, from the crafted saved game of it, as WHITE with
// `arguments`; the saved game at the end goes into `saved`.
ProgramRun playAfter(const RulesOfPlay& rules, const std::vector<std::string>& before,
                     const std::vector<std::string>& arguments, const std::string& input,
                     std::string& saved) {
    // An empty `before` means a new game, anything else a resumed one. The side is fixed as WHITE,
    // so a test with the human as BLACK has to call resumeCrafted itself, as the one for hints
    // does.
    if (!before.empty()) {
        return resumeCrafted(rules, before, WHITE, arguments, input, saved);
    }
    const RecordFolders folder("play-after");
    const ProgramRun run = runProgram(folder, ORVANT_GAME, gameArguments(rules, arguments), input);
    saved = onlySavedGameIn(folder);
    return run;
}

}  // namespace

// Each case is played in two ways: the one-line entry with --extra-keys, and the same moves square
// by square without it. The saved games must be equal, and the first move must also be the one the
// case names, so two runs that went wrong alike would still fail.
TEST(OneLineMoves, AreTheMovesTheyNameAsTypedSquareBySquare) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        std::vector<std::string> before;  // the moves of a game to go on with
        const char* typed;
        // Only the first, because the game is checked against a crafted one up to that move. What
        // follows it, beginning with the computer's answer, is checked by comparing the two ways.
        const char* move;  // the first move typed, in coordinates
        // The same moves for the program without the extra keys. Castling is typed as the king's
        // two squares, and a promotion has a third line that answers the question about the piece.
        const char* squares;
    };
    const std::vector<std::string> pawnsMeet = {"e2e4", "d7d5"};
    // The e-file is open from the queen on e2 to the pawn on e5 and on to the king on e8, so Qxe5
    // is a capture that also gives check. This lets the cases type it both with and without the +.
    const std::vector<std::string> queenOnTheFile = {"e2e4", "d7d5", "e4d5",
                                                     "e7e6", "d1e2", "e6e5"};
    // Bishop and knight have left f1 and g1, so WHITE may castle at once on the king's side. The
    // next list does the same for the queen's side, clearing b1, c1 and d1.
    const std::vector<std::string> kingSide = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"};
    const std::vector<std::string> queenSide = {"d2d4", "d7d5", "b1c3", "b8c6",
                                                "c1f4", "c8f5", "d1d2", "d8d7"};
    // BLACK's d7d5 comes last and passes the pawn on e5, so the capture en passant is open for
    // this one move. It lands on d6, the square passed over, which is why the cases name d6 and
    // not d5.
    const std::vector<std::string> enPassant = {"e2e4", "a7a6", "e4e5", "d7d5"};
    const Case cases[] = {
        {"coordinates", ORVANT_RULES, {}, "e2e4\n", "e2e4", "e2\ne4\n"},
        {"coordinates in capitals", ORVANT_RULES, {}, "B1C3\n", "b1c3", "b1\nc3\n"},
        {"a knight in SAN", ORVANT_RULES, {}, "Nf3\n", "g1f3", "g1\nf3\n"},
        {"two moves in SAN", ORVANT_RULES, {}, "Nf3\nNc3\n", "g1f3", "g1\nf3\nb1\nc3\n"},
        {"a pawn's capture", ORVANT_RULES, pawnsMeet, "exd5\n", "e4d5", "e4\nd5\n"},
        {"a piece's capture", ORVANT_RULES, queenOnTheFile, "Qxe5\n", "e2e5", "e2\ne5\n"},
        {"a capture with its check", ORVANT_RULES, queenOnTheFile, "Qxe5+\n", "e2e5", "e2\ne5\n"},
        {"a knight named by its file", ORVANT_RULES, TWO_KNIGHTS, "Nbd2\n", "b1d2", "b1\nd2\n"},
        {"a pawn's move named by its square", ORVANT_RULES, {}, "e4\n", "e2e4", "e2\ne4\n"},
        {"a pawn's step named by its square in capitals",
         ORVANT_RULES,
         {"e2e4", "a7a6"},
         "E5\n",
         "e4e5",
         "e4\ne5\n"},
        {"a square holding one's own pawn is still that pawn",
         ORVANT_RULES,
         {"e2e4", "a7a6", "e4e5", "a6a5"},
         "e5\ne6\n",
         "e5e6",
         "e5\ne6\n"},
        {"chess: a pawn's move named by its square", CHESS_RULES, {}, "e4\n", "e2e4", "e2\ne4\n"},
        {"chess: a pawn's step named by its square",
         CHESS_RULES,
         {"e2e4", "a7a6"},
         "e5\n",
         "e4e5",
         "e4\ne5\n"},
        {"chess: a square holding one's own pawn is still that pawn",
         CHESS_RULES,
         {"e2e4", "a7a6", "e4e5", "a6a5"},
         "e5\ne6\n",
         "e5e6",
         "e5\ne6\n"},
        {"chess: a pawn's capture", CHESS_RULES, pawnsMeet, "exd5\n", "e4d5", "e4\nd5\n"},
        {"chess: two squares", CHESS_RULES, {}, "e2e4\n", "e2e4", "e2\ne4\n"},
        {"chess: a knight in SAN", CHESS_RULES, {}, "Nf3\n", "g1f3", "g1\nf3\n"},
        {"chess: a promotion in coordinates, asked no more", CHESS_RULES, PROMOTION_NEXT, "b7a8r\n",
         "b7a8r", "b7\na8\nr\n"},
        {"chess: a promotion in capitals", CHESS_RULES, PROMOTION_NEXT, "B7A8N\n", "b7a8n",
         "b7\na8\nn\n"},
        {"chess: a promotion in SAN", CHESS_RULES, PROMOTION_NEXT, "bxa8=Q\n", "b7a8q",
         "b7\na8\nq\n"},
        {"chess: castling king side in SAN", CHESS_RULES, kingSide, "O-O\n", "e1g1", "e1\ng1\n"},
        {"chess: castling king side with zeros", CHESS_RULES, kingSide, "0-0\n", "e1g1",
         "e1\ng1\n"},
        {"chess: castling as the king's move", CHESS_RULES, kingSide, "e1g1\n", "e1g1", "e1\ng1\n"},
        {"chess: castling queen side in SAN", CHESS_RULES, queenSide, "O-O-O\n", "e1c1",
         "e1\nc1\n"},
        {"chess: en passant in SAN", CHESS_RULES, enPassant, "exd6\n", "e5d6", "e5\nd6\n"},
    };
    for (const Case& c : cases) {
        std::string saved[2];
        for (int way = 0; way < 2; ++way) {
            // Both ways play at the same shallow depth: the computer has to answer alike in both
            // runs, or the saved games could not be compared.
            std::vector<std::string> arguments = {"--depth", "2"};
            if (way == 0) {
                arguments.push_back("--extra-keys");
            }
            const ProgramRun run =
                playAfter(c.rules, c.before, arguments,
                          std::string(way == 0 ? c.typed : c.squares) + "x\n\n", saved[way]);
            ASSERT_EQ(run.status, 0) << c.shows << run.err;
            // The closing x is itself answered with INVALID MOVE, a number of times that depends
            // on the rules. Any count above that means that one of the entries before it was
            // refused.
            EXPECT_EQ(occurrences(run.out, "INVALID MOVE"),
                      static_cast<std::size_t>(c.rules.refusalsOfX))
                << c.shows << ": nothing but the x is refused\n"
                << run.out;
            if (way == 0) {
                // The one-line entry already names the piece, as b7a8r does, so the question must
                // not appear. If it did, it would swallow the next line of input.
                EXPECT_EQ(run.out.find("Promote to"), std::string::npos) << c.shows;
            }
        }
        EXPECT_EQ(saved[0], saved[1]) << c.shows;
        std::vector<std::string> played = c.before;
        // The computer's answer follows the named move in the file, so the two texts cannot be
        // equal as a whole. The crafted game, stripped of its end, has to be the beginning of the
        // saved one.
        played.push_back(c.move);
        EXPECT_EQ(saved[0].rfind(withoutEnd(craftedSavedGame(c.rules, played, WHITE)), 0), 0u)
            << c.shows << ": the game goes on with the move named\n"
            << saved[0];
    }
}

// An entry that cannot be played must give its reason, leave the game as it was and bring the
// prompt back. Many entries are tried under both rule sets, because the reason can differ: O-O
// meets no castling at all in the game's rules, but pieces in the way in chess.
TEST(OneLineMoves, RefusedOnesSayWhyPlayNothingAndAreAskedAgain) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        std::vector<std::string> before;
        // One line, or two when the move is typed square by square. The final line break is added
        // when the case is run.
        const char* typed;
        // The text that must stand directly before INVALID MOVE. Where the program prints a
        // general line and then the particular reason, both are given, so their order is checked
        // too.
        const char* why;
    };
    // The positions are chosen so that one reason applies. After g4e3 the knight attacks f1 but
    // not e1, so the king is not in check and castling fails only for the square it crosses. With
    // the bishop on b4 giving check, a2a3 and Nf3 are ordinary moves that neither block the
    // diagonal nor take the bishop.
    const Case cases[] = {
        {"two knights can go there", ORVANT_RULES, TWO_KNIGHTS, "Nd2",
         "Nd2: ambiguous: the knights on B1 and F3 can both go to D2; say which, as Nbd2"},
        {"no knight goes there", ORVANT_RULES, {}, "Nf4", "Nf4: no knight of yours can go to F4"},
        {"a pawn's capture of nothing",
         ORVANT_RULES,
         {},
         "exd3",
         "exd3: there is nothing to take on D3"},
        {"a move the piece cannot make",
         ORVANT_RULES,
         {},
         "e2e5",
         "Move doesnt exist in moveset\nE2 to E5: your pawn on E2 cannot go to E5"},
        {"a move of the computer's piece",
         ORVANT_RULES,
         {},
         "e7e5",
         "Please enter your own pieces!\nE7 to E5: there is no piece of yours on E7"},
        {"a promotion",
         ORVANT_RULES,
         {},
         "e7e8q",
         "e7e8q: there is no promotion in these rules: a pawn that reaches the last rank stays a "
         "pawn, so type e7e8"},
        {"a promotion in SAN",
         ORVANT_RULES,
         {},
         "e8=Q",
         "e8=Q: there is no promotion in these rules: a pawn that reaches the last rank stays a "
         "pawn, so type its move as two squares, such as e7e8"},
        {"castling", ORVANT_RULES, {}, "O-O", "O-O: there is no castling in these rules"},
        {"a malformed entry",
         ORVANT_RULES,
         {},
         "e2-e4",
         "e2-e4: not a move: type a square such as e2, a move such as e2e4 or Nf3, or ? for the "
         "keys"},
        {"a square holding no piece of yours where no pawn of yours goes",
         ORVANT_RULES,
         {},
         "e5",
         "e5: no pawn of yours can go to E5, and there is no piece of yours on E5"},
        {"two squares: the piece cannot go there",
         ORVANT_RULES,
         {},
         "b1\nb3",
         "Move doesnt exist in moveset\nB1 to B3: your knight on B1 cannot go to B3"},
        {"two squares: a king's two-square step",
         ORVANT_RULES,
         {},
         "e1\ng1",
         "E1 to G1: your king on E1 cannot go to G1"},
        {"two squares: a pinned knight", ORVANT_RULES, PINNED_KNIGHT, "c3\nd5",
         "C3 to D5: that move would leave your king attacked"},
        {"a pinned knight in SAN", ORVANT_RULES, PINNED_KNIGHT, "Nd5",
         "Nd5: that knight move would leave your king attacked"},
        {"chess: a square holding no piece of yours where no pawn of yours goes",
         CHESS_RULES,
         {},
         "e5",
         "e5: no pawn of yours can go to E5, and there is no piece of yours on E5"},
        {"chess: a move of the computer's piece",
         CHESS_RULES,
         {},
         "e7e5",
         "Please enter your own pieces!\nE7 to E5: there is no piece of yours on E7"},
        {"chess: two squares: the piece cannot go there",
         CHESS_RULES,
         {},
         "b1\nb3",
         "Move doesnt exist in moveset\nB1 to B3: your knight on B1 cannot go to B3"},
        {"chess: two squares: castling with pieces between",
         CHESS_RULES,
         {},
         "e1\ng1",
         "E1 to G1: you cannot castle king side: the king or that rook has moved, or a piece "
         "stands between them"},
        {"chess: two squares: castling over a square the knight on e3 attacks",
         CHESS_RULES,
         {"e2e4", "g8f6", "g1f3", "f6g4", "f1c4", "g4e3"},
         "e1\ng1",
         "E1 to G1: you cannot castle king side through check: your king would cross an attacked "
         "square"},
        {"chess: two squares: a move that does not answer the check", CHESS_RULES, IN_CHECK,
         "a2\na3", "A2 to A3: your king is in check and this does not answer it"},
        {"chess: SAN: a move that does not answer the check", CHESS_RULES, IN_CHECK, "Nf3",
         "Nf3: your king is in check and this does not answer it"},
        {"chess: two squares: a pinned knight", CHESS_RULES, PINNED_KNIGHT, "c3\nd5",
         "C3 to D5: that move would leave your king attacked"},
        {"chess: a pinned knight in SAN", CHESS_RULES, PINNED_KNIGHT, "Nd5",
         "Nd5: that knight move would leave your king attacked"},
        {"chess: two knights can go there", CHESS_RULES, TWO_KNIGHTS, "Nd2",
         "Nd2: ambiguous: the knights on B1 and F3 can both go to D2; say which, as Nbd2"},
        {"chess: castling with pieces between",
         CHESS_RULES,
         {},
         "O-O",
         "O-O: you cannot castle king side: the king or that rook has moved, or a piece stands "
         "between them"},
        {"chess: castling over a square the knight on e3 attacks",
         CHESS_RULES,
         {"e2e4", "g8f6", "g1f3", "f6g4", "f1c4", "g4e3"},
         "O-O",
         "O-O: you cannot castle king side through check: your king would cross an attacked "
         "square"},
        {"chess: a promotion without its piece", CHESS_RULES, PROMOTION_NEXT, "bxa8",
         "bxa8: say what the pawn becomes, as bxa8=Q"},
        {"chess: a promotion letter on a plain move",
         CHESS_RULES,
         {},
         "e2e4q",
         "e2e4q: only a pawn reaching the last rank becomes another piece, so type e2e4"},
        {"chess: a promotion away from the last rank",
         CHESS_RULES,
         {},
         "e4=Q",
         "e4=Q: only a pawn reaching the last rank becomes another piece"},
        {"chess: a knight that cannot go there",
         CHESS_RULES,
         {},
         "Nf6",
         "Nf6: no knight of yours can go to F6"},
        {"chess: a move that leaves the king in check", CHESS_RULES, IN_CHECK, "a2a3",
         "a2a3: your king is in check and this does not answer it"},
    };
    for (const Case& c : cases) {
        std::string saved;
        const ProgramRun run = playAfter(c.rules, c.before, {"--depth", "2", "--extra-keys"},
                                         std::string(c.typed) + "\nx\n\n", saved);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        const std::size_t refused = run.out.find(std::string(c.why) + "\nINVALID MOVE\n");
        ASSERT_NE(refused, std::string::npos) << c.shows << "\n" << run.out;
        // The search starts at the refusal, since the same prompt was already shown before the
        // entry was typed and would otherwise be found there.
        EXPECT_NE(run.out.find("HUMAN 1 :Enter the piece to move:", refused), std::string::npos)
            << c.shows << ": asked again";
        // Compared with the crafted game of `before` alone, so neither the refused move nor an
        // answer by the computer may have entered the file. For a new game that is a record
        // without moves.
        EXPECT_EQ(saved, craftedSavedGame(c.rules, c.before, WHITE))
            << c.shows << ": nothing is played";
    }
}

TEST(OneLineMoves, WithoutTheExtraKeysTheyMeanWhatTheyMeant) {
    // e2e4 is the square e2, and u, h, ? and Nf3 are mistyped squares.
    EXPECT_EQ(savedGameOf({}, "e2e4\ne4\nx\n"), savedGameOf({}, "e2\ne4\nx\n"));
    ProgramRun run;
    // Only the printed text matters here, so the saved game that is returned is dropped. Each of
    // the four lines has to count as one wrong square.
    savedGameOf({}, "u\nh\n?\nNf3\nx\n", &run);
    std::size_t refusals = 0;
    for (std::size_t at = run.out.find("INVALID MOVE"); at != std::string::npos;
         at = run.out.find("INVALID MOVE", at + 1)) {
        ++refusals;
    }
    EXPECT_EQ(refusals, 5u) << "four mistyped squares and the x" << run.out;
    EXPECT_EQ(run.out.find("Hint"), std::string::npos);
}

// The bench is asked about the position the human faces, at the game's own level, and its move
// must be the hint. Asking must neither play a move nor pass the turn.
TEST(Hint, IsTheBenchsChoiceForTheHumansSideOnOneLineAndThePromptComesAgain) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        std::vector<std::string> before;
        // The human must be the side to move, or h would not be read at the first prompt. WHITE
        // therefore goes with an even number of moves in `before` and BLACK with an odd one, such
        // as the single g1f3.
        int humanSide;
        std::vector<std::string> level;  // the options, none for the build's own
        int depth;
        int breadth;
    };
    const std::vector<std::string> middlegame = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"};
    const Case cases[] = {
        {"the game's rules, WHITE at the start, the build's level",
         ORVANT_RULES,
         {},
         WHITE,
         {},
         4,
         25},
        {"the game's rules, BLACK after the computer's opening, depth 3 breadth 30",
         ORVANT_RULES,
         {"g1f3"},
         BLACK,
         {"--depth", "3", "--breadth", "30"},
         3,
         30},
        {"chess, WHITE at the start", CHESS_RULES, {}, WHITE, {"--depth", "2"}, 2, 25},
        {"chess, BLACK after the computer's opening",
         CHESS_RULES,
         {"g1f3"},
         BLACK,
         {"--depth", "2"},
         2,
         25},
        {"chess, WHITE in the middle of a game",
         CHESS_RULES,
         middlegame,
         WHITE,
         {"--depth", "2"},
         2,
         25},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.level;
        arguments.push_back("--extra-keys");
        std::string saved;
        // playAfter can start a new game but only knows the human as WHITE. The cases for BLACK
        // have a move in `before`, so they can be resumed directly with the side given.
        const ProgramRun run =
            c.humanSide == WHITE
                ? playAfter(c.rules, c.before, arguments, "h\nx\n\n", saved)
                : resumeCrafted(c.rules, c.before, c.humanSide, arguments, "h\nx\n\n", saved);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        const std::string hint =
            benchChoice(fenAfterMoves(c.rules, c.before), c.depth, c.breadth, c.rules);
        // Two squares of two characters each, which the lambda below reads by position. A fifth
        // letter for a promotion would not fit the wording expected here, so the run stops if a
        // position ever leads to one.
        ASSERT_EQ(hint.size(), 4u) << c.shows << ": " << hint;
        // Gives the square that starts at `at` with its file in capitals: for g1f3, 0 gives G1 and
        // 2 gives F3, so the line reads "Hint: G1 to F3".
        const auto square = [&hint](std::size_t at) {
            return std::string(1, static_cast<char>(std::toupper(hint[at]))) + hint[at + 1];
        };
        // Under chess the hint is in SAN, as the rules write it (none of these gives check).
        const std::string shown =
            "Hint: " + (c.rules.set == RuleSet::CHESS
                            ? sanInPosition(fenAfterMoves(c.rules, c.before), hint)
                            : square(0) + " to " + square(2));
        // The prompt, the hint and the next prompt are matched as one piece, so nothing may come
        // between them: no second line, no board and no move by the computer.
        EXPECT_NE(run.out.find("HUMAN 1 :Enter the piece to move:    " + shown +
                               "\nHUMAN 1 :Enter the piece to move:    "),
                  std::string::npos)
            << c.shows << ": " << shown << "\n"
            << run.out;
        EXPECT_EQ(saved, craftedSavedGame(c.rules, c.before, c.humanSide))
            << c.shows << ": the hint plays nothing";
    }
}

// The cases share one folder and depend on their order: the first makes the records folder, and
// the next two find it there with the games saved before. A new case for the same folder adds to
// the count checked below.
TEST(RecordsFolder, MissingPresentOrUnusable) {
    // It has to start without a SaveGames folder, since the check below takes one appearing here
    // as a sign that the program ignored --records.
    const ScratchFolder folder("records-folder");
    // A plain file where a folder would be needed: nothing can be created beneath it, so the last
    // case fails whatever rights the user running the test has.
    writeFile(folder / "a-file", "not a folder\n");
    struct Case {
        const char* shows;
        std::filesystem::path records;
        bool usable;
    };
    const Case cases[] = {
        {"missing, with a missing parent", folder / "home" / "orvant", true},
        {"present, from the case before", folder / "home" / "orvant", true},
        {"with a separator at its end", (folder / "home" / "orvant").string() + "/", true},
        {"under a file", folder / "a-file" / "orvant", false},
    };
    // Usable cases so far. All three name the same folder, so the files in it must number 1, 2 and
    // then 3, and a game that overwrote an earlier one would be noticed.
    int games = 0;
    for (const Case& c : cases) {
        const ProgramRun run =
            runProgram(folder, ORVANT_GAME, {"--records", c.records.string()}, "e2\ne4\nx\n");
        // Also expected of the unusable folder: failing to save is reported, but the game is still
        // played to its end and the status stays 0.
        EXPECT_EQ(run.status, 0) << c.shows;
        EXPECT_EQ(run.out.find("There is no folder"), std::string::npos) << c.shows;
        // Checked for the unusable folder too, so the program may not quietly fall back on saving
        // in the folder it runs in.
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveGames")) << c.shows;
        if (c.usable) {
            ++games;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.records / "SaveGames"),
                                    std::filesystem::directory_iterator{}),
                      games)
                << c.shows;
            EXPECT_NE(readFile(c.records / "AITimings" / "AITimings.txt").find(" Rec# 1 "),
                      std::string::npos)
                << c.shows;
            EXPECT_NE(run.out.find("Game saved into:"), std::string::npos) << c.shows;
            EXPECT_NE(run.out.find("AI Timings saved into:"), std::string::npos) << c.shows;
        } else {
            // The failure has to be told twice: before the first board, while the player can still
            // stop and choose another folder, and again at the end for the game and the timings
            // separately.
            const std::size_t said = run.out.find("cannot be made");
            EXPECT_NE(said, std::string::npos) << c.shows << "\n" << run.out;
            EXPECT_LT(said, run.out.find("Move Count #1")) << "said before the first move";
            EXPECT_NE(run.out.find("The game could not be saved into "), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("The AI timings could not be saved into "), std::string::npos);
        }
    }
    const ProgramRun help = runProgram(folder, ORVANT_GAME, {"--help"}, "");
    EXPECT_NE(help.out.find("--records ~/.local/share/orvant"), std::string::npos) << help.out;
}

// The replay program is given the saved file and no side, so the names in the PGN have to come
// from the side recorded there. With the human as BLACK, the computer's name belongs to White.
TEST(PlayAsBlack, ThePgnNamesTheComputerWhite) {
    const RecordFolders folder("black-pgn");
    ASSERT_EQ(runProgram(folder, ORVANT_GAME, {"--side", "black"}, "e7\ne5\nx\n").status, 0);
    const std::vector<std::filesystem::path> saved = savedGamesIn(folder);
    ASSERT_EQ(saved.size(), 1u);
    const ProgramRun pgn = runProgram(folder, ORVANT_REPLAY, {"--pgn", saved[0].string()}, "");
    ASSERT_EQ(pgn.status, 0) << pgn.err;
    EXPECT_NE(pgn.out.find("[White \"Orvant\"]\n[Black \"Human\"]\n"), std::string::npos)
        << pgn.out;
}
