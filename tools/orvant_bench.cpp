// orvant-bench: self-checks of the rules and the search on FEN positions read from standard
// input, one result line per position.
//   orvant-bench moves          the candidates of the side to move, in generation order
//   orvant-bench perft N        the number of legal move sequences of length N

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/perft.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int MAX_PERFT_DEPTH = 12;

struct NumberedPosition {
    int lineNumber;
    FenPosition position;
};

int usage(const std::string& problem) {
    std::cerr << "orvant-bench: " << problem << "\n"
              << "usage: orvant-bench moves < positions.fen\n"
              << "       orvant-bench perft N < positions.fen\n";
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
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage("no mode given");
    }
    const std::string& mode = args[0];
    int depth = 0;
    if (mode == "moves") {
        if (args.size() != 1) {
            return usage("moves takes no further argument");
        }
    } else if (mode == "perft") {
        if (args.size() != 2 || !parseCount(args[1], 0, MAX_PERFT_DEPTH, depth)) {
            return usage("perft needs a depth from 0 to " + std::to_string(MAX_PERFT_DEPTH));
        }
    } else {
        return usage("unknown mode '" + mode + "'");
    }
    std::vector<NumberedPosition> positions;
    if (!readPositions(std::cin, positions)) {
        return EXIT_USAGE;
    }
    for (const NumberedPosition& entry : positions) {
        if (mode == "moves") {
            printMoves(entry.position);
        } else {
            std::cout << perft(entry.position.board, entry.position.sideToMove, depth) << "\n";
        }
    }
    return 0;
}
