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
    const auto add = [&](const ChessMove& move) {
        if (count < limit) {
            out[count++] = move;
        }
    };
    const int home = mover == WHITE ? squareIndex(5, 1) : squareIndex(5, 8);
    const Bitboard all = compact::occupied(p.b);
    for (Bitboard pieces = p.b.side[mover]; pieces != 0 && count < limit;
         pieces ^= bit(highest(pieces))) {
        const int from = highest(pieces);
        const int kind = p.b.kindAt[from];
        compact::visitPieceMoves(p.b, mover, from, [&](compact::CompactMove move) {
            if (kind != compact::PAWN_KIND || (LAST_RANK[mover] & bit(move.to)) == 0) {
                add(ChessMove{move.from, move.to, 0, ORDINARY});
                return;
            }
            for (const int promotion : {compact::QUEEN_KIND, compact::ROOK_KIND,
                                        compact::BISHOP_KIND, compact::KNIGHT_KIND}) {
                add(ChessMove{move.from, move.to, static_cast<std::uint8_t>(promotion), ORDINARY});
            }
        });
        if (kind == compact::PAWN_KIND && p.enPassant != standard::NO_SQUARE &&
            (bitboards::tables.pawnCaptures[mover][from] & bit(p.enPassant)) != 0) {
            add(ChessMove{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(p.enPassant),
                          0, EN_PASSANT});
        }
        if (kind == compact::KING_KIND && from == home) {
            for (const CastlingWay& way : CASTLING_WAYS[mover]) {
                if ((p.castling & way.right) != 0 && (all & way.empty) == 0) {
                    add(ChessMove{way.kingFrom, way.kingTo, 0, CASTLING});
                }
            }
        }
    }
    return count;
}

}  // namespace compact_chess
