#include "rules/compact/compact_movegen.h"

#include <algorithm>

namespace compact {

using namespace bitboards;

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
