#include "players/chess_expected_line.h"

#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/names.h"
#include "rules/pieces.h"

// The search keeps no moves below the root, so each level is found again. Where the computer
// moves, a search of the position to the depth left is the node itself: the root examines the
// same candidates with the same allowance and tie rule as a node of its side. Where the
// opponent moves, each examined candidate is scored by a search of the computer's position
// below it, and the last of the lowest is taken.
std::vector<chess::ChessMove> chessExpectedLine(ChessSearch& search,
                                                const chess::Position& position,
                                                std::int32_t breadth, std::int32_t depth,
                                                const chess::ChessMove& chosen,
                                                const SearchResources& resources) {
    std::vector<chess::ChessMove> line;
    if (depth <= 0 || !isOnBoard(chosen.move.fromX, chosen.move.fromY)) {
        return line;
    }
    const int computer = position.sideToMove;
    chess::Position current = position;
    chess::ChessMove next = chosen;
    for (std::int32_t left = depth;;) {
        current = chess::afterMove(current, next);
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
        std::vector<chess::ChessMove> candidates;
        chess::generateCandidates(current, candidates);
        const std::int32_t allowance = left * left * breadth;
        bool found = false;
        std::int32_t lowest = 0;
        std::int32_t taken = 0;
        for (const chess::ChessMove& candidate : candidates) {
            if (taken >= allowance) {
                break;
            }
            ++taken;  // refused candidates use up the allowance, as in the search
            if (!chess::isLegal(current, candidate)) {
                continue;
            }
            const chess::Position child = chess::afterMove(current, candidate);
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

std::string chessExpectedLineText(const std::vector<chess::ChessMove>& line) {
    std::string text = "Expected:";
    const char* separator = " ";
    for (const chess::ChessMove& played : line) {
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
