// orvant --fen: games from a table of positions played through the program, saved, resumed and
// replayed (boards, FEN, PGN read back by pgn-extract from its FEN tag, the page); positions no
// game starts from, and --fen with --resume, refused before anything is drawn or written.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/resumed_game.h"
#include "records/replay.h"
#include "records/saved_game_reader.h"
#include "rules/names.h"
#include "rules/sets/with_rules.h"
#include "tests/pgn_extract.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// One row drives a whole run of the first test: a game from the position, its record, the replay
// in four forms, and a resumed game. The position is held twice because the record fills in what
// the command line leaves out: "b" alone is saved as "b - - 0 1".
struct StartCase {
    const char* shows;
    const char* rules;  // as --rules names them
    const char* fen;    // as --fen is given it
    const char* saved;  // as the saved game holds it
    const char* side;   // as --side names it
    // The human's entries, and the move they make, which the game records as the human's first.
    const char* input;
    // This is the first turn of the human's side, not always the first turn of the game. In the
    // row where the computer opens, d2d4 is the second recorded turn.
    const char* humanMove;
    // What the record is cut to before it is resumed, and what is typed then: the resumed game
    // must play on as the game did.
    int cut;
    // What must be typed again depends on the cut. A cut of 1 usually keeps the human's move, so
    // "x" is enough after the computer's answer. Where the computer opened, or where the cut is 0,
    // the human's move is gone from the record and is entered once more.
    const char* resumeInput;
    // The game ends with the human's move, by mate: the record is then refused as over.
    bool mates;
};

// Input that the game must refuse can stand before the accepted move: in the castling row e1 to c1
// fails, since WHITE holds only K, and e1 to g1 then succeeds.
const StartCase START_CASES[] = {
    {"castling rights partly gone: the king castles where it still may, not on the other side",
     "standard", "r3k2r/pppq1ppp/2n2n2/8/8/2N2N2/PPPQ1PPP/R3K2R w Kq - 4 12",
     "r3k2r/pppq1ppp/2n2n2/8/8/2N2N2/PPPQ1PPP/R3K2R w Kq - 4 12", "white", "e1\nc1\ne1\ng1\nx\n",
     "e1g1", 1, "x\n", false},
    {"an en passant square: the pawn takes the one that has just stepped twice", "standard",
     "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", "white",
     "e5\nd6\nx\n", "e5d6", 1, "x\n", false},
    {"BLACK to move with the human as BLACK: the human moves first, the clocks left out",
     "standard", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "black", "e7\ne5\nx\n", "e7e5",
     1, "x\n", false},
    {"BLACK to move under the default rules with the human as WHITE: the computer moves first",
     "orvant", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b - - 0 1", "white", "d2\nd4\nx\n", "d2d4", 1,
     "d2\nd4\nx\n", false},
    {"one move from mate: the human mates at once", "standard",
     "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 40", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 40", "white",
     "a1\na8\n", "a1a8", 0, "a1\na8\n", true},
};

// "e2e4" for a recorded turn.
std::string coordinatesOf(const RecordedTurn& turn) {
    return squareName(turn.fromX, turn.fromY) + squareName(turn.toX, turn.toY);
}

// Fields count from 0 and are split at white space. Asking past the last field gives the last word
// again, not an empty text, because a failed read leaves the string as it was. Callers that want
// the clocks must therefore pass a record with all six fields.
std::string fieldOf(const std::string& fen, int field) {
    std::istringstream fields(fen);
    std::string text;
    for (int i = 0; i <= field; ++i) {
        fields >> text;
    }
    return text;
}

