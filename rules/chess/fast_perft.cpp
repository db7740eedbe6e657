/*
 * Counts legal move sequences on the compact position when depth is at least 1 and loading works,
 * otherwise through plainPerft.
 */
#include "rules/chess/fast_perft.h"

#include "rules/chess/chess_counting.h"
#include "rules/chess/perft.h"

namespace chess {

std::uint64_t perft(const Position& position, int depth) {
    compact_chess::CompactChessPosition chess;
    if (depth >= 1 && compact_chess::loadChess(position, chess)) {
        return compact_chess::countSequences(chess, position.sideToMove, depth);
    }
    return plainPerft(position, depth);
}

}  // namespace chess
