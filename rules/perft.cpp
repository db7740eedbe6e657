#include "rules/perft.h"

#include <ostream>

#include "rules/compact_board.h"
#include "rules/movegen.h"
#include "rules/validation.h"

namespace {

using bitboards::Bitboard;

// On the compact position; the order of the moves does not change a count, so each piece's
// legal destinations are taken as a set, and the last ply only counts them.
std::uint64_t countCompact(CompactBoard& position, int side, int depth) {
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
            compact::unmakeMove(position, side, move, undo);
        }
    }
    return total;
}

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
    CompactBoard position;
    if (depth >= 1 && (side == WHITE || side == BLACK) && compact::loadCompact(board, position)) {
        return countCompact(position, side, depth);
    }
    return plainPerft(board, side, depth);
}

std::uint64_t plainPerft(const Board& board, int side, int depth) {
    // Generated candidates never reach tryMove's printed refusal; a stream without a buffer
    // keeps standard output clean should that ever change.
    std::ostream discard(nullptr);
    return countSequences(board, side, depth, discard);
}
