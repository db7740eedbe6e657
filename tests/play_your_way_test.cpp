// The game's ways of playing: --side black, --extra-keys (take back, hint, whole moves on one
// line, the keys) and --records DIR, each with the real program and piped input.

#include <gtest/gtest.h>

#include <regex>

#include "tests/golden_files.h"
#include "tests/run_program.h"

namespace {

// It gives only the placement and the side to move. The bench reads it as one line of input, so
// the computer's choice from the first position can be compared with what the game shows.
const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w";

// The saved games in `folder`'s SaveGames/, oldest name first.
std::vector<std::filesystem::path> savedGames(const std::filesystem::path& folder) {
    // A directory_iterator gives its entries in no set order, so the sort below is what makes
    // games[0] the lowest name. A missing SaveGames folder throws here and fails the test that
    // asked.
    std::vector<std::filesystem::path> games;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "SaveGames")) {
        games.push_back(entry.path());
    }
    std::sort(games.begin(), games.end());
    return games;
}

// Plays a game in a fresh folder and returns its one saved game's text.
std::string savedGameOf(const std::vector<std::string>& arguments, const std::string& input,
                        ProgramRun* shown = nullptr) {
    const RecordFolders records("play-way");
    const ProgramRun run = runProgram(records.folder, ORVANT_GAME, arguments, input);
    EXPECT_EQ(run.status, 0) << run.err;
    // The run is handed over before the saved games are counted, so a caller still has the
    // transcript when that count is wrong.
    if (shown != nullptr) {
        *shown = run;
    }
    const std::vector<std::filesystem::path> games = savedGames(records.folder);
    // An ASSERT cannot stand in a function that returns a value, so the count is only expected.
    // The condition below then keeps games[0] from being read when nothing was saved, and the
    // caller gets an empty text on top of the recorded failure.
    EXPECT_EQ(games.size(), 1u) << run.out;
    return games.size() == 1 ? readFile(games[0]) : "";
}

// The computer's first move as its prompts show it, "b1c3".
std::string computersFirstMove(const std::string& transcript) {
    // The match holds iterators into `transcript`, so the squares must be copied out while that
    // string lives. The search stops at the first pair of prompts, which is the computer's first
    // move even in a longer game.
    std::smatch squares;
    const std::regex shown(
        "AI 2 :Enter the piece to move: +([A-H][1-8])\n"
        "AI 2 :Enter the Destination: ([A-H][1-8])\n");
    // An empty result cannot equal the four characters of a bench choice, so a transcript without
    // these prompts fails in the caller's comparison.
    if (!std::regex_search(transcript, squares, shown)) {
        return "";
    }
    // The prompts show capitals and the bench prints small letters: "B1" and "C3" are joined to
    // "B1C3" and lowered to "b1c3", the form that benchChoice returns.
    std::string move = squares[1].str() + squares[2].str();
    // The parameter is an unsigned char because tolower is undefined for a negative char.
    std::transform(move.begin(), move.end(), move.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return move;
}

// Asks the bench program, at the given depth and breadth, for its move from `fen`, which goes in
// as one line of piped input. The answer is the four characters after "best=", such as "b1c3".
// This gives the tests an expected move without writing one down, so they hold when the search
// comes to prefer another.
std::string benchChoice(const std::string& fen, const std::string& depth,
                        const std::string& breadth) {
    const ScratchFolder folder("play-bench");
    const ProgramRun run = runProgram(
        folder, ORVANT_BENCH, {"think", "--depth", depth, "--breadth", breadth}, fen + "\n");
    std::smatch best;
    // When nothing matches, best[1] is an unmatched group and its text is empty, so the function
    // still returns after the failure is recorded.
    EXPECT_TRUE(std::regex_search(run.out, best, std::regex("best=([a-h1-8]{4})"))) << run.out;
    return best[1].str();
}

// A saved game of the given turns, each "(E,2)-(E,4) WHITE PAWN", as the game writes one.
std::string savedGameText(const std::vector<std::string>& turns) {
    // The tests compare this text byte for byte with what the game saves, so its indents and line
    // ends have to follow the game's. No turns give just the opening and closing moveset lines,
    // the saved form of a game in which nothing was played.
    std::string text = "<moveset>\n";
    int index = 0;
    for (const std::string& turn : turns) {
        // The stream splits at white space, so a turn must have exactly its three fields and no
        // space inside the coordinates.
        std::istringstream fields(turn);
        std::string coordinates, side, piece;
        fields >> coordinates >> side >> piece;
        text += "    <move>\n        <coordinates>" + coordinates +
                "</coordinates>\n        <info>\n            <moveindex>" +
                std::to_string(++index) + "</moveindex>\n            <faction>" + side +
                "</faction>\n            <piecetype>" + piece +
                "</piecetype>\n        </info>\n    </move>\n";
    }
    return text + "</moveset>\n";
}

}  // namespace