// The position after each turn, played here on the rules' own positions from the start, as
// its FEN record: what the replay must show. The default rules keep no clocks, so under them
// only the placement and the side to move are compared.
std::vector<std::string> fensAfterTurns(RuleSet rules, const std::string& start,
                                        const std::vector<RecordedTurn>& turns) {
    // The rule set is known only at run time, while positions are typed by their rules. The
    // generic lambda bridges the two: it uses just the type of its argument and is compiled for
    // each rule set.
    return withRules(rules, [&](auto rulesType) {
        using Rules = decltype(rulesType);
        typename Rules::Position position;
        std::string error;
        // The lambda returns a value, so the fatal ASSERT macros, which return nothing, cannot be
        // used in it.
        EXPECT_TRUE(Rules::readFen(start, position, error)) << error;
        std::vector<std::string> fens;
        for (const RecordedTurn& turn : turns) {
            std::string why;
            // This moves the position on by one turn, so the record built below is the one after
            // the turn. A refused turn is reported and still adds an entry, which keeps the result
            // as long as the list of turns.
            EXPECT_TRUE(Rules::playTurn(position, recordedMove<Rules>(turn), why))
                << coordinatesOf(turn) << " " << why;
            int halfMoves = 0;
            int fullMoves = 1;
            Rules::clocksOf(position, halfMoves, fullMoves);
            fens.push_back(Rules::fenOf(position, halfMoves, fullMoves));
        }
        return fens;
    });
}

// Under the rules of chess the texts must be equal to the last character, so a lost castling
// right, a stale en passant square or a wrong clock fails the comparison.
bool samePosition(RuleSet rules, const std::string& shown, const std::string& expected) {
    if (rules == RuleSet::CHESS) {
        return shown == expected;
    }
    return fieldOf(shown, 0) == fieldOf(expected, 0) && fieldOf(shown, 1) == fieldOf(expected, 1);
}

// Whatever is not "w" counts as BLACK, so the record has to be a valid one with its side to move
// present.
std::string sideNamed(const std::string& fen) {
    return fieldOf(fen, 1) == "w" ? "WHITE" : "BLACK";
}

// "12." or "12..." as PGN numbers the first move from the position.
std::string firstMoveNumber(const std::string& fen) {
    // Field 5 is the full move number. Give this the saved record, not the one from the command
    // line: for "... b KQkq e3" without clocks, fieldOf would return "e3", whereas the saved "...
    // b KQkq e3 0 1" gives "1...".
    return fieldOf(fen, 5) + (fieldOf(fen, 1) == "w" ? "." : "...");
}

}  // namespace

