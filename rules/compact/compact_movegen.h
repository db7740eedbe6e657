#pragma once

#include <cstdint>

#include "rules/compact/compact_board.h"
#include "rules/piece_moves.h"

// Move generation on the compact position, for the fast search and perft: the moves of a
// piece in the rules' order through the shared walks, and the same moves as a set where the
// order does not matter (whole sets are what the last ply and perft count).
namespace compact {

// The compact position as the walks read it, for one mover.
struct CompactSquares {
    const CompactBoard& b;
    Bitboard own;
    Bitboard all;
    int mover;
    int sideAt(int x, int y) const {
        const Bitboard square = bitboards::bit(squareIndex(x, y));
        return (own & square) ? mover : (all & square) ? opponentOf(mover) : NO_FACTION;
    }
    bool isFree(int x, int y) const { return (all & bitboards::bit(squareIndex(x, y))) == 0; }
};

// Hands the moves of the piece on `from` to `visit` in exactly the order the MoveSet
// generators give them.
template <typename Visit>
void visitPieceMoves(const CompactBoard& b, int mover, int from, Visit&& visit) {
    const CompactSquares squares{b, b.side[mover], occupied(b), mover};
    piece_moves::pieceMoves(
        squares, KIND_VALUE[b.kindAt[from]], from % 8 + 1, from / 8 + 1, mover,
        [&](int toX, int toY) {
            visit(CompactMove{static_cast<std::uint8_t>(from),
                              static_cast<std::uint8_t>(squareIndex(toX, toY))});
        });
}

// The destinations the rules give the piece on `from`, as a set; the order is lost. The same
// destinations as visitPieceMoves, found with the attack tables and, for a pawn, its pushes.
inline Bitboard targetsOf(const CompactBoard& b, int mover, int from) {
    using namespace bitboards;
    const Bitboard all = occupied(b);
    const Bitboard free = ~b.side[mover];
    switch (b.kindAt[from]) {
        case PAWN_KIND: {
            const int forward = mover == WHITE ? 8 : -8;
            const int ahead = from + forward;
            if (ahead < 0 || ahead > 63) {
                return 0;  // a pawn on its last rank has no moves at all
            }
            Bitboard targets = tables.pawnCaptures[mover][from] & b.side[opponentOf(mover)];
            if ((all & bit(ahead)) == 0) {
                targets |= bit(ahead);
                const int rank = from / 8 + 1;
                const bool onStartRank = mover == WHITE ? rank == 2 : rank == 7;
                if (onStartRank && (all & bit(ahead + forward)) == 0) {
                    targets |= bit(ahead + forward);
                }
            }
            return targets;
        }
        case KNIGHT_KIND:
            return tables.knight[from] & free;
        case BISHOP_KIND:
            return bishopAttacks(from, all) & free;
        case ROOK_KIND:
            return rookAttacks(from, all) & free;
        case QUEEN_KIND:
            return (bishopAttacks(from, all) | rookAttacks(from, all)) & free;
        case KING_KIND:
            return tables.king[from] & free;
        default:
            return 0;
    }
}

// The most candidates any position can give: 64 pieces of 27 moves at most.
constexpr int MAX_CANDIDATES = 64 * 27;

// The first `limit` candidates of `mover` in the order generateFactionMoves gives them (the
// piece on the highest square first), written to `out`; returns how many. Pieces past the
// limit are not looked at.
int orderedCandidates(const CompactBoard& b, int mover, int limit, CompactMove* out);

}  // namespace compact
