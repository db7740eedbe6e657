/*
 * Tries a move on a copy of the board and refuses it if any king of the mover is then attacked,
 * leaving the caller's position as it was.
 */
#include "rules/compact/king_safety.h"

namespace compact {

using namespace bitboards;

bool isLegalWithSeveralKings(const CompactBoard& b, int mover, CompactMove move) {
    CompactBoard after = b;
    Undo undo;
    makeMove(after, mover, move, undo);
    // Taken after the move, so that lines it opens or blocks count.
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