// The steps build on each other: the turns read from the saved game are the yardstick for the
// replay and for the resumed game. A failed ASSERT leaves the test, so the rows after it are not
// run.
TEST(GameFromPosition, IsPlayedSavedResumedAndReplayedFromThePosition) {
    for (const StartCase& c : START_CASES) {
        SCOPED_TRACE(c.shows);
        const RuleSet rules = std::string(c.rules) == "standard" ? RuleSet::CHESS : RuleSet::ORVANT;
        // Each row gets its own folders, so that exactly one saved game can be expected below.
        const RecordFolders folders("fen-game");
        const ProgramRun run = runProgram(
            folders, ORVANT_GAME,
            {"--depth", "2", "--rules", c.rules, "--side", c.side, "--fen", c.fen}, c.input);
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.mates) {
            EXPECT_NE(run.out.find("Checkmate\n"), std::string::npos) << run.out;
        }
        const std::vector<std::filesystem::path> saved = savedGamesIn(folders);
        ASSERT_EQ(saved.size(), 1u);
        const std::string text = readFile(saved[0]);
        // The indentation and the line end belong to the expected text, so the element must stand
        // on a line of its own.
        const std::string element =
            "    <startposition>" + std::string(c.saved) + "</startposition>\n";
        ASSERT_NE(text.find(element), std::string::npos) << text;
        // A record without moves would pass here, since find then returns npos, the largest value.
        // The check that the turns are not empty closes that gap.
        EXPECT_LT(text.find(element), text.find("<move>")) << "before the moves";

        // The side to move moved first, and each side in turn; the human's move is recorded.
        const std::vector<RecordedTurn> turns = savedTurns(folders);
        ASSERT_FALSE(turns.empty());
        // The expected side starts from the position and not from WHITE, then changes after every
        // turn.
        std::string mover = sideNamed(c.saved);
        std::string humanMove;
        for (const RecordedTurn& turn : turns) {
            EXPECT_EQ(turn.faction, mover) << "turn " << turn.moveIndex;
            // The empty text marks that no human turn has been met yet, so later turns of that
            // side do not overwrite the first. If the human never moved, it stays empty and the
            // comparison after the loop fails.
            if (humanMove.empty() &&
                turn.faction == (std::string(c.side) == "white" ? "WHITE" : "BLACK")) {
                humanMove = coordinatesOf(turn);
            }
            mover = mover == "WHITE" ? "BLACK" : "WHITE";
        }
        EXPECT_EQ(humanMove, c.humanMove);

        // The replay starts from the position: each turn's FEN, the boards, the PGN, the page.
        const std::string file = saved[0].string();
        // The expected positions come from the saved start and the recorded turns, not from the
        // replay program, so a fault in its output cannot hide itself.
        const std::vector<std::string> expected = fensAfterTurns(rules, c.saved, turns);
        const ProgramRun fens = runProgram(folders, ORVANT_REPLAY, {"--fen", file}, "");
        EXPECT_EQ(fens.status, 0) << fens.err;
        const std::vector<std::string> shown = linesOf(fens.out);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(shown.size(), turns.size()) << fens.out;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(samePosition(rules, shown[i], expected[i]))
                << "after turn " << i + 1 << ": " << shown[i] << " is not " << expected[i];
        }
        const ProgramRun boards = runProgram(folders, ORVANT_REPLAY, {file}, "");
        EXPECT_EQ(boards.status, 0) << boards.err;
        // The replay counts turns from 1 at the position, whatever move number the FEN carries:
        // the game from move 40 also begins with "Turn 1".
        EXPECT_NE(boards.out.find("Turn 1: " + sideNamed(c.saved) + " "), std::string::npos)
            << boards.out;
        const ProgramRun pgn = runProgram(folders, ORVANT_REPLAY, {"--pgn", file}, "");
        EXPECT_EQ(pgn.status, 0) << pgn.err;
        // PGN asks for the SetUp tag with value 1 beside a FEN tag when a game does not begin from
        // the usual start; here the two must be on neighbouring lines.
        EXPECT_NE(pgn.out.find("[SetUp \"1\"]\n[FEN \"" + std::string(c.saved) + "\"]\n"),
                  std::string::npos)
            << pgn.out;
        // The blank line ends the PGN tags, so this finds the number only where the moves begin.
        EXPECT_NE(pgn.out.find("\n\n" + firstMoveNumber(c.saved) + " "), std::string::npos)
            << pgn.out;
        // Without pgn-extract on the machine only this comparison is left out; the other checks of
        // the row still run.
        if (havePgnExtract()) {
            std::string played;
            for (const RecordedTurn& turn : turns) {
                played += coordinatesOf(turn) + " ";
            }
            // A mating row must read "a1a8 1-0", as its winner is WHITE. The other games were
            // stopped with x and have no result, which PGN writes as "*".
            EXPECT_EQ(movesByPgnExtract(pgn.out), played + (c.mates ? "1-0" : "*")) << pgn.out;
        }
        const ProgramRun page = runProgram(folders, ORVANT_REPLAY, {"--html", file}, "");
        EXPECT_EQ(page.status, 0) << page.err;
        EXPECT_NE(page.out.find("<code id=\"fen\">" + std::string(c.saved) + "</code>"),
                  std::string::npos);
        EXPECT_NE(page.out.find("data-turn=\"1\">" + firstMoveNumber(c.saved) + " "),
                  std::string::npos);

        // Resumed from a cut, the game goes on from the position with the side to move there,
        // as it went on in one go; a game the mate ended is over.
        if (c.mates) {
            // The message counts moves from the position too: the mate is "after move 1" although
            // its FEN says move 40. A second mating row would need its mate on the first move as
            // well, or a message of its own.
            const ProgramRun over = runProgram(folders, ORVANT_GAME, {"--resume", file}, "x\n");
            EXPECT_EQ(over.status, 2);
            EXPECT_NE(over.err.find("the game is over: checkmate after move 1"), std::string::npos)
                << over.err;
        }
        const std::filesystem::path cut = folders / "cut.xml";
        // A cut of 0 keeps everything before the first move, the start position included, and
        // closes the list again, which makes a record with a position and no turns.
        writeFile(cut, c.cut == 0 ? text.substr(0, text.find("    <move>")) + "</moveset>\n"
                                  : firstMoves(text, c.cut));
        // Rules, side and position are not given again, so they have to come from the record. The
        // depth is, because the computer must choose as it did in the whole game.
        const ProgramRun resumed = runProgram(
            folders, ORVANT_GAME, {"--depth", "2", "--resume", cut.string()}, c.resumeInput);
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        // The first saved game is still in the folder, so its name is passed along and only the
        // new file may remain. The cut record lies outside SaveGames and does not count.
        const std::vector<std::filesystem::path> after =
            savedGamesIn(folders, saved[0].filename().string());
        ASSERT_EQ(after.size(), 1u);
        const std::string again = readFile(after[0]);
        EXPECT_NE(again.find(element), std::string::npos) << again;
        GameSetting setting;
        std::vector<RecordedTurn> resumedTurns;
        ReadFault fault;
        ASSERT_TRUE(readSavedGame(after[0].string(), resumedTurns, setting, fault)) << fault.what;
        EXPECT_EQ(setting.startFen, c.saved);
        // The resumed game must add at least one turn to the cut. The upper bound on the next line
        // lets the loop look up the same index in the whole game.
        ASSERT_GT(resumedTurns.size(), static_cast<std::size_t>(c.cut));
        ASSERT_LE(resumedTurns.size(), turns.size());
        for (std::size_t i = 0; i < resumedTurns.size(); ++i) {
            EXPECT_EQ(coordinatesOf(resumedTurns[i]), coordinatesOf(turns[i])) << "turn " << i + 1;
            EXPECT_EQ(resumedTurns[i].faction, turns[i].faction) << "turn " << i + 1;
        }
    }
}

