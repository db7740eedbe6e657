#include "rules/compact/compact_movegen.h"

#include <algorithm>

#include "rules/compact/king_safety.h"

namespace compact {

using namespace bitboards;

namespace {

constexpr Bitboard FILE_A = 0x0101010101010101ull;
constexpr Bitboard FILE_H = FILE_A << 7;
constexpr Bitboard RANK_3 = 0x0000000000FF0000ull;
constexpr Bitboard RANK_6 = 0x0000FF0000000000ull;

// Pawn moves of a whole set of pawns at once, by shifting the set: pushes onto empty squares
// (the double step from the start rank through an empty square), captures onto `enemy`. The
// same moves as the pawn's walk, counted for all the pawns together.
std::uint64_t countPawnMoves(int mover, Bitboard pawns, Bitboard empty, Bitboard enemy,
                             Bitboard allowed) {
    Bitboard single, twice, towardsA, towardsH;
    if (mover == WHITE) {
        single = (pawns << 8) & empty;
        twice = ((single & RANK_3) << 8) & empty;
        towardsA = ((pawns & ~FILE_A) << 7) & enemy;
        towardsH = ((pawns & ~FILE_H) << 9) & enemy;
    } else {
        single = (pawns >> 8) & empty;
        twice = ((single & RANK_6) >> 8) & empty;
        towardsA = ((pawns & ~FILE_A) >> 9) & enemy;
        towardsH = ((pawns & ~FILE_H) >> 7) & enemy;
    }
    return static_cast<std::uint64_t>(popCount(single & allowed) + popCount(twice & allowed) +
                                      popCount(towardsA & allowed) + popCount(towardsH & allowed));
}

}  // namespace

std::uint64_t countLegalMoves(const CompactBoard& b, int mover) {
    const KingSafety safety = kingSafety(b, mover);
    const Bitboard own = b.side[mover];
    std::uint64_t total = 0;
    if (safety.kings > 1) {
        for (Bitboard pieces = own; pieces != 0; pieces &= pieces - 1) {
            const int from = lowest(pieces);
            total += static_cast<std::uint64_t>(
                popCount(legalTargets(b, safety, mover, from, targetsOf(b, mover, from))));
        }
        return total;
    }
    // Pieces that are neither pinned nor the king may go wherever the check allows.
    const Bitboard all = occupied(b);
    const Bitboard allowed = ~own & safety.checkMask;
    const Bitboard free = own & ~safety.pinned & ~b.kind[KING_KIND];
    const Bitboard queens = b.kind[QUEEN_KIND];
    total +=
        countPawnMoves(mover, free & b.kind[PAWN_KIND], ~all, b.side[opponentOf(mover)], allowed);
    for (Bitboard set = free & b.kind[KNIGHT_KIND]; set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(tables.knight[lowest(set)] & allowed));
    }
    for (Bitboard set = free & (b.kind[BISHOP_KIND] | queens); set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(bishopAttacks(lowest(set), all) & allowed));
    }
    for (Bitboard set = free & (b.kind[ROOK_KIND] | queens); set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(rookAttacks(lowest(set), all) & allowed));
    }
    for (Bitboard set = own & (safety.pinned | b.kind[KING_KIND]); set != 0; set &= set - 1) {
        const int from = lowest(set);
        total += static_cast<std::uint64_t>(
            popCount(legalTargets(b, safety, mover, from, targetsOf(b, mover, from))));
    }
    return total;
}

int orderedCandidates(const CompactBoard& b, int mover, int limit, CompactMove* out) {
    limit = std::min(limit, MAX_CANDIDATES);
    int count = 0;
    for (Bitboard pieces = b.side[mover]; pieces != 0 && count < limit;
         pieces ^= bit(highest(pieces))) {
        visitPieceMoves(b, mover, highest(pieces), [&](CompactMove move) {
            if (count < limit) {
                out[count++] = move;
            }
        });
    }
    return count;
}

}  // namespace compact
