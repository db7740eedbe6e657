// orvant --resume: a game cut anywhere and resumed from its saved game ends exactly as the
// game played in one go, under either rule set; a file the game cannot go on from is refused before
// anything else; the resumed file is never touched; missing record folders are said before the
// first move.

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <regex>
#include <sstream>

#include "records/local_time.h"
#include "records/record_format.h"
#include "tests/chess_ended_games.h"
#include "tests/golden_files.h"
#include "tests/malformed_saved_games.h"
#include "tests/rules_of_play.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// Puts back the line ends for the lines from `from` up to but not including `to`. A `to` past the
// end is cut to the size, and an empty range gives an empty string.
std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) {
        text += lines[i] + "\n";
    }
    return text;
}

// The input lines a game's transcript shows read before turn `turn` began: each human prompt
// reads one.
std::size_t linesReadBefore(const std::string& transcript, int turn) {
    // The line end is part of the search text, so that turn 1 does not match "Move Count #10".
    const std::size_t header = transcript.find("Move Count #" + std::to_string(turn) + "\n");
    if (header == std::string::npos) {
        // Tells the caller that the game never reached this turn, which differs from 0, a turn
        // reached with nothing read.
        return std::string::npos;
    }
    const std::string before = transcript.substr(0, header);
    std::size_t read = 0;
    for (const char* prompt :
         {"HUMAN 1 :Enter the piece to move:", "HUMAN 1 :Enter the Destination:"}) {
        for (std::size_t at = before.find(prompt); at != std::string::npos;
             at = before.find(prompt, at + 1)) {
            ++read;
        }
    }
    return read;
}

// Counts opening tags. The closing bracket in the search text keeps <moveset> and <moveindex> from
// being counted.
int movesIn(const std::string& saved) {
    int moves = 0;
    for (std::size_t at = saved.find("<move>"); at != std::string::npos;
         at = saved.find("<move>", at + 1)) {
        ++moves;
    }
    return moves;
}

}  // namespace

TEST(GameResume, AGameCutAndResumedEndsAsTheGamePlayedInOneGo) {
    // A game played in one go, with what it printed and saved.
    struct WholeGame {
        std::string shows;
        const RulesOfPlay& rules;
        const char* program;
        std::vector<std::string> level;  // given again on resuming: a record does not hold it
        std::string input;
        std::string transcript;
        std::string saved;
    };
    std::vector<WholeGame> games;
    for (const Game& game : playedGames()) {
        games.push_back({game.name,
                         ORVANT_RULES,
                         game.program,
                         {},
                         game.input,
                         readFile(GOLDEN / (std::string(game.name) + ".out")),
                         readFile(GOLDEN / (std::string(game.name) + ".xml"))});
    }
    {
        // WHITE castles after three moves, so that a cut must keep the rights it used.
        const std::string input = "e2\ne4\ng1\nf3\nf1\nc4\ne1\ng1\nd2\nd3\nc1\ng5\nx\n\n";
        const std::vector<std::string> level = {"--depth", "2"};
        const RecordFolders folder("resume-whole");
        const ProgramRun played =
            runProgram(folder, ORVANT_GAME, gameArguments(CHESS_RULES, level), input);
        ASSERT_EQ(played.status, 0) << played.err;
        const std::string saved = onlySavedGameIn(folder);
        ASSERT_NE(saved.find("<coordinates>(E,1)-(G,1)</coordinates>"), std::string::npos)
            << "the game castles\n"
            << played.out;
        games.push_back({"a game under the rules of chess that castles", CHESS_RULES, ORVANT_GAME,
                         level, input, played.out, saved});
    }
    // Every cut before the first "l" (whose lasting effect a record does not hold): after an
    // even number of turns from a game ended with x, after an odd one from the first moves of
    // the whole game's record, as a game stopped during the computer's think leaves it.
    std::map<RuleSet, int> humanNextCuts;
    std::map<RuleSet, int> computerNextCuts;
    for (const WholeGame& game : games) {
        const std::vector<std::string> input = linesOf(game.input);
        std::size_t firstL = input.size();
        for (std::size_t i = 0; i < input.size(); ++i) {
            if (!input[i].empty() && input[i][0] == 'l') {
                firstL = std::min(firstL, i);
            }
        }
        for (int turns = 1; turns < movesIn(game.saved); ++turns) {
            const bool humanNext = turns % 2 == 0;
            const std::size_t read =
                linesReadBefore(game.transcript, humanNext ? turns + 1 : turns + 2);
            if (read == std::string::npos || read > firstL) {
                continue;
            }
            const std::string shows = game.shows + " cut after " + std::to_string(turns) + " turns";
            const RecordFolders first("resume-cut");
            if (humanNext) {
                const ProgramRun run =
                    runProgram(first, game.program, gameArguments(game.rules, game.level),
                               joined(input, 0, read) + "x\n");
                ASSERT_EQ(run.status, 0) << shows;
            } else {
                writeFile(first / "SaveGames" / "cut.xml", firstMoves(game.saved, turns));
            }
            const std::vector<std::filesystem::path> cut = savedGamesIn(first);
            ASSERT_EQ(cut.size(), 1u) << shows;
            const std::string cutText = readFile(cut[0]);
            ASSERT_EQ(movesIn(cutText), turns) << shows << "\n" << cutText;
            // Not told the rules: the file says them.
            std::vector<std::string> resuming = {"--resume", cut[0].string()};
            resuming.insert(resuming.end(), game.level.begin(), game.level.end());
            const ProgramRun resumed =
                runProgram(first, game.program, resuming, joined(input, read, input.size()));
            ASSERT_EQ(resumed.status, 0) << shows << resumed.err;
            EXPECT_NE(resumed.out.find("Resumed " + std::to_string(turns) + " turns from " +
                                       cut[0].string() + "\nMove Count #" +
                                       std::to_string(turns + 1) + "\n"),
                      std::string::npos)
                << shows << "\n"
                << resumed.out.substr(0, 2000);
            const std::vector<std::filesystem::path> after =
                savedGamesIn(first, cut[0].filename().string());
            ASSERT_EQ(after.size(), 1u) << shows;
            EXPECT_EQ(readFile(after[0]), game.saved) << shows;
            EXPECT_EQ(readFile(cut[0]), cutText) << shows << ": the resumed file is untouched";
            ++(humanNext ? humanNextCuts : computerNextCuts)[game.rules.set];
        }
    }
    for (const RulesOfPlay* rules : BOTH_RULE_SETS) {
        EXPECT_GT(humanNextCuts[rules->set], 3) << rules->name;
        EXPECT_GT(computerNextCuts[rules->set], 3) << rules->name;
    }
}

