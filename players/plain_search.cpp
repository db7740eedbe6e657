#include "players/plain_search.h"

#include "rules/movegen.h"
#include "rules/validation.h"

namespace {

std::int32_t plainMinNode(Brain& brain, std::int32_t depth);

std::int32_t plainMaxNode(Brain& brain, std::int32_t depth) {
    if (depth <= 0) {
        return brain.evaluate(brain.board);
    }
    Move chosen;  // stays all zero when no candidate is legal
    const Board saved(brain.board);
    std::int32_t best = SCORE_LOW;
    MoveSet candidates;
    generateFactionMoves(brain.board, brain.faction, candidates);
    const std::int32_t allowance = depth * brain.breadth;
    std::int32_t taken = 0;
    for (const Move& move : candidates.moves) {
        if (taken >= allowance) {
            break;
        }
        ++taken;  // refused candidates use up the allowance too
        if (!tryMove(move.fromX, move.fromY, brain.board, move.toX, move.toY, brain.faction,
                     *brain.console)) {
            continue;
        }
        const std::int32_t score = plainMinNode(brain, depth - 1);
        ++brain.nodeCount;
        brain.board = saved;
        if (score >= best) {  // ties go to the later candidate
            best = score;
            chosen = move;
        }
    }
    brain.bestMove = chosen;
    return best;
}

std::int32_t plainMinNode(Brain& brain, std::int32_t depth) {
    if (depth <= 0) {
        return brain.evaluate(brain.board);
    }
    const Board saved(brain.board);
    std::int32_t best = SCORE_HIGH;
    const std::int32_t opponent = opponentOf(brain.faction);
    MoveSet candidates;
    generateFactionMoves(brain.board, opponent, candidates);
    const std::int32_t allowance = depth * depth * brain.breadth;
    std::int32_t taken = 0;
    for (const Move& move : candidates.moves) {
        if (taken >= allowance) {
            break;
        }
        ++taken;
        if (!tryMove(move.fromX, move.fromY, brain.board, move.toX, move.toY, opponent,
                     *brain.console)) {
            continue;
        }
        const std::int32_t score = plainMaxNode(brain, depth - 1);
        ++brain.nodeCount;
        brain.board = saved;
        if (score <= best) {
            best = score;
        }
    }
    return best;
}

}  // namespace

std::int32_t plainSearch(Brain& brain, std::int32_t depth) {
    brain.nodeCount = 0;
    return plainMaxNode(brain, depth);
}
