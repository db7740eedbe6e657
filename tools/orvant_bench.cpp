// orvant-bench: self-checks of the rules and the search on FEN positions read from standard
// input, one result line per position.
//   orvant-bench moves          the candidates of the side to move, in generation order
//   orvant-bench perft N        the number of legal move sequences of length N
//   orvant-bench think [--depth D] [--breadth B]
//                               the computer's choice for the side to move, its score, the
//                               nodes it searched and the milliseconds it took; then totals

#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "players/brain.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/perft.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int MAX_PERFT_DEPTH = 12;
// Deep enough for any experiment, shallow enough that the node counter cannot overflow.
constexpr int MAX_THINK_DEPTH = 6;
constexpr int MAX_BREADTH = 1000;
constexpr int STANDARD_DEPTH = 4;
constexpr int STANDARD_BREADTH = 25;

struct NumberedPosition {
    int lineNumber;
    FenPosition position;
};

int usage(const std::string& problem) {
    std::cerr << "orvant-bench: " << problem << "\n"
              << "usage: orvant-bench moves < positions.fen\n"
              << "       orvant-bench perft N < positions.fen\n"
              << "       orvant-bench think [--depth D] [--breadth B] < positions.fen\n";
    return EXIT_USAGE;
}

// Reads every position first, so that a malformed line is reported before any output.
bool readPositions(std::istream& in, std::vector<NumberedPosition>& positions) {
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        NumberedPosition entry{lineNumber, {}};
        std::string error;
        if (!readFen(line, entry.position, error)) {
            std::cerr << "orvant-bench: line " << lineNumber << ": " << error << "\n";
            return false;
        }
        positions.push_back(entry);
    }
    return true;
}

// Whole numbers from `low` to `high` only; anything else is not a count.
bool parseCount(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    return value >= low && value <= high;
}

void printMoves(const FenPosition& position) {
    MoveSet candidates;
    generateFactionMoves(position.board, position.sideToMove, candidates);
    const char* separator = "";
    for (const Move& move : candidates.moves) {
        std::cout << separator << squareName(move.fromX, move.fromY)
                  << squareName(move.toX, move.toY);
        separator = " ";
    }
    std::cout << "\n";
}

struct ThinkTotals {
    std::int64_t nodes = 0;
    std::int64_t milliseconds = 0;
};

std::string moveName(const Move& move) {
    if (!isMoveFound(move)) {
        return "0000";
    }
    return squareName(move.fromX, move.fromY) + squareName(move.toX, move.toY);
}

// Runs the search without the brain's thinking lines, so standard output holds only results.
void printThink(const FenPosition& position, int depth, int breadth, ThinkTotals& totals) {
    Brain brain(breadth);
    brain.faction = position.sideToMove;
    brain.board = position.board;
    brain.console = &std::cerr;
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t score = brain.search(depth);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    totals.nodes += brain.nodeCount;
    totals.milliseconds += elapsed;
    std::cout << "best=" << moveName(brain.bestMove) << " score=" << score
              << " nodes=" << brain.nodeCount << " ms=" << elapsed << std::endl;
}

void printThinkTotals(const ThinkTotals& totals) {
    const std::int64_t nps =
        totals.milliseconds > 0 ? totals.nodes * 1000 / totals.milliseconds : totals.nodes * 1000;
    std::cout << "total nodes=" << totals.nodes << " ms=" << totals.milliseconds << " nps=" << nps
              << std::endl;
}

// Reads "--depth D" and "--breadth B" in any order.
bool parseThinkOptions(const std::vector<std::string>& args, int& depth, int& breadth,
                       std::string& problem) {
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const bool isDepth = args[i] == "--depth";
        if (!isDepth && args[i] != "--breadth") {
            problem = "unknown option '" + args[i] + "'";
            return false;
        }
        const bool valid =
            i + 1 < args.size() && (isDepth ? parseCount(args[i + 1], 0, MAX_THINK_DEPTH, depth)
                                            : parseCount(args[i + 1], 1, MAX_BREADTH, breadth));
        if (!valid) {
            problem = isDepth
                          ? "--depth needs a number from 0 to " + std::to_string(MAX_THINK_DEPTH)
                          : "--breadth needs a number from 1 to " + std::to_string(MAX_BREADTH);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage("no mode given");
    }
    const std::string& mode = args[0];
    int depth = 0;
    int breadth = STANDARD_BREADTH;
    std::string problem;
    if (mode == "moves") {
        if (args.size() != 1) {
            return usage("moves takes no further argument");
        }
    } else if (mode == "perft") {
        if (args.size() != 2 || !parseCount(args[1], 0, MAX_PERFT_DEPTH, depth)) {
            return usage("perft needs a depth from 0 to " + std::to_string(MAX_PERFT_DEPTH));
        }
    } else if (mode == "think") {
        depth = STANDARD_DEPTH;
        if (!parseThinkOptions(args, depth, breadth, problem)) {
            return usage(problem);
        }
    } else {
        return usage("unknown mode '" + mode + "'");
    }
    std::vector<NumberedPosition> positions;
    if (!readPositions(std::cin, positions)) {
        return EXIT_USAGE;
    }
    ThinkTotals totals;
    for (const NumberedPosition& entry : positions) {
        if (mode == "moves") {
            printMoves(entry.position);
        } else if (mode == "perft") {
            std::cout << perft(entry.position.board, entry.position.sideToMove, depth) << "\n";
        } else {
            printThink(entry.position, depth, breadth, totals);
        }
    }
    if (mode == "think") {
        printThinkTotals(totals);
    }
    return 0;
}
