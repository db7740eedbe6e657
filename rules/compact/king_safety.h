#pragma once

#include "rules/compact/compact_board.h"

namespace compact {

// Whether moves of `mover` leave its king attacked, worked out once per position so that most
// candidates need no attack test: with one king, a piece that is not the king is safe to move
// unless it is pinned off its line or the move fails to answer a check; the king itself needs
// the attack test on its destination. Without a king nothing is refused; with several, each
// candidate is tried on a copy.
struct KingSafety {
    int kings = 0;  // 0, 1, or 2 for several
    int king = -1;
    Bitboard pinned = 0;
    Bitboard checkMask = ~Bitboard{0};
};

// Every enemy slider on a line or diagonal of the king either gives check (nothing between),
// pins the one piece of the mover's between, or does nothing; the other checkers are found by
// looking back from the king with the steppers' tables.
[[gnu::always_inline]] inline KingSafety kingSafety(const CompactBoard& b, int mover) {
    using namespace bitboards;
    KingSafety safety;
    const Bitboard kings = b.kind[KING_KIND] & b.side[mover];
    safety.kings = kings == 0 ? 0 : (kings & (kings - 1)) == 0 ? 1 : 2;
    if (safety.kings != 1) {
        return safety;
    }
    const int king = lowest(kings);
    const Bitboard enemy = b.side[opponentOf(mover)];
    const Bitboard all = occupied(b);
    const Bitboard queens = b.kind[QUEEN_KIND];
    safety.king = king;
    Bitboard checkers = ((tables.knight[king] & b.kind[KNIGHT_KIND]) |
                         (tables.pawnCaptures[mover][king] & b.kind[PAWN_KIND]) |
                         (tables.king[king] & b.kind[KING_KIND])) &
                        enemy;
    const Bitboard snipers = ((tables.rookRays[king] & (b.kind[ROOK_KIND] | queens)) |
                              (tables.bishopRays[king] & (b.kind[BISHOP_KIND] | queens))) &
                             enemy;
    for (Bitboard rest = snipers; rest != 0; rest &= rest - 1) {
        const int sniper = lowest(rest);
        const Bitboard inWay = tables.between[king][sniper] & all;
        if (inWay == 0) {
            checkers |= bit(sniper);
        } else if ((inWay & (inWay - 1)) == 0) {
            safety.pinned |= inWay & b.side[mover];
        }
    }
    if (checkers != 0) {
        // A check by two pieces is answered by the king alone.
        safety.checkMask = (checkers & (checkers - 1)) != 0
                               ? 0
                               : tables.between[king][lowest(checkers)] | checkers;
    }
    return safety;
}

// True when the candidate leaves no king of `mover` attacked.
bool isLegalWithSeveralKings(const CompactBoard& b, int mover, CompactMove move);

[[gnu::always_inline]] inline bool isLegal(const CompactBoard& b, const KingSafety& safety,
                                           int mover, CompactMove move) {
    if (safety.kings == 0) {
        return true;
    }
    if (safety.kings > 1) {
        return isLegalWithSeveralKings(b, mover, move);
    }
    if (move.from == safety.king) {
        const Bitboard blockers = occupied(b) ^ bitboards::bit(move.from);
        return attackersOf(b, move.to, opponentOf(mover), blockers) == 0;
    }
    if ((safety.checkMask & bitboards::bit(move.to)) == 0) {
        return false;
    }
    return (safety.pinned & bitboards::bit(move.from)) == 0 ||
           (bitboards::tables.line[safety.king][move.from] & bitboards::bit(move.to)) != 0;
}

// The targets among `targets` of the piece on `from` that leave the mover's king unattacked.
[[gnu::always_inline]] inline Bitboard legalTargets(const CompactBoard& b, const KingSafety& safety,
                                                    int mover, int from, Bitboard targets) {
    using namespace bitboards;
    if (safety.kings == 0) {
        return targets;
    }
    if (safety.kings == 1 && from != safety.king) {
        targets &= safety.checkMask;
        if (safety.pinned & bit(from)) {
            targets &= tables.line[safety.king][from];
        }
        return targets;
    }
    Bitboard legal = 0;
    for (Bitboard rest = targets; rest != 0; rest &= rest - 1) {
        const CompactMove move{static_cast<std::uint8_t>(from),
                               static_cast<std::uint8_t>(lowest(rest))};
        if (isLegal(b, safety, mover, move)) {
            legal |= bit(move.to);
        }
    }
    return legal;
}

}  // namespace compact
