// orvant-replay on the games the end-to-end tests play, on crafted games for the notation,
// and on files that are not saved games.

#include <gtest/gtest.h>

#include <regex>

#include "common/version.h"
#include "records/game_log.h"
#include "records/saved_game.h"
#include "rules/board.h"
#include "tests/golden_files.h"
#include "tests/malformed_saved_games.h"
#include "tests/rules_of_play.h"
#include "tests/run_program.h"

namespace {

const std::string REPLAY = ORVANT_REPLAY;
constexpr int BOARD_LINES = 19;
// Placement and side only, the form placementAndSide cuts a FEN line down to, so the two can be
// compared for a game without moves.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w";

// One string holds all the arguments, so tests put an option and a space before a path, or an
// empty string for no option. Each run gets a folder of its own.
ProgramRun replay(const std::string& args) {
    const ScratchFolder folder("replay");
    const ProgramRun run = runProgram(folder, REPLAY, splitWords(args), "");
    return run;
}

// The board diagram that follows the last line starting with `marker`, or that precedes it
// when `before` is set.
std::string boardNear(const std::string& text, const std::string& marker, bool before) {
    const std::vector<std::string> lines = linesOf(text);
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        if (lines[i].rfind(marker, 0) != 0) {
            continue;
        }
        const int first = before ? i - BOARD_LINES : i + 1;
        // A marker too near either end gives an empty text, the same as no marker at all, so a
        // caller comparing two boards must first know that one is not empty.
        if (first < 0 || first + BOARD_LINES > static_cast<int>(lines.size())) {
            return "";
        }
        std::string board;
        for (int k = first; k < first + BOARD_LINES; ++k) {
            board += lines[k] + "\n";
        }
        return board;
    }
    return "";
}

