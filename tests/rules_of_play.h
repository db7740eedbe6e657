#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "rules/chess/fen.h"
#include "rules/fen.h"
#include "rules/sets/with_rules.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

// The two rule sets as the programs are told them and as their records show them, for the
// tables of program tests that hold both to the same behaviour.
struct RulesOfPlay {
    const char* name;
    RuleSet set;
    // The game's and the bench's option for them: none for the game's own rules.
    std::vector<std::string> option;
    const char* startFen;
    // What a saved game holds between "<moveset>\n" and its first move or side.
    const char* savedHeader;
    // The game's and the bench's way of writing a move: four characters, or five with the
    // piece a pawn becomes.
    const char* movePattern;
    // The refusals an x at the piece prompt prints: the game's rules take it for a square
    // first.
    int refusalsOfX;
};

inline const RulesOfPlay ORVANT_RULES{"the game's own rules",
                                      RuleSet::ORVANT,
                                      {},
                                      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
                                      "",
                                      "[a-h][1-8][a-h][1-8]",
                                      1};
inline const RulesOfPlay CHESS_RULES{"the rules of chess",
                                     RuleSet::CHESS,
                                     {"--rules", "standard"},
                                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                     "    <rules>standard</rules>\n",
                                     "[a-h][1-8][a-h][1-8][qrbn]?",
                                     0};
inline const RulesOfPlay* const BOTH_RULE_SETS[] = {&ORVANT_RULES, &CHESS_RULES};

// The game's arguments: the rules' option, then `rest`.
inline std::vector<std::string> gameArguments(const RulesOfPlay& rules,
                                              const std::vector<std::string>& rest) {
    std::vector<std::string> arguments = rules.option;
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return arguments;
}

// What orvant-bench think says of one position.
struct BenchThink {
    std::string best;  // in coordinates, "e2e4", "f2f1q"
    long long nodes = -1;
};

// orvant-bench think's answer for each of `fens` (with the side to move) at a level, on one
// thread, in one run of the bench.
inline std::vector<BenchThink> benchThinks(const std::vector<std::string>& fens, int depth,
                                           int breadth, const RulesOfPlay& rules) {
    const ScratchFolder folder("bench-think");
    std::string input;
    for (const std::string& fen : fens) {
        input += fen + "\n";
    }
    // The rules' option belongs to the command.
    std::vector<std::string> arguments = {"think"};
    arguments.insert(arguments.end(), rules.option.begin(), rules.option.end());
    for (const std::string& level :
         {std::string("--depth"), std::to_string(depth), std::string("--breadth"),
          std::to_string(breadth), std::string("--threads"), std::string("1")}) {
        arguments.push_back(level);
    }
    const ProgramRun run = runProgram(folder, ORVANT_BENCH, arguments, input);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<BenchThink> thinks;
    const std::regex line("best=(" + std::string(rules.movePattern) +
                          ") score=-?\\d+ nodes=(\\d+)");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        thinks.push_back(BenchThink{(*it)[1].str(), std::stoll((*it)[2].str())});
    }
    EXPECT_EQ(thinks.size(), fens.size()) << run.out << run.err;
    thinks.resize(fens.size());
    return thinks;
}

// orvant-bench think's choice for the side to move of `fen` at a level.
inline std::string benchChoice(const std::string& fen, int depth, int breadth,
                               const RulesOfPlay& rules) {
    return benchThinks({fen}, depth, breadth, rules)[0].best;
}

inline std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The computer's first move as its prompts show it, "b1c3", with the letter of the piece a
// pawn becomes when the line after it names one.
inline std::string computersFirstMove(const std::string& transcript) {
    std::smatch shown;
    const std::regex prompts(
        "AI 2 :Enter the piece to move: +([A-H][1-8])\n"
        "AI 2 :Enter the Destination: ([A-H][1-8])\n(QUEEN|ROOK|BISHOP|KNIGHT)?");
    if (!std::regex_search(transcript, shown, prompts)) {
        return "";
    }
    const std::string kind = shown[3].str();
    const std::string letter = kind.empty() ? "" : kind == "KNIGHT" ? "n" : kind.substr(0, 1);
    return lowerCase(shown[1].str() + shown[2].str() + letter);
}

// The saved game the game would write for `moves` in coordinates ("e2e4", "b7a8q") from the
// start under the rules, played as `humanSide`.
inline std::string craftedSavedGame(const RulesOfPlay& rules, const std::vector<std::string>& moves,
                                    int humanSide) {
    std::string text =
        rules.set == RuleSet::CHESS ? chessSavedGameOfMoves(moves) : savedGameOfMoves(moves);
    if (humanSide == BLACK) {
        const std::string header = "<moveset>\n" + std::string(rules.savedHeader);
        text.insert(header.size(), "    <humanside>BLACK</humanside>\n");
    }
    return text;
}

inline std::string fenOfPosition(const OrvantPosition& position) {
    return placementOf(position.board) + (position.sideToMove == WHITE ? " w" : " b");
}

inline std::string fenOfPosition(const chess::Position& position) {
    return chess::fenOf(position);
}

// The FEN of the position after `moves` in coordinates from the start under the rules; each
// must be legal.
inline std::string fenAfterMoves(const RulesOfPlay& rules, const std::vector<std::string>& moves) {
    return withRules(rules.set, [&](auto ruleSet) {
        using Rules = decltype(ruleSet);
        typename Rules::Position position = Rules::initialPosition();
        for (const std::string& name : moves) {
            bool found = false;
            for (const typename Rules::Move& move : Rules::legalMoves(position)) {
                if (!found && Rules::coordinateName(move) == name) {
                    position = Rules::afterMove(position, move);
                    found = true;
                }
            }
            EXPECT_TRUE(found) << name << " is no legal move under " << rules.name;
        }
        return fenOfPosition(position);
    });
}

// The move `coordinates` ("g1f3") of the chess position `fen` in SAN, as the rules write it
// (no mark of check); "" when it is no legal move there.
inline std::string sanInPosition(const std::string& fen, const std::string& coordinates) {
    ChessRules::Position position;
    std::string error;
    EXPECT_TRUE(ChessRules::readFen(fen, position, error)) << fen << ": " << error;
    for (const ChessRules::Move& move : ChessRules::legalMoves(position)) {
        if (ChessRules::coordinateName(move) == coordinates) {
            return ChessRules::sanOf(position, move);
        }
    }
    return "";
}

// The saved game's text without its end, for comparing the turns a game began with.
inline std::string withoutEnd(const std::string& saved) {
    const std::string end = "</moveset>\n";
    return saved.size() >= end.size() &&
                   saved.compare(saved.size() - end.size(), end.size(), end) == 0
               ? saved.substr(0, saved.size() - end.size())
               : saved;
}

// Resumes the crafted saved game of `moves`, played as `humanSide`, with `arguments` and
// `input` (the rules are the file's); the saved game at the end goes into `saved`.
inline ProgramRun resumeCrafted(const RulesOfPlay& rules, const std::vector<std::string>& moves,
                                int humanSide, const std::vector<std::string>& arguments,
                                const std::string& input, std::string& saved) {
    const RecordFolders folder("crafted");
    const std::filesystem::path file = folder / "game.xml";
    writeFile(file, craftedSavedGame(rules, moves, humanSide));
    std::vector<std::string> all = {"--resume", file.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ProgramRun run = runProgram(folder, ORVANT_GAME, all, input);
    saved = onlySavedGameIn(folder);
    return run;
}