// The game and the bench must choose the same opening move when they search alike. The first level
// passes no options yet compares with depth 4 and breadth 25, so it also pins the game's defaults;
// the other two show that the options reach the computer when it plays White.
TEST(PlayAsBlack, TheComputerOpensAsTheBenchThinksAndTheBoardIsSeenFromBlack) {
    struct Level {
        std::vector<std::string> options;
        const char* depth;
        const char* breadth;
    };
    const Level levels[] = {{{}, "4", "25"},
                            {{"--depth", "3", "--breadth", "30"}, "3", "30"},
                            {{"--depth", "2", "--breadth", "7"}, "2", "7"}};
    for (const Level& level : levels) {
        std::vector<std::string> arguments = {"--side", "black"};
        arguments.insert(arguments.end(), level.options.begin(), level.options.end());
        ProgramRun run;
        // The computer moves first, so the lone x is the human's first entry. It ends the game
        // with the opening move as its single turn.
        const std::string saved = savedGameOf(arguments, "x\n", &run);
        const std::string shows = std::string("depth ") + level.depth;
        EXPECT_EQ(computersFirstMove(run.out), benchChoice(START_FEN, level.depth, level.breadth))
            << shows;
        // Seen from Black, the files run from H to A and rank 1 is the top row, so White's king
        // stands to the left of the queen. The text starts at the move count, which ties this
        // drawing to the first board.
        EXPECT_NE(run.out.find("Move Count #1\n    H  G  F  E  D  C  B  A \n"
                               "   -------------------------\n 1 | C| N| B| K| Q| B| N| C| 1 \n"),
                  std::string::npos)
            << shows << "\n"
            << run.out.substr(0, 1500);
        EXPECT_NE(run.out.find("HUMAN 1 :Enter the piece to move:"), std::string::npos);
        // A find that must return 0 means that the file begins with this text: the human's side
        // comes ahead of the first move.
        EXPECT_EQ(saved.find("<moveset>\n    <humanside>BLACK</humanside>\n    <move>\n"
                             "        <coordinates>"),
                  0u)
            << saved;
        EXPECT_NE(saved.find("<faction>WHITE</faction>"), std::string::npos) << saved;
    }
}