// Writes a saved game of these moves, each with the piece and side it records.
std::string savedGame(const std::filesystem::path& folder,
                      const std::vector<std::vector<int>>& moves) {
    GameLog log;
    for (const std::vector<int>& m : moves) {
        // The six numbers are the file and rank moved from, the file and rank moved to, the piece
        // and the side; a shorter row would be read past its end.
        recordMove(log, m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    // The PGN's Date and Time tags are read out of this name, 14-05 and 0056 giving 14:05:56. A
    // second call in the same folder replaces the file.
    const std::filesystem::path path = folder / "ORVANT_moveset_2026-12-22__14-05_0056.xml";
    writeFile(path, savedGameText(log));
    return path.string();
}

// Found by the build, which requires it where it can run (not on Windows).
std::string pgnExtract() {
    // An empty text means there is no reader here, so callers test for it before they run one.
    return ORVANT_PGN_EXTRACT;
}

// What pgn-extract makes of `pgn`: the final position's placement and side, or "" when it
// could not read every move.
std::string finalPositionByPgnExtract(const std::string& pgn) {
    const ScratchFolder folder("pgn-extract");
    writeFile(folder / "game.pgn", pgn);
    // -F makes pgn-extract add the final position as a FEN comment. The file is named relative to
    // the folder, in which the program runs.
    const ProgramRun run = runProgram(folder, pgnExtract(), {"-F", "game.pgn"}, "");
    // The summary on standard error counts a game as matched only when it could be read, so that
    // text is checked rather than the exit status.
    if (run.err.find("1 game matched out of 1.") == std::string::npos) {
        ADD_FAILURE() << "pgn-extract did not read it:\n" << run.err << pgn;
        return "";
    }
    // It adds the final position as a comment, except to a game without moves.
    std::smatch fen;
    // The group keeps the first two fields of the FEN in the comment: from { "8/8/8/8/8/8/8/K1k5 w
    // - - 0 1" } it takes "8/8/8/8/8/8/8/K1k5 w".
    if (!std::regex_search(run.out, fen, std::regex("\\{ \"([^ ]+ [wb]) [^\"]*\" \\}"))) {
        return START;
    }
    return fen[1];
}

std::string placementAndSide(const std::string& fen) {
    // The inner find gives the first space and the outer one the second, so "k7/8/8/8/8/8/8/K7 w -
    // - 0 1" becomes "k7/8/8/8/8/8/8/K7 w". With fewer than two spaces the outer find gives npos
    // and the whole text is kept.
    return fen.substr(0, fen.find(' ', fen.find(' ') + 1));
}

// The PGN of a saved game is read by pgn-extract, and where it holds the whole game (no
// comment stops it), pgn-extract reaches the position the replay's last FEN line gives.
void expectPgnExtractAgrees(const std::string& savedGame, const std::string& pgn,
                            const std::string& shows) {
    if (pgnExtract().empty()) {
        return;
    }
    // Called before the look for a comment, so that the reader has to accept a game that stops
    // early too; it reports its own failure.
    const std::string theirs = finalPositionByPgnExtract(pgn);
    // A brace opens a comment, such as the one on a pawn that stays a pawn. The PGN's moves stop
    // there while the replay can go further, so the two final positions need not agree.
    if (pgn.find('{') == std::string::npos) {
        const std::vector<std::string> fens = linesOf(replay("--fen " + savedGame).out);
        // The --fen output has a line for the position after each turn and none for the start, so
        // no output stands for the starting position.
        const std::string ours = fens.empty() ? START : placementAndSide(fens.back());
        EXPECT_EQ(theirs, ours) << shows << "\n" << pgn;
    }
}

}  // namespace

TEST(ReplayTool, EveryPlayedGameReplaysToTheBoardOfItsLastRecordedTurn) {
    for (const std::string& game : goldenGames()) {
        const ProgramRun run = replay((GOLDEN / (game + ".xml")).string());
        EXPECT_EQ(run.status, 0) << game << ": " << run.err;
        // The game draws the board at the start of every turn, so its last turn header is
        // followed by the board after the last recorded turn (a king's capture is not
        // recorded, so there it is the board before it).
        const std::string played =
            boardNear(readFile(GOLDEN / (game + ".out")), "Move Count #", false);
        // Two missing boards would compare equal as empty texts, so the game's own board has to be
        // found first.
        ASSERT_FALSE(played.empty()) << game;
        EXPECT_EQ(boardNear(run.out, "Final position: ", true), played) << game;
    }
}

TEST(ReplayTool, PgnOfThePlayedGamesIsReadByAStandardReader) {
    if (pgnExtract().empty()) {
        // Skipping shows in the test report, while expectPgnExtractAgrees would return quietly and
        // let the test pass with nothing compared.
        GTEST_SKIP() << "no pgn-extract for this platform (Debian package pgn-extract)";
    }
    for (const std::string& game : goldenGames()) {
        const std::string file = (GOLDEN / (game + ".xml")).string();
        const ProgramRun pgn = replay("--pgn " + file);
        EXPECT_EQ(pgn.status, 0) << game;
        expectPgnExtractAgrees(file, pgn.out, game);
    }
}

TEST(ReplayTool, PgnOfAGameOnClocksHasItsControlTheClocksAndTheFall) {
    const ScratchFolder folder("replay-clocks");
    struct Case {
        const char* shows;
        std::string saved;
        std::vector<std::string> parts;  // in order
        const char* result;
    };
    // PGN gives the control in seconds, 300 at the start and 3 added per move, so 0:04:57 below is
    // 297 seconds left.
    const std::string tag = "[TimeControl \"300+3\"]\n";
    const std::string moves = "1. e4 {[%clk 0:04:57]} a5 {[%clk 0:04:58]}";
    const Case cases[] = {
        {"a game cut short", savedGameOnClocks(), {tag, "\n\n" + moves + " *\n"}, "*"},
        {"WHITE's time up",
         savedGameOnClocks("    <timeup>WHITE</timeup>\n"),
         {"[Result \"0-1\"]\n", tag, "[Termination \"time forfeit\"]\n",
          "\n\n" + moves + " {White's time is up} 0-1\n"},
         "0-1"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / "ORVANT_moveset_2026-12-22__14-05_0056.xml";
        writeFile(path, c.saved);
        const ProgramRun pgn = replay("--pgn " + path.string());
        ASSERT_EQ(pgn.status, 0) << c.shows << ": " << pgn.err;
        std::size_t at = 0;
        for (const std::string& part : c.parts) {
            // Each search starts where the part before was found, not after its end, because the
            // blank line before the moves shares its first newline with the tag above it. Once a
            // part is missing, at is npos and the later searches fail too.
            at = pgn.out.find(part, at);
            EXPECT_NE(at, std::string::npos) << c.shows << ": " << part << "\n" << pgn.out;
        }
        if (pgnExtract().empty()) {
            continue;
        }
        // A standard reader takes the tags, the clock comments and the result.
        writeFile(folder / "game.pgn", pgn.out);
        // Run without -F, it prints the game again as it understood it, so a tag or comment it did
        // not take would be missing from its output.
        const ProgramRun read = runProgram(folder, pgnExtract(), {"game.pgn"}, "");
        EXPECT_NE(read.err.find("1 game matched out of 1."), std::string::npos) << read.err;
        for (const std::string& part :
             {std::string("[TimeControl \"300+3\"]"), std::string("[%clk 0:04:57]"),
              std::string("[%clk 0:04:58]"), std::string("[Result \"") + c.result + "\"]"}) {
            EXPECT_NE(read.out.find(part), std::string::npos) << c.shows << ": " << read.out;
        }
    }
}

TEST(ReplayTool, NotationMarksChecksMatesCapturesAndTwinPieces) {
    const ScratchFolder folder("replay-notation");
    struct Case {
        const char* shows;
        std::vector<std::vector<int>> moves;
        const char* movetext;
    };
    // In the second case the knights on c3 and g1 both reach e2, so the move from g1 is written
    // Nge2. The third stops at turn 9, where b7 to c8 is told in a comment instead of a move.
    const Case cases[] = {
        {"a mate and the result it gives",
         {{6, 2, 6, 3, PAWN, WHITE},
          {5, 7, 5, 5, PAWN, BLACK},
          {7, 2, 7, 4, PAWN, WHITE},
          {4, 8, 8, 4, QUEEN, BLACK}},
         "1. f3 e5 2. g4 Qh4# 0-1"},
        {"a pawn's capture, a check, and the knight that must name its file",
         {{5, 2, 5, 4, PAWN, WHITE},
          {4, 7, 4, 5, PAWN, BLACK},
          {5, 4, 4, 5, PAWN, WHITE},
          {1, 7, 1, 6, PAWN, BLACK},
          {2, 1, 3, 3, KNIGHT, WHITE},
          {1, 6, 1, 5, PAWN, BLACK},
          {7, 1, 5, 2, KNIGHT, WHITE},
          {6, 7, 6, 6, PAWN, BLACK},
          {3, 3, 2, 5, KNIGHT, WHITE},
          {5, 7, 5, 6, PAWN, BLACK},
          {2, 5, 3, 7, KNIGHT, WHITE}},
         "1. e4 d5 2. exd5 a6 3. Nc3 a5 4. Nge2 f6 5. Nb5 e6 6. Nxc7+ *"},
        {"a pawn that reaches the last rank stops the moves",
         {{2, 2, 2, 4, PAWN, WHITE},
          {1, 7, 1, 5, PAWN, BLACK},
          {2, 4, 1, 5, PAWN, WHITE},
          {2, 7, 2, 6, PAWN, BLACK},
          {1, 5, 2, 6, PAWN, WHITE},
          {2, 8, 3, 6, KNIGHT, BLACK},
          {2, 6, 2, 7, PAWN, WHITE},
          {8, 7, 8, 6, PAWN, BLACK},
          {2, 7, 3, 8, PAWN, WHITE}},
         "1. b4 a5 2. bxa5 b6 3. axb6 Nc6 4. b7 h6 {Turn 9: White's pawn reached c8 and stays "
         "a pawn, which standard chess cannot express.} *"},
    };
    for (const Case& c : cases) {
        const std::string path = savedGame(folder, c.moves);
        const ProgramRun pgn = replay("--pgn " + path);
        EXPECT_EQ(pgn.status, 0) << c.shows << ": " << pgn.err;
        // The tags end at the first blank line, and the movetext starts after its two newlines.
        std::string movetext = pgn.out.substr(pgn.out.find("\n\n") + 2);
        // Movetext may be broken into lines; turning the breaks into spaces makes it one line
        // wherever they fall, and turns the final newline into the space that is added to the
        // expected text.
        movetext = std::regex_replace(movetext, std::regex("\n"), " ");
        EXPECT_EQ(movetext, std::string(c.movetext) + " ") << c.shows;
        EXPECT_NE(pgn.out.find("[Date \"2026.12.22\"]\n"), std::string::npos) << pgn.out;
        EXPECT_NE(pgn.out.find("[Time \"14:05:56\"]\n"), std::string::npos) << pgn.out;
        expectPgnExtractAgrees(path, pgn.out, c.shows);
    }
}

TEST(ReplayTool, BoardsShowBlackInSmallLettersWhenAskedOrWithoutColour) {
    const std::string game = (GOLDEN / "king_captured.xml").string();
    // The programs run from here inherit this environment, so the variable is taken away for the
    // first two runs, set for the third and taken away again so that later tests do not see it.
    unsetEnvironment("NO_COLOR");
    const std::string plain = replay(game).out;
    const std::string letters = replay("--letters " + game).out;
    setEnvironment("NO_COLOR", "1");
    const std::string noColour = replay(game).out;
    unsetEnvironment("NO_COLOR");
    const std::string start = "\n 8 | C| N| B| Q| K| B| N| C| 8 \n";
    const std::string small = "\n 8 | c| n| b| q| k| b| n| c| 8 \n";
    EXPECT_NE(plain.find(start), std::string::npos) << plain;
    for (const std::string& out : {letters, noColour}) {
        EXPECT_NE(out.find(small), std::string::npos) << out;
        EXPECT_EQ(out.find(start), std::string::npos) << "no BLACK piece in capitals";
        EXPECT_NE(out.find("\n 1 | C| N| B| Q| K| B| N| C| 1 \n"), std::string::npos)
            << "WHITE's stay capitals";
        // Swapping capitals for small letters keeps the length, so a difference would mean that
        // something else changed.
        EXPECT_EQ(out.size(), plain.size()) << "only the letters change";
    }
    EXPECT_NE(plain.find("Final position: "), std::string::npos);
}

TEST(ReplayTool, BoardsAreSeenFromTheHumansSideUnlessAnotherIsAsked) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        int humanSide;
        const char* asked;  // the --side option, "" for none
        int seenFrom;
    };
    const Case cases[] = {
        {"a game played as WHITE", ORVANT_RULES, WHITE, "", WHITE},
        {"a game played as BLACK", ORVANT_RULES, BLACK, "", BLACK},
        {"a game played as BLACK seen from WHITE's side", ORVANT_RULES, BLACK, "--side white ",
         WHITE},
        {"a game played as WHITE seen from BLACK's side", ORVANT_RULES, WHITE, "--side black ",
         BLACK},
        {"chess, a game played as BLACK", CHESS_RULES, BLACK, "", BLACK},
        {"chess, a game played as BLACK seen from WHITE's side", CHESS_RULES, BLACK,
         "--side white ", WHITE},
    };
    unsetEnvironment("NO_COLOR");
    const ScratchFolder folder("replay-side");
    for (const Case& c : cases) {
        const std::filesystem::path game = folder / "game.xml";
        // Two knight moves, one for each side, are enough: they give boards to draw and a numbered
        // move of WHITE and of BLACK for the page's list.
        writeFile(game, craftedSavedGame(c.rules, {"g1f3", "g8f6"}, c.humanSide));
        const bool fromBlack = c.seenFrom == BLACK;
        // The boards: every diagram's first rank is the viewer's far one, its files in order.
        const ProgramRun boards = replay(std::string(c.asked) + game.string());
        ASSERT_EQ(boards.status, 0) << c.shows << boards.err;
        const std::string farRank = fromBlack ? "\n 1 | " : "\n 8 | ";
        const std::string nearRank = fromBlack ? "\n 8 | " : "\n 1 | ";
        EXPECT_NE(boards.out.find(farRank), std::string::npos) << c.shows << "\n" << boards.out;
        EXPECT_LT(boards.out.find(farRank), boards.out.find(nearRank)) << c.shows;
        EXPECT_NE(boards.out.find(fromBlack ? "H  G  F  E  D  C  B  A" : "A  B  C  D  E  F  G  H"),
                  std::string::npos)
            << c.shows << "\n"
            << boards.out;
        // The page: the square drawn at the top left is the viewer's far left one, the
        // bottom right the near right one.
        const ProgramRun page = replay("--html " + std::string(c.asked) + game.string());
        ASSERT_EQ(page.status, 0) << c.shows << page.err;
        const auto drawnAt = [&page](const std::string& square) {
            const std::regex drawn("id=\"square-" + square +
                                   "\"[^>]*><rect x=\"([0-9]+)\" y=\"([0-9]+)\"");
            std::smatch found;
            EXPECT_TRUE(std::regex_search(page.out, found, drawn)) << square;
            return found.size() > 2 ? found[1].str() + "," + found[2].str() : "";
        };
        // The squares are 48 apart: seven steps take x from 24 to 360 and y from 0 to 336. Turning
        // the board swaps a8 with h1 and leaves the corners' coordinates as they are.
        EXPECT_EQ(drawnAt(fromBlack ? "h1" : "a8"), "24,0") << c.shows;
        EXPECT_EQ(drawnAt(fromBlack ? "a8" : "h1"), "360,336") << c.shows;
        // The list numbers moves as PGN does, whoever played which side.
        EXPECT_NE(page.out.find("\"1\">1. Nf3</button>"), std::string::npos) << c.shows;
        EXPECT_NE(page.out.find("\"2\">1... Nf6</button>"), std::string::npos) << c.shows;
    }
    EXPECT_NE(replay("--side red " + (GOLDEN / "king_captured.xml").string()).status, 0)
        << "only white or black";
}

