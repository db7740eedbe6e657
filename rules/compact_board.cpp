/*
 * Turns a Board into bit sets and answers legality questions on them. kingSafety finds the checks
 * and pins of a position once; countLegalMoves then counts most pieces with set operations against
 * that result and sends only pinned pieces and the king through legalTargets. With several kings
 * each candidate is played on a copy instead. orderedCandidates lists moves without any legality
 * test, in a fixed order.
 */
#include "rules/compact_board.h"

#include <algorithm>

namespace compact {

using namespace bitboards;

namespace {

// Returns 0 for EMPTY as well as for an unknown value, since the search starts at kind 1.
int kindOfValue(std::int32_t value) {
    for (int kind = 1; kind < CompactBoard::KINDS; ++kind) {
        if (KIND_VALUE[kind] == value) {
            return kind;
        }
    }
    return 0;
}

}  // namespace

bool loadCompact(const Board& board, CompactBoard& compact) {
    // Squares are merged in with |= and +=, so anything left from an earlier load has to go first.
    compact = CompactBoard{};
    for (int square = 0; square < BOARD_SQUARES; ++square) {
        const Square& cell = board.squares[square];
        // Both fields must say empty. An EMPTY value with a faction falls through, gets kind 0 and
        // makes the load fail.
        if (cell.value == EMPTY && cell.faction == NO_FACTION) {
            continue;
        }
        const int kind = kindOfValue(cell.value);
        if (kind == 0 || (cell.faction != WHITE && cell.faction != BLACK)) {
            return false;
        }
        compact.side[cell.faction] |= bit(square);
        compact.kind[kind] |= bit(square);
        compact.kindAt[square] = static_cast<std::uint8_t>(kind);
        compact.material[cell.faction] += cell.value;
    }
    return true;
}

KingSafety kingSafety(const CompactBoard& b, int mover) {
    KingSafety safety;
    const Bitboard kings = b.kind[KING_KIND] & b.side[mover];
    safety.kings = popCount(kings);
    // With no king or several, `king`, `pinned` and `checkMask` keep their defaults, so callers
    // must look at `kings` before relying on them.
    if (safety.kings != 1) {
        return safety;
    }
    const int king = lowest(kings);
    const int enemy = opponentOf(mover);
    const Bitboard all = occupied(b);
    safety.king = king;
    const Bitboard checkers = attackersOf(b, king, enemy, all);
    // Against one checker, a piece other than the king must capture it or step in between: a king
    // on 4 checked by a rook on 60 leaves 12, 20, 28, 36, 44, 52 and 60. Without a check the mask
    // keeps all its bits.
    if (checkers != 0) {
        // A check by two pieces is answered by the king alone.
        safety.checkMask = (checkers & (checkers - 1)) != 0
                               ? 0
                               : tables.between[king][lowest(checkers)] | checkers;
    }
    const Bitboard queens = b.kind[QUEEN_KIND];
    // Attacks are taken from the king over an empty board, so they reach enemy sliders on its
    // lines however many pieces stand between.
    const Bitboard snipers = ((rookAttacks(king, 0) & (b.kind[ROOK_KIND] | queens)) |
                              (bishopAttacks(king, 0) & (b.kind[BISHOP_KIND] | queens))) &
                             b.side[enemy];
    for (Bitboard rest = snipers; rest != 0; rest &= rest - 1) {
        const Bitboard inWay = tables.between[king][lowest(rest)] & all;
        // Exactly one piece in between can be pinned; two shield each other, and none means a
        // check, handled above. If the single piece is the enemy's, the mask with the mover's side
        // drops it.
        if (inWay != 0 && (inWay & (inWay - 1)) == 0) {
            safety.pinned |= inWay & b.side[mover];
        }
    }
    return safety;
}

bool isLegalWithSeveralKings(const CompactBoard& b, int mover, CompactMove move) {
    CompactBoard after = b;
    Undo undo;
    makeMove(after, mover, move, undo);
    // Occupancy is taken after the move, so lines opened by the vacated square count as attacks.
    const Bitboard all = occupied(after);
    for (Bitboard kings = after.kind[KING_KIND] & after.side[mover]; kings != 0;
         kings &= kings - 1) {
        if (attackersOf(after, lowest(kings), opponentOf(mover), all) != 0) {
            return false;
        }
    }
    return true;
}

namespace {

constexpr Bitboard FILE_A = 0x0101010101010101ull;
constexpr Bitboard FILE_H = FILE_A << 7;
constexpr Bitboard RANK_3 = 0x0000000000FF0000ull;
constexpr Bitboard RANK_6 = 0x0000FF0000000000ull;

// Pawn moves of a whole set of pawns at once, by shifting the set: pushes onto empty squares
// (the double step from the start rank through an empty square), captures onto `enemy`.
std::uint64_t countPawnMoves(int mover, Bitboard pawns, Bitboard empty, Bitboard enemy,
                             Bitboard allowed) {
    Bitboard single, twice, towardsA, towardsH;
    if (mover == WHITE) {
        single = (pawns << 8) & empty;
        // A single step that ends on rank 3 began on rank 2, so the mask picks the pawns on their
        // start rank whose first square was empty: 12 to 20 to 28.
        twice = ((single & RANK_3) << 8) & empty;
        // The edge file is removed before shifting, or captures would wrap round the board: a pawn
        // on 8 (file A) shifted by 7 would land on 15, file H of its own rank.
        towardsA = ((pawns & ~FILE_A) << 7) & enemy;
        towardsH = ((pawns & ~FILE_H) << 9) & enemy;
    } else {
        single = (pawns >> 8) & empty;
        twice = ((single & RANK_6) >> 8) & empty;
        towardsA = ((pawns & ~FILE_A) >> 9) & enemy;
        towardsH = ((pawns & ~FILE_H) >> 7) & enemy;
    }
    // `allowed` is applied only here, because a double step may block a check where the single
    // step does not. The sets are counted separately since two pawns can capture on the same
    // square.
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
    // Without a king the mask is full and nothing is pinned, so the loops below count every
    // candidate.
    const Bitboard allowed = ~own & safety.checkMask;
    const Bitboard free = own & ~safety.pinned & ~b.kind[KING_KIND];
    const Bitboard queens = b.kind[QUEEN_KIND];
    total +=
        countPawnMoves(mover, free & b.kind[PAWN_KIND], ~all, b.side[opponentOf(mover)], allowed);
    for (Bitboard set = free & b.kind[KNIGHT_KIND]; set != 0; set &= set - 1) {
        total += static_cast<std::uint64_t>(popCount(tables.knight[lowest(set)] & allowed));
    }
    // Queens are in this loop and the rook loop; their diagonal and straight destinations never
    // overlap, so no move is counted twice.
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
    // Goes from the highest square down, unlike the other loops here, because the order matters to
    // the caller.
    for (Bitboard pieces = b.side[mover]; pieces != 0 && count < limit;
         pieces ^= bit(highest(pieces))) {
        visitPieceMoves(b, mover, highest(pieces), [&](CompactMove move) {
            // visitPieceMoves cannot be stopped midway, so this test keeps the rest of a piece's
            // moves from being written past the limit.
            if (count < limit) {
                out[count++] = move;
            }
        });
    }
    return count;
}

}  // namespace compact