TEST(GameResume, AFileTheGameCannotGoOnFromIsRefusedBeforeAnythingElse) {
    const RecordFolders records("resume-faults");
    std::vector<MalformedSavedGame> cases = malformedSavedGames();
    // A record that goes on past the end of a game: BLACK gives up its turn in check, and
    // WHITE's queen takes the king.
    std::string taken = "<moveset>\n";
    const char* const moves[][3] = {{"(E,2)-(E,4)", "WHITE", "PAWN"},
                                    {"(F,7)-(F,6)", "BLACK", "PAWN"},
                                    {"(D,1)-(H,5)", "WHITE", "QUEEN"},
                                    {"(x,0)-(x,0)", "UNKNOWN", "UNKNOWN"},
                                    {"(H,5)-(E,8)", "WHITE", "QUEEN"}};
    int index = 0;
    for (const auto& move : moves) {
        taken += "    <move>\n        <coordinates>" + std::string(move[0]) +
                 "</coordinates>\n        <info>\n            <moveindex>" +
                 std::to_string(++index) + "</moveindex>\n            <faction>" + move[1] +
                 "</faction>\n            <piecetype>" + move[2] +
                 "</piecetype>\n        </info>\n    </move>\n";
    }
    taken += "</moveset>\n";
    cases.push_back(
        {"a record whose game is over", taken, "the game is over: a king is gone", true});
    // Records whose last move ends the game by the rules of chess, as the game writes them.
    const std::vector<EndedChessGame> ended = endedChessGames();
    std::vector<std::string> endings;  // the messages, whole before the cases point into them
    for (const EndedChessGame& game : ended) {
        endings.push_back(std::string("the game is over: ") + game.ending + " after move " +
                          std::to_string(game.moves.size()));
    }
    for (std::size_t i = 0; i < ended.size(); ++i) {
        cases.push_back(
            {ended[i].shows, chessSavedGameOfMoves(ended[i].moves), endings[i].c_str(), true});
    }
    // A game whose time was up is over as well.
    cases.push_back({"a record whose time was up",
                     savedGameOnClocks("    <timeup>WHITE</timeup>\n"),
                     "the game is over: WHITE's time was up after move 2", true});
    const std::filesystem::path path = records / "game.xml";
    for (const MalformedSavedGame& c : cases) {
        writeFile(path, c.text);
        for (const char* game : {ORVANT_GAME, ORVANT_GAME_D3}) {
            const ProgramRun run =
                runProgram(records, game, {"--resume", path.string()}, "e2\ne4\nx\n");
            EXPECT_EQ(run.status, 2) << c.shows;
            EXPECT_EQ(run.out, "") << c.shows << ": no clear, no colour test, no game";
            EXPECT_NE(run.err.find(": " + path.string() + ":"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.shows << ": " << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_TRUE(std::filesystem::is_empty(records / "SaveGames")) << c.shows;
            EXPECT_TRUE(std::filesystem::is_empty(records / "AITimings")) << c.shows;
        }
    }
    for (const std::filesystem::path& missing : {records / "nothing.xml", records.path}) {
        const ProgramRun run =
            runProgram(records, ORVANT_GAME, {"--resume", missing.string()}, "x\n");
        EXPECT_EQ(run.status, 2) << missing;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(missing.string() + ": cannot be read"), std::string::npos)
            << run.err;
    }
}

TEST(GameResume, TheResumedFileStaysAsItWasEvenUnderTheNewGamesName) {
    // The record to go on with is saved under the names of the coming seconds, so that the
    // new game ends in the second of the name it was resumed from.
    const RecordFolders records("resume-same-second");
    const std::string text = readFile(GOLDEN / "x_after_one_move.xml");
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> names;
    for (int second = 0; second < 30; ++second) {
        names.push_back(record_format::FILE_PREFIX +
                        record_format::timestampName(localTimeOf(now + second)));
        writeFile(records / "SaveGames" / names.back(), text);
    }
    const std::filesystem::path resumed = records / "SaveGames" / names[0];
    const ProgramRun run =
        runProgram(records, ORVANT_GAME, {"--resume", resumed.string()}, "d2\nd4\nx\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& name : names) {
        EXPECT_EQ(readFile(records / "SaveGames" / name), text) << name;
    }
    std::smatch saved;
    ASSERT_TRUE(std::regex_search(run.out, saved, std::regex("Game saved into:SaveGames/([^\n]+)")))
        << run.out;
    const std::string continued = readFile(records / "SaveGames" / saved[1].str());
    EXPECT_EQ(continued.substr(0, text.size() - std::string("</moveset>\n").size()),
              text.substr(0, text.size() - std::string("</moveset>\n").size()))
        << "the new game lists the resumed turns first";
    EXPECT_EQ(movesIn(continued), 4);
}

TEST(GameResume, AMissingRecordFolderIsSaidBeforeTheFirstMove) {
    struct Case {
        const char* shows;
        bool saveGames;
        bool aiTimings;
    };
    const Case cases[] = {
        {"no SaveGames/", false, true}, {"no AITimings/", true, false}, {"both there", true, true}};
    for (const Case& c : cases) {
        const ScratchFolder folder("resume-folders");
        if (c.saveGames) {
            std::filesystem::create_directory(folder / "SaveGames");
        }
        if (c.aiTimings) {
            std::filesystem::create_directory(folder / "AITimings");
        }
        const ProgramRun run = runProgram(folder, ORVANT_GAME, {}, "x\n");
        EXPECT_EQ(run.status, 0);
        const std::size_t firstTurn = run.out.find("Move Count #1");
        for (const auto& [name, there] : {std::pair<std::string, bool>{"SaveGames/", c.saveGames},
                                          {"AITimings/", c.aiTimings}}) {
            const std::size_t said = run.out.find("There is no folder " + name + " here");
            // Checks both directions: the notice appears when the folder is missing, and does not
            // appear when it is there.
            EXPECT_EQ(said != std::string::npos, !there) << c.shows << "\n" << run.out;
            if (said != std::string::npos) {
                EXPECT_LT(said, firstTurn) << c.shows;
                // Searched from the notice onward, so the command that makes the folders has to
                // follow it.
                EXPECT_NE(run.out.find("mkdir SaveGames AITimings", said), std::string::npos);
            }
        }
    }
}

TEST(GameResume, AnEmptyNameIsAUsageError) {
    const RecordFolders records("resume-empty-name");
    const ProgramRun empty = runProgram(records, ORVANT_GAME, {"--resume", ""}, "x\n");
    EXPECT_EQ(empty.status, 2) << "no new game in place of the one asked for";
    EXPECT_EQ(empty.out, "");
    EXPECT_NE(empty.err.find("--resume"), std::string::npos) << empty.err;
}
