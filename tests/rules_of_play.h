#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rules/sets/rule_set.h"
#include "tests/run_program.h"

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
};

inline const RulesOfPlay ORVANT_RULES{"the game's own rules",
                                      RuleSet::ORVANT,
                                      {},
                                      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
                                      "",
                                      "[a-h][1-8][a-h][1-8]"};
inline const RulesOfPlay CHESS_RULES{"the rules of chess",
                                     RuleSet::CHESS,
                                     {"--rules", "standard"},
                                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                     "    <rules>standard</rules>\n",
                                     "[a-h][1-8][a-h][1-8][qrbn]?"};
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
