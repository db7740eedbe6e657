#include "rules/perft.h"

#include <ostream>

#include "rules/movegen.h"
#include "rules/validation.h"

namespace {

std::uint64_t countSequences(const Board& board, int side, int depth, std::ostream& discard) {
    if (depth == 0) {
        return 1;
    }
    MoveSet candidates;
    generateFactionMoves(board, side, candidates);
    std::uint64_t total = 0;
    for (const Move& move : candidates.moves) {
        Board next(board);
        if (tryMove(move.fromX, move.fromY, next, move.toX, move.toY, side, discard)) {
            total += countSequences(next, opponentOf(side), depth - 1, discard);
        }
    }
    return total;
}

}  // namespace

std::uint64_t perft(const Board& board, int side, int depth) {
    // Generated candidates never reach tryMove's printed refusal; a stream without a buffer
    // keeps standard output clean should that ever change.
    std::ostream discard(nullptr);
    return countSequences(board, side, depth, discard);
}