// The same four human moves are played once in one run and once cut after two. The saved texts can
// agree only if the resumed game restores the human's side and position, and if the computer
// answers the same position with the same move in both runs.
TEST(PlayAsBlack, AGameCutAndResumedWithoutOptionsEndsAsTheGamePlayedInOneGo) {
    const std::string moves = "e7\ne5\nb8\nc6\n";
    const std::string rest = "g8\nf6\nd7\nd6\n";
    const std::string whole = savedGameOf({"--side", "black"}, moves + rest + "x\n");
    const RecordFolders records("black-resume");
    ASSERT_EQ(runProgram(records.folder, ORVANT_GAME, {"--side", "black"}, moves + "x\n").status,
              0);
    const std::vector<std::filesystem::path> cut = savedGames(records.folder);
    ASSERT_EQ(cut.size(), 1u);
    const ProgramRun resumed =
        runProgram(records.folder, ORVANT_GAME, {"--resume", cut[0].string()}, rest + "x\n");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    // The computer's opening and two pairs of a human move and its answer make 1 + 2 * 2 = 5
    // turns, so the next board is number 6. The resuming command names no side, so Black's view
    // has to come from the saved file.
    EXPECT_NE(resumed.out.find("Resumed 5 turns from"), std::string::npos) << resumed.out;
    EXPECT_NE(resumed.out.find("Move Count #6\n    H  G  F"), std::string::npos)
        << "still drawn from BLACK's side";
    // One search starts at board 6 and the other at board 7, each for the computer's next prompt.
    // They land on the same prompt only when none stands between the two boards, so turn 6 is the
    // human's.
    EXPECT_EQ(resumed.out.find("AI 2 :Enter the piece to move:    ", resumed.out.find("#6\n")),
              resumed.out.find("AI 2 :Enter the piece to move:    ", resumed.out.find("#7\n")))
        << "the human moves first";
    const std::vector<std::filesystem::path> after = savedGames(records.folder);
    ASSERT_EQ(after.size(), 2u);
    // Going on writes a second file and leaves the cut one in place. The names alone do not tell
    // which is which here, so the new file is the one that is not cut[0].
    const std::filesystem::path& continued = after[0] == cut[0] ? after[1] : after[0];
    EXPECT_EQ(readFile(continued), whole);
    // A side that contradicts the file ends the program with status 2 and nothing on its standard
    // output, so the refusal comes before any board is drawn.
    const ProgramRun contrary = runProgram(records.folder, ORVANT_GAME,
                                           {"--resume", cut[0].string(), "--side", "white"}, "x\n");
    EXPECT_EQ(contrary.status, 2);
    EXPECT_EQ(contrary.out, "");
    EXPECT_NE(contrary.err.find("the game was played as BLACK, so it cannot go on with --side "
                                "white"),
              std::string::npos)
        << contrary.err;
}

// One u removes two turns, the human's move and the computer's answer. After e2e4 and its answer,
// the slip b1c3 and its answer are turns 3 and 4; taking them back makes turn 3 the next to play,
// and d2d4 then gives the same saved game as if the slip had never been typed.
TEST(TakeBack, AMoveTakenBackAndReplayedEndsAsTheGameWithoutTheSlip) {
    const std::string straight = savedGameOf({}, "e2\ne4\nd2\nd4\nx\n");
    ProgramRun run;
    const std::string slipped =
        savedGameOf({"--extra-keys"}, "e2\ne4\nb1\nc3\nu\nd2\nd4\nx\n", &run);
    EXPECT_EQ(slipped, straight);
    EXPECT_NE(run.out.find("Taken back: B1 to C3 and the answer "), std::string::npos) << run.out;
    // Board 3 was already drawn once before the slip, so the search starts at the message to find
    // the second drawing.
    EXPECT_NE(run.out.find("\nMove Count #3\n", run.out.find("Taken back")), std::string::npos)
        << "the turn taken back is played again";
    // Back to the start, one pair at a time, and then nothing.
    ProgramRun again;
    // Two pairs were played and u comes three times: the first two empty the game and the third is
    // refused with a message. The game then goes on from the start, so d2d4 is its first turn.
    const std::string toStart =
        savedGameOf({"--extra-keys"}, "e2\ne4\nd2\nd4\nu\nu\nu\nd2\nd4\nx\n", &again);
    EXPECT_NE(again.out.find("There is nothing to take back"), std::string::npos) << again.out;
    EXPECT_EQ(toStart, savedGameOf({}, "d2\nd4\nx\n"));
}

// The computer thinks twice, after e2e4 and after d2d4, though the first answer is taken back and
// leaves the saved game. The timings must hold both records and no third, so they follow the
// thinking done and not the moves kept.
TEST(TakeBack, TheAITimingsKeepEveryThink) {
    const RecordFolders records("take-back-timings");
    const ProgramRun run =
        runProgram(records.folder, ORVANT_GAME, {"--extra-keys"}, "e2\ne4\nu\nd2\nd4\nx\n");
    EXPECT_EQ(run.status, 0);
    const std::string timings = readFile(records.folder / "AITimings" / "AITimings.txt");
    EXPECT_NE(timings.find(" Rec# 2 - "), std::string::npos) << timings;
    EXPECT_EQ(timings.find(" Rec# 3 - "), std::string::npos) << timings;
    EXPECT_NE(run.out.find("Taken back: E2 to E4 and the answer "), std::string::npos);
}

