#include "players/brain.h"

#include <array>
#include <ctime>

#include "rules/format_text.h"
#include "rules/movegen.h"
#include "rules/validation.h"

void countMaterial(const Board& position, std::int32_t& white, std::int32_t& black) {
    white = 0;
    black = 0;
    for (const Square& square : position.squares) {
        if (square.faction == WHITE) {
            white += square.value;
        } else if (square.faction == BLACK) {
            black += square.value;
        }
    }
}

std::int32_t Brain::evaluate(const Board& position) const {
    std::int32_t white = 0;
    std::int32_t black = 0;
    countMaterial(position, white, black);
    if (faction == WHITE) {
        return white - black;
    }
    return faction == BLACK ? black - white : -10000;
}

const Move& Brain::think(std::int32_t depth) {
    const std::int64_t start = std::time(nullptr);
    *console << "Computer:Thinking......" << std::endl;
    const std::int32_t score = search(depth);
    const std::int64_t elapsed = std::time(nullptr) - start;
    std::array<char, 256> line{};
    formatText(line, "Depth %d computer done in %d seconds", depth, elapsed);
    *console << line.data() << "! Score:" << score << std::endl;
    return bestMove;
}

std::int32_t Brain::search(std::int32_t depth) {
    nodeCount = 0;
    return maxNode(depth);
}

std::int32_t Brain::maxNode(std::int32_t depth) {
    if (depth <= 0) {
        return evaluate(board);
    }
    Move chosen;  // stays all zero when no candidate is legal
    const Board saved(board);
    std::int32_t best = SCORE_LOW;
    MoveSet candidates;
    generateFactionMoves(board, faction, candidates);
    const std::int32_t allowance = depth * breadth;
    std::int32_t taken = 0;
    for (const Move& move : candidates.moves) {
        if (taken >= allowance) {
            break;
        }
        ++taken;  // refused candidates use up the allowance too
        if (!tryMove(move.fromX, move.fromY, board, move.toX, move.toY, faction, *console)) {
            continue;
        }
        const std::int32_t score = minNode(depth - 1);
        ++nodeCount;
        board = saved;
        if (score >= best) {  // ties go to the later candidate
            best = score;
            chosen = move;
        }
    }
    bestMove = chosen;
    return best;
}

std::int32_t Brain::minNode(std::int32_t depth) {
    if (depth <= 0) {
        return evaluate(board);
    }
    const Board saved(board);
    std::int32_t best = SCORE_HIGH;
    const std::int32_t opponent = opponentOf(faction);
    MoveSet candidates;
    generateFactionMoves(board, opponent, candidates);
    const std::int32_t allowance = depth * depth * breadth;
    std::int32_t taken = 0;
    for (const Move& move : candidates.moves) {
        if (taken >= allowance) {
            break;
        }
        ++taken;
        if (!tryMove(move.fromX, move.fromY, board, move.toX, move.toY, opponent, *console)) {
            continue;
        }
        const std::int32_t score = maxNode(depth - 1);
        ++nodeCount;
        board = saved;
        if (score <= best) {
            best = score;
        }
    }
    return best;
}
