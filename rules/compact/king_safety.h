#pragma once

#include "rules/compact/compact_board.h"

namespace compact {

// Whether moves of `mover` leave its king attacked, worked out once per position so that most
// candidates need no attack test: with one king, a piece that is not the king is safe to move
// unless it is pinned off its line or the move fails to answer a check; the king itself needs
// the attack test on its destination. Without a king nothing is refused; with several, each
// candidate is tried on a copy.
struct KingSafety {
    int kings = 0;
    int king = -1;
    Bitboard pinned = 0;
    Bitboard checkMask = ~Bitboard{0};
};

KingSafety kingSafety(const CompactBoard& b, int mover);

// True when the candidate leaves no king of `mover` attacked.
bool isLegalWithSeveralKings(const CompactBoard& b, int mover, CompactMove move);

inline bool isLegal(const CompactBoard& b, const KingSafety& safety, int mover, CompactMove move) {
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
inline Bitboard legalTargets(const CompactBoard& b, const KingSafety& safety, int mover, int from,
                             Bitboard targets) {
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