// Every case is played two ways, with the extra keys and a one-line entry, and without them and
// square by square. The second way is the reference, so a case needs no written-down answer from
// the computer.
TEST(OneLineMoves, GiveTheSavedGameOfTheSameMovesTypedSquareBySquare) {
    struct Case {
        const char* shows;
        std::vector<std::string> before;  // turns of a game to go on with
        const char* oneLine;
        const char* squares;
    };
    const std::vector<std::string> pawnsMeet = {"(E,2)-(E,4) WHITE PAWN", "(D,7)-(D,5) BLACK PAWN"};
    // These turns clear the E file between White's queen on E2 and Black's pawn on E5, and behind
    // that pawn up to the king. Taking on E5 is therefore legal and gives check, which lets the
    // entry be tried with and without the plus sign.
    const std::vector<std::string> queenOnTheFile = {
        "(E,2)-(E,4) WHITE PAWN", "(D,7)-(D,5) BLACK PAWN",  "(E,4)-(D,5) WHITE PAWN",
        "(E,7)-(E,6) BLACK PAWN", "(D,1)-(E,2) WHITE QUEEN", "(E,6)-(E,5) BLACK PAWN"};
    // With a knight on F3 and the D pawn gone from D2, the knights on B1 and F3 can both reach D2,
    // so the file letter in Nbd2 is needed to choose B1.
    const std::vector<std::string> twoKnights = {"(G,1)-(F,3) WHITE KNIGHT",
                                                 "(A,7)-(A,6) BLACK PAWN", "(D,2)-(D,4) WHITE PAWN",
                                                 "(A,6)-(A,5) BLACK PAWN"};
    const Case cases[] = {
        {"coordinates", {}, "e2e4\n", "e2\ne4\n"},
        {"coordinates in capitals", {}, "B1C3\n", "b1\nc3\n"},
        {"a knight in SAN", {}, "Nf3\n", "g1\nf3\n"},
        {"two moves in SAN", {}, "Nf3\nNc3\n", "g1\nf3\nb1\nc3\n"},
        {"a pawn's capture", pawnsMeet, "exd5\n", "e4\nd5\n"},
        {"a piece's capture", queenOnTheFile, "Qxe5\n", "e2\ne5\n"},
        {"a capture with its check", queenOnTheFile, "Qxe5+\n", "e2\ne5\n"},
        {"a knight named by its file", twoKnights, "Nbd2\n", "b1\nd2\n"},
    };
    for (const Case& c : cases) {
        std::string saved[2];
        for (int way = 0; way < 2; ++way) {
            const RecordFolders records("one-line");
            // Both ways search to the same depth, as the computer's answers are part of the texts
            // compared. With different depths they could differ though the human's moves were read
            // alike.
            std::vector<std::string> arguments = {"--depth", "2"};
            if (way == 0) {
                arguments.push_back("--extra-keys");
            }
            if (!c.before.empty()) {
                // The position is set up by resuming a written game. Its number of turns is even,
                // so White, the human, is to move.
                writeFile(records.folder / "before.xml", savedGameText(c.before));
                arguments.push_back("--resume");
                arguments.push_back((records.folder / "before.xml").string());
            }
            const ProgramRun run =
                runProgram(records.folder, ORVANT_GAME, arguments,
                           std::string(way == 0 ? c.oneLine : c.squares) + "x\n");
            EXPECT_EQ(run.status, 0) << c.shows << run.err;
            // The first and last places of the message are equal when it occurs at most once, and
            // the closing x accounts for that one. A move read wrongly and refused would add
            // another.
            EXPECT_EQ(run.out.find("INVALID MOVE"), run.out.rfind("INVALID MOVE"))
                << c.shows << ": only the x is refused\n"
                << run.out;
            const std::vector<std::filesystem::path> games = savedGames(records.folder);
            ASSERT_EQ(games.size(), 1u) << c.shows;
            saved[way] = readFile(games[0]);
        }
        EXPECT_EQ(saved[0], saved[1]) << c.shows;
        // Equality alone would also hold if both ways had refused the move and saved the game they
        // began with. The text has to have grown, so the move was really played.
        EXPECT_GT(saved[0].size(), savedGameText(c.before).size()) << c.shows;
    }
}

