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

// The order in which a piece's walk visits its destinations, as segments of squares: a
// slider's ray, a pawn's pushes, or a single step. The walk visits the segments one after the
// other, and within a segment goes from the piece outwards, which is up the square indices
// for a segment above the piece and down them for one below. Built once from the walks
// themselves, so that sets can be taken in walk order without walking.
struct WalkOrder {
    std::uint8_t count = 0;
    Bitboard segments[8] = {};
};

// walkOrders.of[mover][kind][from].
struct WalkOrders {
    WalkOrder of[3][CompactBoard::KINDS][64];
};
extern const WalkOrders walkOrders;

// The first `count` squares of `targets` (the destinations of the piece on `from`) in the
// order its walk visits them.
[[gnu::always_inline]] inline Bitboard firstInWalkOrder(const WalkOrder& order, int from,
                                                        Bitboard targets, int count) {
    using namespace bitboards;
    Bitboard taken = 0;
    for (int s = 0; s < order.count && count > 0; ++s) {
        Bitboard on = targets & order.segments[s];
        const int n = popCount(on);
        if (n <= count) {
            taken |= on;
            count -= n;
            continue;
        }
        if (order.segments[s] > bit(from)) {
            for (; count > 0; --count) {
                taken |= on & (0 - on);
                on &= on - 1;
            }
        } else {
            for (; count > 0; --count) {
                taken |= bit(highest(on));
                on ^= bit(highest(on));
            }
        }
        break;
    }
    return taken;
}

// The destinations of every piece of `mover`, kind by kind: targets[square] for each square
// of b.side[mover]; the other squares are left as they were. The same sets as targetsOf.
[[gnu::always_inline]] inline void fillTargets(const CompactBoard& b, int mover,
                                               Bitboard (&targets)[64]) {
    using namespace bitboards;
    const Bitboard own = b.side[mover];
    const Bitboard all = occupied(b);
    const Bitboard free = ~own;
    const Bitboard enemy = b.side[opponentOf(mover)];
    const Bitboard queens = b.kind[QUEEN_KIND] & own;
    for (Bitboard set = b.kind[KNIGHT_KIND] & own; set != 0; set &= set - 1) {
        targets[lowest(set)] = tables.knight[lowest(set)] & free;
    }
    for (Bitboard set = b.kind[KING_KIND] & own; set != 0; set &= set - 1) {
        targets[lowest(set)] = tables.king[lowest(set)] & free;
    }
    for (Bitboard set = b.kind[BISHOP_KIND] & own; set != 0; set &= set - 1) {
        targets[lowest(set)] = bishopAttacks(lowest(set), all) & free;
    }
    for (Bitboard set = b.kind[ROOK_KIND] & own; set != 0; set &= set - 1) {
        targets[lowest(set)] = rookAttacks(lowest(set), all) & free;
    }
    for (Bitboard set = queens; set != 0; set &= set - 1) {
        targets[lowest(set)] =
            (bishopAttacks(lowest(set), all) | rookAttacks(lowest(set), all)) & free;
    }
    // Pushes for all the pawns at once; a pawn on its last rank is shifted off the board.
    const Bitboard pawns = b.kind[PAWN_KIND] & own;
    const Bitboard empty = ~all;
    const Bitboard single = mover == WHITE ? (pawns << 8) & empty : (pawns >> 8) & empty;
    const Bitboard twice =
        mover == WHITE ? ((single & RANK_3) << 8) & empty : ((single & RANK_6) >> 8) & empty;
    for (Bitboard set = pawns; set != 0; set &= set - 1) {
        const int from = lowest(set);
        const Bitboard ahead = mover == WHITE ? bit(from) << 8 : bit(from) >> 8;
        const Bitboard twoAhead = mover == WHITE ? bit(from) << 16 : bit(from) >> 16;
        targets[from] =
            (tables.pawnCaptures[mover][from] & enemy) | (single & ahead) | (twice & twoAhead);
    }
}

// The most candidates any position can give: 64 pieces of 27 moves at most.
constexpr int MAX_CANDIDATES = 64 * 27;

// The first `limit` candidates of `mover` in the order generateFactionMoves gives them (the
// piece on the highest square first), written to `out`; returns how many. Pieces past the
// limit are not looked at.
int orderedCandidates(const CompactBoard& b, int mover, int limit, CompactMove* out);

}  // namespace compact
