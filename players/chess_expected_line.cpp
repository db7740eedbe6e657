#include "players/chess_expected_line.h"

#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/standard/generation.h"
#include "rules/standard/legality.h"

// The search keeps no moves below the root, so each level is found again. Where the computer
// moves, a search of the position to the depth left is the node itself: the root examines the
// same candidates with the same allowance and tie rule as a node of its side. Where the
// opponent moves, each examined candidate is scored by a search of the computer's position
// below it, and the last of the lowest is taken.
std::vector<standard::StandardMove> chessExpectedLine(ChessSearch& search,
                                                      const standard::Position& position,
                                                      std::int32_t breadth, std::int32_t depth,
                                                      const standard::StandardMove& chosen,
                                                      const SearchResources& resources) {
    std::vector<standard::StandardMove> line;
    if (depth <= 0 || !isOnBoard(chosen.move.fromX, chosen.move.fromY)) {
        return line;
    }
    const int computer = position.sideToMove;
    standard::Position current = position;
    standard::StandardMove next = chosen;
    for (std::int32_t left = depth;;) {
        current = standard::afterMove(current, next);
        line.push_back(next);
        if (--left == 0) {
            break;
        }
        if (current.sideToMove == computer) {
            next = search.search(current, breadth, left, resources).bestMove;
            if (!isOnBoard(next.move.fromX, next.move.fromY)) {
                break;
            }
            continue;
        }
        std::vector<standard::StandardMove> candidates;
        standard::generateCandidates(current, candidates);
        const std::int32_t allowance = left * left * breadth;
        bool found = false;
        std::int32_t lowest = 0;
        std::int32_t taken = 0;
        for (const standard::StandardMove& candidate : candidates) {
            if (taken >= allowance) {
                break;
            }
            ++taken;  // refused candidates use up the allowance, as in the search
            if (!standard::isLegal(current, candidate)) {
                continue;
            }
            const standard::Position child = standard::afterMove(current, candidate);
            const std::int32_t score = search.search(child, breadth, left - 1, resources).score;
            if (!found || score <= lowest) {
                found = true;
                lowest = score;
                next = candidate;
            }
        }
        if (!found) {
            break;
        }
    }
    return line;
}

std::string chessExpectedLineText(const std::vector<standard::StandardMove>& line) {
    std::string text = "Expected:";
    const char* separator = " ";
    for (const standard::StandardMove& played : line) {
        const Move& move = played.move;
        text += separator;
        text += std::string(1, fileLetter(move.fromX)) + std::to_string(move.fromY) + " to " +
                fileLetter(move.toX) + std::to_string(move.toY);
        if (played.promotion != EMPTY) {
            text += std::string("=") + pieceKindOf(played.promotion)->letter;
        }
        separator = ", ";
    }
    return text;
}
