/*
 * Counts move sequences by walking the move tree, with two recursions that give the same number.
 * perft loads the board into one compact position, which is then changed in place by making and
 * unmaking each move; if that is not possible it hands over to plainPerft, which plays every legal
 * move on a fresh copy of the board.
 */
#include "rules/compact/perft.h"

#include <ostream>

#include "rules/compact/compact_movegen.h"
#include "rules/compact/counting.h"
#include "rules/compact/king_safety.h"
#include "rules/validation.h"

namespace {

using bitboards::Bitboard;

// On the compact position; the order of the moves does not change a count, so each piece's
// legal destinations are taken as a set, and the last ply only counts them.
std::uint64_t countCompact(CompactBoard& position, int side, int depth) {
    // There is no case for depth 0: such a call would run on into negative depths, so depth must
    // be at least 1, which perft checks.
    if (depth == 1) {
        return compact::countLegalMoves(position, side);
    }
    const compact::KingSafety safety = compact::kingSafety(position, side);
    std::uint64_t total = 0;
    for (Bitboard pieces = position.side[side]; pieces != 0; pieces &= pieces - 1) {
        const int from = bitboards::lowest(pieces);
        const Bitboard legal = compact::legalTargets(position, safety, side, from,
                                                     compact::targetsOf(position, side, from));
        for (Bitboard rest = legal; rest != 0; rest &= rest - 1) {
            const compact::CompactMove move{static_cast<std::uint8_t>(from),
                                            static_cast<std::uint8_t>(bitboards::lowest(rest))};
            compact::Undo undo;
            compact::makeMove(position, side, move, undo);
            total += countCompact(position, opponentOf(side), depth - 1);
            // The position must be back as it was before the next move, because `safety`, `pieces`
            // and `rest` were worked out from it.
            compact::unmakeMove(position, side, move, undo);
        }
    }
    return total;
}

std::uint64_t countSequences(const Board& board, int side, int depth) {
    if (depth == 0) {
        return 1;
    }
    const std::vector<Move> legal = legalMoves(board, side);
    if (depth == 1) {
        return legal.size();
    }
    // A stream without a buffer discards whatever tryMove writes to it.
    std::ostream silent(nullptr);
    std::uint64_t total = 0;
    for (const Move& move : legal) {
        Board next(board);
        tryMove(move.fromX, move.fromY, next, move.toX, move.toY, side, silent);
        total += countSequences(next, opponentOf(side), depth - 1);
    }
    return total;
}

}  // namespace

std::uint64_t perft(const Board& board, int side, int depth) {
    CompactBoard position;
    // Depth 0 takes the plain path, which answers 1.
    if (depth >= 1 && (side == WHITE || side == BLACK) && compact::loadCompact(board, position)) {
        return countCompact(position, side, depth);
    }
    return plainPerft(board, side, depth);
}

std::uint64_t plainPerft(const Board& board, int side, int depth) {
    return countSequences(board, side, depth);
}