// The moves typed in are there to be ignored: a program that started a game after all would draw a
// board and leave a record, which the checks on the output and the folders would catch.
TEST(GameFromPosition, APositionNoGameStartsFromIsRefusedBeforeAnythingIsDrawn) {
    struct Case {
        const char* shows;
        const char* rules;
        const char* fen;
        const char* line;  // after "PROGRAM: --fen: "
    };
    // Each position is meant to fail for one reason. Under the default rules a record of placement
    // and side is complete, so the short ones are refused for their kings or checks and not for
    // missing fields. The fifty-move row has a clock of 100, as it counts half moves: fifty by
    // each side.
    const Case cases[] = {
        {"a malformed placement", "orvant", "rnbqkbnr/pppppppp/8/8 w",
         "piece placement has fewer than 8 ranks"},
        {"no side to move", "orvant", "4k3/8/8/8/8/8/8/4K3", "missing side to move"},
        {"no king under the default rules", "orvant", "8/8/8/8/8/8/8/4K3 w",
         "BLACK has 0 kings, not one"},
        {"two kings under the rules of chess", "standard", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",
         "WHITE has 2 kings, not one"},
        {"the side not to move in check under the default rules", "orvant",
         "4k3/8/8/8/8/8/8/4K2r b", "WHITE is in check but not to move"},
        {"the side not to move in check under the rules of chess", "standard",
         "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "BLACK is in check but not to move"},
        {"a pawn on the last rank", "standard", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",
         "a pawn stands on a8"},
        {"a castling right whose rook is gone", "standard", "4k3/8/8/8/8/8/8/4K3 w K - 0 1",
         "castling right K needs its king on e1 and its rook on h1"},
        {"an en passant square no double step passed over", "standard",
         "4k3/8/8/8/8/8/8/4K3 w - e6 0 1",
         "en passant square e6 was not passed over by a double step of BLACK's pawn"},
        {"a mate", "standard", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 1 40",
         "the game is over there: checkmate"},
        {"a stalemate", "standard", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",
         "the game is over there: draw by stalemate"},
        {"the fifty-move rule", "standard", "4k3/p7/8/8/8/8/P7/4K3 w - - 100 80",
         "the game is over there: draw by the fifty-move rule"},
    };
    for (const Case& c : cases) {
        for (const char* game : {ORVANT_GAME, ORVANT_GAME_D3}) {
            const RecordFolders folders("fen-refused");
            const ProgramRun run =
                runProgram(folders, game, {"--rules", c.rules, "--fen", c.fen}, "e2\ne4\nx\n");
            // The stem drops the folder and an ending such as .exe, leaving the name the program
            // puts before its message.
            const std::string name = std::filesystem::path(game).stem().string();
            EXPECT_EQ(run.status, 2) << c.shows;
            EXPECT_EQ(run.out, "") << c.shows << ": no clear, no colour test, no board";
            // The whole of standard error is compared, so a second line or a usage hint would
            // fail.
            EXPECT_EQ(run.err, name + ": --fen: " + c.line + "\n") << c.shows;
            EXPECT_TRUE(std::filesystem::is_empty(folders / "SaveGames")) << c.shows;
            EXPECT_TRUE(std::filesystem::is_empty(folders / "AITimings")) << c.shows;
        }
    }
}

TEST(GameFromPosition, WithResumeOrEmptyIsAUsageError) {
    const RecordFolders folders("fen-usage");
    const std::string file = (folders / "game.xml").string();
    // The record is a good one, so the refusal must come from the two options together. It lies
    // beside SaveGames and not in it, which keeps the count of saved games at zero.
    writeFile(file, savedGameOfMoves({"e2e4", "a7a5"}));
    const std::string fen = "4k3/8/8/8/8/8/8/4K3 w";
    const std::string withResume =
        "--fen: a resumed game starts where its record does, so --fen cannot go with --resume";
    struct Case {
        const char* shows;
        std::vector<std::string> arguments;
        std::string line;
    };
    const Case cases[] = {
        {"--fen before --resume", {"--fen", fen, "--resume", file}, withResume},
        {"--fen after --resume", {"--resume", file, "--fen", fen}, withResume},
        {"an empty --fen", {"--fen", ""}, "--fen: an empty record names no position"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(folders, ORVANT_GAME, c.arguments, "x\n");
        EXPECT_EQ(run.status, 2) << c.shows;
        EXPECT_EQ(run.out, "") << c.shows;
        // A usage error differs from a refused position: it has no program name in front and adds
        // the line about --help.
        EXPECT_EQ(run.err, c.line + "\nRun with --help for more information.\n") << c.shows;
        EXPECT_EQ(savedGamesIn(folders).size(), 0u) << c.shows;
        EXPECT_TRUE(std::filesystem::is_empty(folders / "AITimings")) << c.shows;
    }
}

// This calls the loader directly with a hand-made game that has no turns, so the start position
// alone decides whether it is taken and what the game continues from.
TEST(GameFromPosition, AStartPositionHandedToTheResumeIsKeptAsTheGameWritesIt) {
    struct Case {
        const char* shows;
        RuleSet rules;
        const char* startFen;  // as a reader of another record hands it in
        const char* kept;      // as the resumed game then saves it; empty when it is refused
        const char* said;      // on standard error
    };
    const Case cases[] = {
        {"the placement and side alone under the default rules", RuleSet::ORVANT,
         "4k3/8/8/8/8/8/8/4K3 b", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", ""},
        {"the clocks left out under the rules of chess", RuleSet::CHESS,
         "4k3/8/8/8/8/8/8/R3K3 w Q -", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", ""},
        {"a position no game starts from", RuleSet::CHESS, "4k3/8/8/8/8/8/8/R3K2K w - - 0 1", "",
         "orvant: game.pgn: the start position is not one a game starts from: WHITE has 2 kings, "
         "not one\n"},
    };
    for (const Case& c : cases) {
        ReadGame read;
        read.setting.rules = c.rules;
        read.setting.startFen = c.startFen;
        read.whole = true;
        withRules(c.rules, [&](auto rulesType) {
            using Rules = decltype(rulesType);
            ResumedGame<Rules> game;
            std::ostringstream said;
            // The error stream is pointed at a local buffer to catch the message, and put back
            // before the checks, because that buffer is gone when the lambda ends.
            std::streambuf* const err = std::cerr.rdbuf(said.rdbuf());
            const bool taken = loadResumedGame("orvant", "game.pgn", read, false, game);
            std::cerr.rdbuf(err);
            // An empty expected text stands for a refusal. The start position of the game must
            // then be empty as well, so nothing of a refused record is kept.
            EXPECT_EQ(taken, std::string(c.kept) != "") << c.shows;
            EXPECT_EQ(said.str(), c.said) << c.shows;
            EXPECT_EQ(game.startFen, c.kept) << c.shows;
            if (taken) {
                // The clocks 0 and 1 are passed in by hand to match the end of the expected texts;
                // this checks the placement, side and rights, not the clocks.
                EXPECT_EQ(Rules::fenOf(game.position, 0, 1), c.kept)
                    << c.shows << ": the game goes on from the position, its side to move";
            }
        });
    }
}
