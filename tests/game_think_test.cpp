// The game's --time and --show-line under both rule sets: the depth each computer move reports
// is the one its AI timing record names, the move is the bench's choice at that depth, and the
// line it expects starts with that move and is legal move by move. The search itself is held
// to these results in process; here the game's wiring is.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "records/replay.h"
#include "records/saved_game_reader.h"
#include "rules/sets/with_rules.h"
#include "tests/rules_of_play.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// Every whole number the pattern's first group matches in `text`, in order.
std::vector<long long> numbersAfter(const std::string& text, const std::string& pattern) {
    std::vector<long long> numbers;
    const std::regex expression(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
        numbers.push_back(std::stoll((*it)[1]));
    }
    return numbers;
}

// Each "Expected:" line of `text`, after its "Expected:".
std::vector<std::string> expectedLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(text)) {
        if (line.rfind("Expected:", 0) == 0) {
            lines.push_back(line.substr(9));
        }
    }
    return lines;
}

// The moves of an expected line in coordinates, read from `position` on, with why one cannot
// be read into `fault`. Under the game's rules the line names squares ("E7 to E5, B2 to B1");
// under chess it is SAN numbered as PGN numbers moves ("1... e5 2. Nf3 Nc6"), each move read
// by the rules' SAN reading where it is played and each number the position's move number.
template <typename Rules>
std::vector<std::string> movesOfLine(typename Rules::Position position, const std::string& line,
                                     std::string& fault) {
    std::vector<std::string> moves;
    if constexpr (Rules::RULE_SET != RuleSet::CHESS) {
        const std::regex move("([A-H][1-8]) to ([A-H][1-8])");
        for (std::sregex_iterator it(line.begin(), line.end(), move), end; it != end; ++it) {
            moves.push_back(lowerCase((*it)[1].str() + (*it)[2].str()));
        }
    } else {
        std::istringstream words(line);
        bool first = true;
        for (std::string word; words >> word;) {
            const std::string number = std::to_string(position.fullMoveNumber);
            const bool white = position.sideToMove == WHITE;
            if (white || first) {
                const std::string wanted = number + (white ? "." : "...");
                if (word != wanted) {
                    fault = "\"" + word + "\" where " + wanted + " belongs in" + line;
                    return moves;
                }
                if (!(words >> word)) {
                    fault = "a move number without its move in" + line;
                    return moves;
                }
            }
            first = false;
            typename Rules::Move read{};
            std::string why;
            if (!Rules::readSan(word, position, read, why)) {
                fault = word + ": " + why + " in" + line;
                return moves;
            }
            moves.push_back(Rules::coordinateName(read));
            position = Rules::afterMove(position, read);
        }
    }
    return moves;
}

// A recorded turn in coordinates, with the letter of the piece a pawn became.
std::string coordinatesOf(const RecordedTurn& turn) {
    const std::string kind = turn.promotion;
    const std::string letter = kind.empty() ? "" : kind == "KNIGHT" ? "n" : kind.substr(0, 1);
    return lowerCase(moveName(Move{turn.fromX, turn.fromY, turn.toX, turn.toY}) + letter);
}

// Why `line` cannot be played move by move from `position` under the rules, or "".
template <typename Rules>
std::string faultOfLine(typename Rules::Position position, const std::vector<std::string>& line) {
    for (const std::string& shown : line) {
        bool found = false;
        for (const typename Rules::Move& move : Rules::legalMoves(position)) {
            if (!found && Rules::coordinateName(move) == shown) {
                position = Rules::afterMove(position, move);
                found = true;
            }
        }
        if (!found) {
            return shown + " is no legal move there";
        }
    }
    return "";
}

// A computer move of the game: the position before it, what the game said of it, and why its
// expected line cannot be played from there ("" when it can).
struct ComputerMove {
    std::string fen;
    std::string played;
    int depth = 0;
    long long nodes = -1;
    std::vector<std::string> expected;
    std::string lineFault;
    std::string readFault;
};

}  // namespace