TEST(ReplayTool, ReviewedGamesReplayToTheirReviewedOutput) {
    // The same text on every platform, line ends aside; ORVANT_UPDATE_GOLDEN=1 writes them
    // anew for review.
    struct Case {
        const char* game;
        const char* mode;
        const char* output;
    };
    const Case cases[] = {{"king_captured", "", "king_captured.replay"},
                          {"refused_entries", "--fen ", "refused_entries.fen"},
                          {"l_at_the_first_prompt", "--pgn ", "l_at_the_first_prompt.pgn"}};
    unsetEnvironment("NO_COLOR");
    for (const Case& c : cases) {
        const ProgramRun run = replay(c.mode + (GOLDEN / (std::string(c.game) + ".xml")).string());
        EXPECT_EQ(run.status, 0) << c.game << run.err;
        const std::filesystem::path expected = GOLDEN / "replay" / c.output;
        // With the variable set the output is written, not compared, so such a run passes whatever
        // the text is, as long as the replay exits with 0.
        if (std::getenv("ORVANT_UPDATE_GOLDEN") != nullptr) {
            std::filesystem::create_directories(expected.parent_path());
            writeFile(expected, run.out);
            continue;
        }
        EXPECT_EQ(run.out, readFile(expected)) << c.output;
    }
}

