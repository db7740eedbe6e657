/*
 * Converts positions and moves between the plain and compact forms, and lists a side's candidate
 * moves in walk order. The listing intersects each piece's precomputed target set with its walk
 * segments, so no square is stepped over one by one. The search for a later legal move builds on
 * that listing and tests entries against a single king safety result.
 */
#include "rules/chess/compact_chess.h"

namespace compact_chess {

bool loadChess(const chess::Position& position, CompactChessPosition& chess) {
    // Reset first, so when the board cannot be loaded no castling right or en passant square of an
    // earlier position remains.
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

// The walk's destinations taken from every piece's targets in walk order, as
// compact::orderedCandidates takes them, rather than walked square by square.
int orderedCandidates(const CompactChessPosition& p, int mover, int limit, CompactChessMove* out) {
    using bitboards::bit;
    using bitboards::highest;
    using bitboards::lowest;
    // The cap bounds what is written to `out`. `add` checks again because one promotion target
    // yields four moves: with limit 5 and count 3, queen and rook are kept, bishop and knight
    // dropped.
    limit = limit < MAX_CANDIDATES ? limit : MAX_CANDIDATES;
    Bitboard targets[64];
    compact::fillTargets(p.b, mover, targets);
    int count = 0;
    const auto add = [&](const CompactChessMove& move) {
        if (count < limit) {
            out[count++] = move;
        }
    };
    for (Bitboard pieces = p.b.side[mover]; pieces != 0 && count < limit;
         pieces ^= bit(highest(pieces))) {
        const int from = highest(pieces);
        const int kind = p.b.kindAt[from];
        const Bitboard promoting = kind == compact::PAWN_KIND ? LAST_RANK[mover] : 0;
        const auto addTarget = [&](int to) {
            const auto move = [&](int promotion) {
                return CompactChessMove{static_cast<std::uint8_t>(from),
                                        static_cast<std::uint8_t>(to),
                                        static_cast<std::uint8_t>(promotion), ORDINARY};
            };
            if ((promoting & bit(to)) == 0) {
                add(move(0));
                return;
            }
            for (const int promotion : {compact::QUEEN_KIND, compact::ROOK_KIND,
                                        compact::BISHOP_KIND, compact::KNIGHT_KIND}) {
                add(move(promotion));
            }
        };
        const compact::WalkOrder& order = compact::walkOrders.of[mover][kind][from];
        for (int s = 0; s < order.count && count < limit; ++s) {
            Bitboard on = targets[from] & order.segments[s];
            // Compared as numbers, the highest square decides: a segment 35, 43, 51 from square 27
            // is larger, so 35 comes first; a segment 19, 11, 3 is smaller, so 19 does. Either way
            // squares come nearest first.
            if (order.segments[s] > bit(from)) {
                for (; on != 0 && count < limit; on &= on - 1) {
                    addTarget(lowest(on));
                }
            } else {
                for (; on != 0 && count < limit; on ^= bit(highest(on))) {
                    addTarget(highest(on));
                }
            }
        }
        visitSpecialMoves(p, mover, from, add);
    }
    return count;
}

int firstLegalFrom(const CompactChessPosition& p, int mover, int taken, CompactChessMove* out) {
    // Listed in full whatever `taken` is, so `out` needs room for MAX_CANDIDATES and indices match
    // those of a shorter listing.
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
