/*
 * Carries positions and moves between the plain rules and the compact position, and lists
 * candidates up to a limit. orderedCandidates takes the pieces from the highest square index down
 * and leaves the order within a piece to visitCandidates.
 */
#include "rules/standard/compact_chess.h"

namespace compact_chess {

bool loadChess(const standard::Position& position, ChessBoard& chess) {
    chess = ChessBoard{};
    if (!compact::loadCompact(position.board, chess.b)) {
        return false;
    }
    chess.castling = static_cast<std::uint8_t>(position.castling);
    chess.enPassant = static_cast<std::int8_t>(position.enPassant);
    return true;
}

// The kind is dropped: en passant and castling are passed on by their squares alone.
standard::StandardMove toStandardMove(const ChessMove& move) {
    const Move squares = compact::toMove(compact::CompactMove{move.from, move.to});
    return standard::StandardMove{
        squares, move.promotion == 0 ? EMPTY : compact::KIND_VALUE[move.promotion]};
}

int orderedCandidates(const ChessBoard& p, int mover, int limit, ChessMove* out) {
    using bitboards::bit;
    using bitboards::highest;
    limit = limit < MAX_CANDIDATES ? limit : MAX_CANDIDATES;
    int count = 0;
    for (Bitboard pieces = p.b.side[mover]; pieces != 0 && count < limit;
         pieces ^= bit(highest(pieces))) {
        visitCandidates(p, mover, highest(pieces), [&](const ChessMove& move) {
            // The visitor cannot stop a piece's walk midway, so the last piece's surplus moves are
            // dropped here; without the test they would run past `limit` in `out`.
            if (count < limit) {
                out[count++] = move;
            }
        });
    }
    return count;
}

}  // namespace compact_chess