// Each entry must bring its own reason, then the refusal, then a new prompt, and must leave no
// turn in the saved game. Some entries fail while they are read, as "e2-e4" does; others name real
// squares and fail by the rules, as "e2e5" does.
TEST(OneLineMoves, RefusedEntriesSayWhyAndAreAskedAgain) {
    struct Case {
        const char* shows;
        std::vector<std::string> before;
        const char* entry;
        const char* why;
    };
    const std::vector<std::string> twoKnights = {"(G,1)-(F,3) WHITE KNIGHT",
                                                 "(A,7)-(A,6) BLACK PAWN", "(D,2)-(D,4) WHITE PAWN",
                                                 "(A,6)-(A,5) BLACK PAWN"};
    const Case cases[] = {
        {"two knights can go there", twoKnights, "Nd2",
         "Nd2: ambiguous: the knights on B1 and F3 can both go to D2; say which, as Nbd2"},
        {"no knight goes there", {}, "Nf4", "Nf4: no knight of yours can go to F4"},
        {"a pawn's capture of nothing", {}, "exd3", "exd3: there is nothing to take on D3"},
        {"a move the piece cannot make", {}, "e2e5", "Move doesnt exist in moveset"},
        {"a move of the computer's piece", {}, "e7e5", "Please enter your own pieces!"},
        {"a promotion", {}, "e7e8q", "e7e8q: there is no promotion in these rules"},
        {"a promotion in SAN", {}, "e8=Q", "e8=Q: there is no promotion in these rules"},
        {"castling", {}, "O-O", "O-O: there is no castling in these rules"},
        {"a malformed entry", {}, "e2-e4", "e2-e4: not a move: type a square such as e2"},
    };
    for (const Case& c : cases) {
        const RecordFolders records("one-line-refused");
        std::vector<std::string> arguments = {"--depth", "2", "--extra-keys"};
        if (!c.before.empty()) {
            writeFile(records.folder / "before.xml", savedGameText(c.before));
            arguments.push_back("--resume");
            arguments.push_back((records.folder / "before.xml").string());
        }
        const ProgramRun run =
            runProgram(records.folder, ORVANT_GAME, arguments, std::string(c.entry) + "\nx\n");
        EXPECT_EQ(run.status, 0) << c.shows;
        const std::size_t why = run.out.find(std::string(c.why));
        ASSERT_NE(why, std::string::npos) << c.shows << "\n" << run.out;
        // Each search begins where the one before it ended, so the three texts must come in this
        // order. The refusal that the closing x causes cannot stand in for the entry's own unless
        // the reason came first.
        const std::size_t refused = run.out.find("\nINVALID MOVE\n", why);
        EXPECT_NE(refused, std::string::npos) << c.shows;
        EXPECT_NE(run.out.find("HUMAN 1 :Enter the piece to move:", refused), std::string::npos)
            << c.shows << ": asked again";
        const std::vector<std::filesystem::path> games = savedGames(records.folder);
        ASSERT_EQ(games.size(), 1u);
        // The saved text equals the starting one exactly, so neither the refused entry nor an
        // answer by the computer was recorded.
        EXPECT_EQ(readFile(games[0]), savedGameText(c.before)) << c.shows;
    }
}

TEST(OneLineMoves, WithoutTheExtraKeysTheyMeanWhatTheyMeant) {
    // e2e4 is the square e2, and u, h, ? and Nf3 are mistyped squares.
    EXPECT_EQ(savedGameOf({}, "e2e4\ne4\nx\n"), savedGameOf({}, "e2\ne4\nx\n"));
    ProgramRun run;
    savedGameOf({}, "u\nh\n?\nNf3\nx\n", &run);
    std::size_t refusals = 0;
    // Each search starts one character after the last find, so every occurrence is counted once.
    for (std::size_t at = run.out.find("INVALID MOVE"); at != std::string::npos;
         at = run.out.find("INVALID MOVE", at + 1)) {
        ++refusals;
    }
    EXPECT_EQ(refusals, 5u) << "four mistyped squares and the x" << run.out;
    // The h on its own line was read as a square, so no hint may appear anywhere.
    EXPECT_EQ(run.out.find("Hint"), std::string::npos);
}

