/*
 * Counts move sequences on the compact position when the board loads into it; a depth below 1 goes
 * straight to plainPerft.
 */
#include "rules/standard/fast_perft.h"

#include "rules/standard/chess_counting.h"
#include "rules/standard/perft.h"

namespace standard {

std::uint64_t perft(const Position& position, int depth) {
    compact_chess::ChessBoard chess;
    if (depth >= 1 && compact_chess::loadChess(position, chess)) {
        return compact_chess::countSequences(chess, position.sideToMove, depth);
    }
    return plainPerft(position, depth);
}

}  // namespace standard
