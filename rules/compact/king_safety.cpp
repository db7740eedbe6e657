#include "rules/compact/king_safety.h"

namespace compact {

using namespace bitboards;

KingSafety kingSafety(const CompactBoard& b, int mover) {
    KingSafety safety;
    const Bitboard kings = b.kind[KING_KIND] & b.side[mover];
    safety.kings = popCount(kings);
    if (safety.kings != 1) {
        return safety;
    }
    const int king = lowest(kings);
    const int enemy = opponentOf(mover);
    const Bitboard all = occupied(b);
    safety.king = king;
    const Bitboard checkers = attackersOf(b, king, enemy, all);
    if (checkers != 0) {
        // A check by two pieces is answered by the king alone.
        safety.checkMask = (checkers & (checkers - 1)) != 0
                               ? 0
                               : tables.between[king][lowest(checkers)] | checkers;
    }
    const Bitboard queens = b.kind[QUEEN_KIND];
    const Bitboard snipers = ((rookAttacks(king, 0) & (b.kind[ROOK_KIND] | queens)) |
                              (bishopAttacks(king, 0) & (b.kind[BISHOP_KIND] | queens))) &
                             b.side[enemy];
    for (Bitboard rest = snipers; rest != 0; rest &= rest - 1) {
        const Bitboard inWay = tables.between[king][lowest(rest)] & all;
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
    const Bitboard all = occupied(after);
    for (Bitboard kings = after.kind[KING_KIND] & after.side[mover]; kings != 0;
         kings &= kings - 1) {
        if (attackersOf(after, lowest(kings), opponentOf(mover), all) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace compact