TEST(ReplayTool, HtmlPageIsSelfContainedAndWrittenWholeIntoAFile) {
    const ScratchFolder folder("replay-html");
    const std::string game = (GOLDEN / "king_captured.xml").string();
    const ProgramRun printed = replay("--html " + game);
    EXPECT_EQ(printed.status, 0) << printed.err;
    const std::string& page = printed.out;
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("</html>\n"), std::string::npos);
    // The first four are ways for a page to load something from outside itself; none may appear,
    // even inside a comment or a label.
    for (const char* fetched : {"src=", "href=", "url(", "@import", "http://www.w3.org/1999"}) {
        EXPECT_EQ(page.find(fetched), std::string::npos) << fetched << ": nothing is fetched";
    }
    int squares = 0;
    for (std::size_t at = page.find("class=\"square\""); at != std::string::npos;
         at = page.find("class=\"square\"", at + 1)) {
        ++squares;
    }
    EXPECT_EQ(squares, 64);
    EXPECT_NE(page.find("aria-label=\"e1, white king\""), std::string::npos);
    EXPECT_NE(page.find("aria-label=\"e4, empty\""), std::string::npos);
    EXPECT_NE(page.find("<code id=\"fen\">rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1"),
              std::string::npos);
    // The list numbers moves as PGN does, the turns given up too.
    EXPECT_NE(page.find("\"9\">5. (x,0)-(x,0)</button> <span class=\"note\">gave up the turn"),
              std::string::npos);
    // Turn n is WHITE's when odd, and its move number is half of n rounded up: turn 9 is "5." and
    // turn 12, being BLACK's, is "6...".
    EXPECT_NE(page.find("\"12\">6... Qb6+</button>"), std::string::npos);
    const std::filesystem::path file = folder / "page.html";
    writeFile(file, "an older page, longer than nothing");
    const ProgramRun written = replay("--html -o " + file.string() + " " + game);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(readFile(file), page) << "the same page, replacing the old one";
    const ProgramRun alone = replay("-o " + file.string() + " " + game);
    EXPECT_EQ(alone.status, 2) << "-o is for the page";
}

