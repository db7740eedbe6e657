#include "rules/compact/compact_movegen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace compact {

using namespace bitboards;

namespace {

// A board the walks see as empty (NO_FACTION) or with an enemy on every square. On the empty
// one a slider walks its whole rays; on the other a pawn also takes both ways.
struct OpenSquares {
    int standing;
    int sideAt(int, int) const { return standing; }
    bool isFree(int, int) const { return true; }
};

std::vector<int> walked(int mover, int kind, int from, int standing) {
    std::vector<int> squares;
    piece_moves::pieceMoves(OpenSquares{standing}, KIND_VALUE[kind], from % 8 + 1, from / 8 + 1,
                            mover, [&](int x, int y) { squares.push_back(squareIndex(x, y)); });
    return squares;
}

// Whether `to` goes on along the line from `before` through `last` by one more step.
bool continuesLine(int before, int last, int to) {
    const int dx = last % 8 - before % 8;
    const int dy = last / 8 - before / 8;
    return std::abs(dx) <= 1 && std::abs(dy) <= 1 && to % 8 - last % 8 == dx &&
           to / 8 - last / 8 == dy;
}

// The walk on the empty board split where it leaves a line; what the walk adds when every
// square holds an enemy (a pawn's captures, after its pushes) follows as single squares.
WalkOrder walkOrderOf(int mover, int kind, int from) {
    WalkOrder order;
    const std::vector<int> open = walked(mover, kind, from, NO_FACTION);
    int before = from;
    int last = -1;
    for (const int to : open) {
        if (last >= 0 && continuesLine(before, last, to)) {
            order.segments[order.count - 1] |= bit(to);
            before = last;
        } else {
            order.segments[order.count++] = bit(to);
            before = from;
        }
        last = to;
    }
    for (const int to : walked(mover, kind, from, opponentOf(mover))) {
        if (std::find(open.begin(), open.end(), to) == open.end()) {
            order.segments[order.count++] = bit(to);
        }
    }
    return order;
}

WalkOrders buildWalkOrders() {
    WalkOrders orders{};
    for (const int mover : {WHITE, BLACK}) {
        for (int kind = 1; kind < CompactBoard::KINDS; ++kind) {
            for (int from = 0; from < 64; ++from) {
                orders.of[mover][kind][from] = walkOrderOf(mover, kind, from);
            }
        }
    }
    return orders;
}

}  // namespace

const WalkOrders walkOrders = buildWalkOrders();

int orderedCandidates(const CompactBoard& b, int mover, int limit, CompactMove* out) {
    limit = std::min(limit, MAX_CANDIDATES);
    Bitboard targets[64];
    fillTargets(b, mover, targets);
    int count = 0;
    for (Bitboard pieces = b.side[mover]; pieces != 0 && count < limit;
         pieces ^= bit(highest(pieces))) {
        const int from = highest(pieces);
        const WalkOrder& order = walkOrders.of[mover][b.kindAt[from]][from];
        const auto add = [&](int to) {
            out[count++] =
                CompactMove{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)};
        };
        for (int s = 0; s < order.count && count < limit; ++s) {
            Bitboard on = targets[from] & order.segments[s];
            if (order.segments[s] > bit(from)) {
                for (; on != 0 && count < limit; on &= on - 1) {
                    add(lowest(on));
                }
            } else {
                for (; on != 0 && count < limit; on ^= bit(highest(on))) {
                    add(highest(on));
                }
            }
        }
    }
    return count;
}

}  // namespace compact