TEST(GameThink, EachMoveIsTheBenchsAtTheDepthReportedAndTheExpectedLineStartsWithIt) {
    struct Case {
        const char* shows;
        const RulesOfPlay& rules;
        // The human's input: under the game's rules a few moves, then "l" and empty lines,
        // which give up each turn, so that the computer moves on a board that keeps changing
        // until it takes the king; under chess a game where WHITE castles.
        std::string input;
    };
    const Case cases[] = {
        {"the game's rules, turns given up", ORVANT_RULES,
         "e2\ne4\nd2\nd4\ng1\nf3\nl\n" + std::string(8, '\n')},
        {"the rules of chess, a castling and a promotion", CHESS_RULES,
         "e2\ne4\ng1\nf3\nf1\nc4\ne1\ng1\nd2\nd3\nc1\ng5\nx\n\n"},
    };
    constexpr int DEPTH = 3;
    constexpr int BREADTH = 25;
    for (const Case& c : cases) {
        const RecordFolders folder("think-wiring");
        // Four threads: threads change no move, score or node count, only how soon they come.
        const ProgramRun run = runProgram(
            folder, ORVANT_GAME,
            gameArguments(c.rules, {"--time", "0.1", "--depth", std::to_string(DEPTH), "--breadth",
                                    std::to_string(BREADTH), "--show-line", "--threads", "4"}),
            c.input);
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        const std::vector<long long> depths =
            numbersAfter(run.out, "Depth (\\d+) computer done in \\d+ seconds! Score:");
        const std::string timings = aiTimingsIn(folder);
        EXPECT_EQ(numbersAfter(timings, "Depth: (\\d+) Faction: BLACK"), depths) << c.shows << "\n"
                                                                                 << timings;
        const std::vector<long long> nodes = numbersAfter(timings, "tranversed (\\d+) nodes");
        const std::vector<std::string> lines = expectedLines(run.out);
        EXPECT_EQ(lines.size(), depths.size()) << c.shows << ": a line for each think";

        std::vector<ComputerMove> moves;
        withRules(c.rules.set, [&](auto rules) {
            using Rules = decltype(rules);
            ReplayPosition<Rules> position;
            for (const RecordedTurn& turn : savedTurns(folder)) {
                if (position.position.sideToMove == BLACK) {
                    const std::size_t at = moves.size();
                    ASSERT_LT(at, std::min({depths.size(), nodes.size(), lines.size()})) << c.shows;
                    std::string readFault;
                    const std::vector<std::string> line =
                        movesOfLine<Rules>(position.position, lines[at], readFault);
                    moves.push_back(ComputerMove{
                        fenOf(position), coordinatesOf(turn), static_cast<int>(depths[at]),
                        nodes[at], line, faultOfLine<Rules>(position.position, line), readFault});
                }
                bool played = false;
                std::string what;
                ASSERT_TRUE(replayTurn(position, turn, played, what)) << c.shows << ": " << what;
            }
        });
        EXPECT_GE(moves.size(), 5u) << c.shows << "\n" << run.out;
        // A computer move that takes a king ends the game unrecorded.
        EXPECT_LE(depths.size() - moves.size(), 1u) << c.shows;

        // The bench thinks once for each depth the game reported, over all its positions.
        std::map<int, std::vector<std::size_t>> movesAtDepth;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_GE(moves[i].depth, 1) << c.shows;
            EXPECT_LE(moves[i].depth, DEPTH) << c.shows;
            movesAtDepth[moves[i].depth].push_back(i);
        }
        for (const auto& [depth, indices] : movesAtDepth) {
            std::vector<std::string> fens;
            for (const std::size_t i : indices) {
                fens.push_back(moves[i].fen);
            }
            const std::vector<BenchThink> bench = benchThinks(fens, depth, BREADTH, c.rules);
            for (std::size_t k = 0; k < indices.size(); ++k) {
                const ComputerMove& move = moves[indices[k]];
                const std::string where = std::string(c.shows) + ", computer move " +
                                          std::to_string(indices[k] + 1) + " at depth " +
                                          std::to_string(depth) + ", " + fens[k];
                EXPECT_EQ(move.played, bench[k].best) << where;
                EXPECT_EQ(move.nodes, bench[k].nodes) << where;
            }
        }

        std::size_t whole = 0;
        for (const ComputerMove& move : moves) {
            const std::string where = std::string(c.shows) + ", " + move.fen;
            ASSERT_FALSE(move.expected.empty()) << where;
            EXPECT_EQ(move.expected.front(), move.played) << where;
            EXPECT_LE(move.expected.size(), static_cast<std::size_t>(move.depth)) << where;
            whole += move.expected.size() == static_cast<std::size_t>(move.depth) ? 1 : 0;
            EXPECT_EQ(move.lineFault, "") << where;
            EXPECT_EQ(move.readFault, "") << where;
        }
        EXPECT_GE(whole, moves.size() / 2) << c.shows << ": most lines go the whole depth";
    }
}

TEST(GameThink, TimesOutsideTheirRangeAreUsageErrors) {
    const char* const refused[] = {"0.05", "3601", "x"};
    for (const char* seconds : refused) {
        const ScratchFolder folder("think-usage");
        const ProgramRun run = runProgram(folder, ORVANT_GAME, {"--time", seconds}, "x\n");
        EXPECT_EQ(run.status, 2) << seconds;
        EXPECT_EQ(run.out, "") << seconds;
        EXPECT_NE(run.err.find("--time"), std::string::npos) << run.err;
    }
    const ScratchFolder folder("think-help");
    const std::string help = runProgram(folder, ORVANT_GAME, {"--help"}, "").out;
    for (const char* part : {"--time SECONDS", "--show-line", "0.1 to 3600"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
    }
}