TEST(ReplayTool, FenGivesEveryPositionWithItsCounters) {
    const ProgramRun run = replay("--fen " + (GOLDEN / "l_at_the_first_prompt.xml").string());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> fens = linesOf(run.out);
    ASSERT_GE(fens.size(), 2u);
    EXPECT_EQ(fens[0], "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 1 1")
        << "the given-up first turn leaves the board and passes the move";
    // The last ten characters are the side, two dashes and the counters. A halfmove count of 0
    // means a pawn move or a capture, and the move number went from 1 to 2 because BLACK has
    // moved.
    EXPECT_EQ(fens[1].substr(fens[1].size() - 10), " w - - 0 2") << fens[1];
}

TEST(ReplayTool, FilesThatAreNotSavedGamesAreReported) {
    const ScratchFolder folder("replay-faults");
    for (const MalformedSavedGame& c : malformedSavedGames()) {
        const std::filesystem::path path = folder / "game.xml";
        writeFile(path, c.text);
        for (const char* mode : {"", "--fen ", "--pgn "}) {
            const ProgramRun run = replay(mode + path.string());
            EXPECT_EQ(run.status, 2) << c.shows;
            EXPECT_NE(run.err.find("orvant-replay: " + path.string() + ":"), std::string::npos)
                << c.shows << ": " << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.shows << ": " << run.err;
            EXPECT_LT(run.err.size(), 400u) << c.shows;
            // One newline means one line, so text quoted from a broken file may not spread the
            // message over several; the size limit above keeps a long value from filling it.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.shows << run.err;
            // With a fault part way through, turns already read may have been printed, so standard
            // output is left unchecked here.
            if (!c.partWay) {
                EXPECT_EQ(run.out, "") << mode << c.shows << ": nothing of a game that is none";
            }
        }
        // A page only of a whole game: nothing on standard output, no file for -o.
        const std::filesystem::path page = folder / "page.html";
        // One run prints and one writes to a file; unlike the modes above, both must give nothing
        // even for a fault part way.
        for (const std::string& args :
             {"--html " + path.string(), "--html -o " + page.string() + " " + path.string()}) {
            const ProgramRun html = replay(args);
            EXPECT_EQ(html.status, 2) << c.shows;
            EXPECT_NE(html.err.find(c.message), std::string::npos) << c.shows << ": " << html.err;
            EXPECT_EQ(html.out, "") << c.shows;
            EXPECT_FALSE(std::filesystem::exists(page)) << c.shows;
        }
        // In the plain mode the turns before a fault are shown, and the start only for a file
        // that is a saved game.
        const ProgramRun run = replay(path.string());
        // Both sides are truth values: a file with partWay set must print the start, and one
        // without it must not.
        EXPECT_EQ(run.out.rfind("Start\n", 0) == 0, c.partWay) << c.shows << ": " << run.out;
    }
    for (const std::string& missing : {(folder / "nothing.xml").string(), folder.string()}) {
        const ProgramRun run = replay(missing);
        EXPECT_EQ(run.status, 2) << missing;
        EXPECT_NE(run.err.find(missing + ": cannot be read"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << missing;
    }
}

TEST(ReplayTool, TheTurnsBeforeAFaultAreShown) {
    const ScratchFolder folder("replay-part-way");
    std::string text = readFile(GOLDEN / "x_after_one_move.xml");
    // The two words have five letters each, so the rest of the file keeps its place. The last side
    // named becomes wrong, while the turn before it stays as it was.
    text.replace(text.rfind("BLACK"), 5, "WHITE");
    writeFile(folder / "game.xml", text);
    const ProgramRun run = replay((folder / "game.xml").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("Turn 1: WHITE (E,2)-(E,4) PAWN"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Turn 2"), std::string::npos) << run.out;
}

TEST(ReplayTool, UsageErrorsHelpAndVersion) {
    const ProgramRun help = replay("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--pgn"), std::string::npos) << help.out;
    const ProgramRun version = replay("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("orvant-replay ") + ORVANT_VERSION + "\n");
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c : {Case{"", "FILE is required"}, Case{"--fast x.xml", "--fast"},
                          Case{"--fen --pgn x.xml", "excludes"}, Case{"a.xml b.xml", "b.xml"}}) {
        const ProgramRun run = replay(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
}

TEST(ReplayTool, ThePageIsWrittenUnderTheLongestNameAndNeverOverItsOwnGame) {
    const ScratchFolder folder("replay-page-names");
    const std::string game = (folder / "game.xml").string();
    writeFile(game, readFile(GOLDEN / "king_captured.xml"));
    // runProgram is called directly, with the folder in which the relative page name below is
    // resolved; replay would use a folder of its own.
    const ProgramRun expected = runProgram(folder, REPLAY, {"--html", game}, "");
    // 250 and the five of ".html" make 255. A temporary named by adding to such a name would be
    // too long to create.
    const std::string longest = std::string(250, 'p') + ".html";  // 255 bytes, the most
    const ProgramRun written = runProgram(folder, REPLAY, {"--html", "-o", longest, game}, "");
    EXPECT_EQ(written.status, 0) << written.err;
    // EXPECT_TRUE on the comparison keeps two whole pages out of the failure message.
    EXPECT_TRUE(readFile(folder / longest) == expected.out) << "the page under its longest name";
    // The page would overwrite the very game it is made from, so the program has to refuse before
    // it writes anything.
    const ProgramRun own = runProgram(folder, REPLAY, {"--html", "-o", game, game}, "");
    EXPECT_EQ(own.status, 2) << "-o naming the game it shows";
    EXPECT_NE(own.err.find("would replace the saved game"), std::string::npos) << own.err;
    EXPECT_EQ(readFile(game), readFile(GOLDEN / "king_captured.xml")) << "the game is kept";
}
