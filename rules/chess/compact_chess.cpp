#include "rules/chess/compact_chess.h"

namespace compact_chess {

bool loadChess(const chess::Position& position, CompactChessPosition& chess) {
    chess = CompactChessPosition{};
    if (!compact::loadCompact(position.board, chess.b)) {
        return false;
    }
    chess.castling = static_cast<std::uint8_t>(position.castling);
    chess.enPassant = static_cast<std::int8_t>(position.enPassant);
    return true;
}

chess::ChessMove toChessMove(const CompactChessMove& move) {
    const Move squares = compact::toMove(compact::CompactMove{move.from, move.to});
    return chess::ChessMove{squares,
                            move.promotion == 0 ? EMPTY : compact::KIND_VALUE[move.promotion]};
}

int orderedCandidates(const CompactChessPosition& p, int mover, int limit, CompactChessMove* out) {
    using bitboards::bit;
    using bitboards::highest;
    limit = limit < MAX_CANDIDATES ? limit : MAX_CANDIDATES;
    int count = 0;
    for (Bitboard pieces = p.b.side[mover]; pieces != 0 && count < limit;
         pieces ^= bit(highest(pieces))) {
        visitCandidates(p, mover, highest(pieces), [&](const CompactChessMove& move) {
            if (count < limit) {
                out[count++] = move;
            }
        });
    }
    return count;
}

int firstLegalFrom(const CompactChessPosition& p, int mover, int taken, CompactChessMove* out) {
    const int all = orderedCandidates(p, mover, MAX_CANDIDATES, out);
    const compact::KingSafety safety = compact::kingSafety(p.b, mover);
    for (int i = taken < 0 ? 0 : taken; i < all; ++i) {
        if (isLegal(p, safety, mover, out[i])) {
            return i;
        }
    }
    return -1;
}

}  // namespace compact_chess