// The hint must be the move that the bench finds for White at depth 4 and breadth 25, the same
// pair that the default game uses for the computer.
TEST(Hint, IsShownAsOneLineAndThePromptComesAgain) {
    ProgramRun run;
    savedGameOf({"--extra-keys"}, "h\nx\n", &run);
    const std::string hint = benchChoice(START_FEN, "4", "25");
    // Turns two characters of the bench's move into the form the game shows. For "b1c3", square(0)
    // gives "B1" and square(2) gives "C3", so the line reads "Hint: B1 to C3".
    const auto square = [&hint](std::size_t at) {
        return std::string(1, static_cast<char>(std::toupper(hint[at]))) + hint[at + 1];
    };
    const std::string shown = "Hint: " + square(0) + " to " + square(2);
    // Piped input is not echoed, so the hint follows the prompt's four spaces directly. The match
    // runs on into the second prompt, which shows that nothing else is printed between them.
    EXPECT_NE(run.out.find("HUMAN 1 :Enter the piece to move:    " + shown +
                           "\nHUMAN 1 :Enter the piece to move:    "),
              std::string::npos)
        << shown << "\n"
        << run.out;
}

TEST(RecordsFolder, MissingPresentOrUnusable) {
    const ScratchFolder folder("records-folder");
    writeFile(folder / "a-file", "not a folder\n");
    struct Case {
        const char* shows;
        std::filesystem::path records;
        bool usable;
    };
    // The order matters: the first case makes the folder that the second and third find, and
    // `games` counts up to 3 over them. The last case puts a folder below a regular file, where
    // none can be made.
    const Case cases[] = {
        {"missing, with a missing parent", folder / "home" / "orvant", true},
        {"present, from the case before", folder / "home" / "orvant", true},
        {"with a separator at its end", (folder / "home" / "orvant").string() + "/", true},
        {"under a file", folder / "a-file" / "orvant", false},
    };
    int games = 0;
    for (const Case& c : cases) {
        const ProgramRun run =
            runProgram(folder, ORVANT_GAME, {"--records", c.records.string()}, "e2\ne4\nx\n");
        EXPECT_EQ(run.status, 0) << c.shows;
        EXPECT_EQ(run.out.find("There is no folder"), std::string::npos) << c.shows;
        // The program runs in `folder`, so a SaveGames there would mean that --records was passed
        // over in favour of the working folder.
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveGames")) << c.shows;
        if (c.usable) {
            ++games;
            // The distance between the iterators is the number of entries. It has to rise by one
            // with each usable case, so a save may not replace an earlier one even when the games
            // end close together.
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
            // An unusable folder does not stop the game: the status is still 0. The warning comes
            // ahead of the first board, and both files are reported again when they cannot be
            // saved at the end.
            const std::size_t said = run.out.find("cannot be made");
            EXPECT_NE(said, std::string::npos) << c.shows << "\n" << run.out;
            EXPECT_LT(said, run.out.find("Move Count #1")) << "said before the first move";
            EXPECT_NE(run.out.find("The game could not be saved into "), std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("The AI timings could not be saved into "), std::string::npos);
        }
    }
    // The default folder is shown in the help with its tilde, so the text does not depend on whose
    // home the test runs in.
    const ProgramRun help = runProgram(folder, ORVANT_GAME, {"--help"}, "");
    EXPECT_NE(help.out.find("--records ~/.local/share/orvant"), std::string::npos) << help.out;
}

// The replay program is given the saved file and no side, so it can only learn from the file that
// the human had Black.
TEST(PlayAsBlack, ThePgnNamesTheComputerWhite) {
    const RecordFolders records("black-pgn");
    ASSERT_EQ(runProgram(records.folder, ORVANT_GAME, {"--side", "black"}, "e7\ne5\nx\n").status,
              0);
    const std::vector<std::filesystem::path> saved = savedGames(records.folder);
    ASSERT_EQ(saved.size(), 1u);
    const ProgramRun pgn =
        runProgram(records.folder, ORVANT_REPLAY, {"--pgn", saved[0].string()}, "");
    ASSERT_EQ(pgn.status, 0) << pgn.err;
    EXPECT_NE(pgn.out.find("[White \"Orvant\"]\n[Black \"Human\"]\n"), std::string::npos)
        << pgn.out;
}
