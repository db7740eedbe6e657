/*
 * Keeps the search's record of which moves worked and uses it to hand a node its moves best first.
 * After a cut-off the search feeds MoveHistory through the reward, punish and update methods,
 * which pull entries toward a bound instead of adding without end. A MoveOrder then scores its
 * whole list once from those tables, and next() picks the highest score left on each call.
 * Exchange tests wait until a capture is actually picked, so a node that cuts off early skips the
 * rest.
 */
#include "players/strong/move_order.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace strong {

namespace {

// The bands lie far apart so that terms added within one cannot reach another: a quiet score sums
// three entries of at most 16384, so it stays within ±49152, between QUIET_FLOOR and the killers.
constexpr int TABLE_MOVE = 1 << 30;
constexpr int GOOD_CAPTURE = 1 << 28;
constexpr int FIRST_KILLER = 1 << 27;
constexpr int LOSING_CAPTURE = -(1 << 26);

}  // namespace

void MoveHistory::clear() {
    std::memset(killers, 0, sizeof killers);
    std::memset(history, 0, sizeof history);
    std::memset(counters, 0, sizeof counters);
    std::memset(continuation, 0, sizeof continuation);
    std::memset(captures, 0, sizeof captures);
    std::memset(pawnCorrection, 0, sizeof pawnCorrection);
}

// The counter moves are kept as they are. Division truncates toward zero, so an entry of 1 or -1
// fades to 0.
void MoveHistory::age() {
    std::memset(killers, 0, sizeof killers);
    for (auto& side : history) {
        for (auto& from : side) {
            for (int& entry : from) {
                entry /= 2;
            }
        }
    }
    for (auto& row : continuation) {
        for (std::int16_t& entry : row) {
            entry = static_cast<std::int16_t>(entry / 2);
        }
    }
    for (auto& row : captures) {
        for (std::int16_t& entry : row) {
            entry = static_cast<std::int16_t>(entry / 2);
        }
    }
    for (auto& side : pawnCorrection) {
        for (std::int32_t& entry : side) {
            entry /= 2;
        }
    }
}

namespace {

// Moves an entry by `bonus`, less the more it already leans that way, so entries stay within
// ±LIMIT.
void nudge(std::int16_t& entry, int bonus) {
    // From 8192 a bonus of 1800 gives 8192 + 1800 - 900 = 9092; at 16384 the same bonus adds
    // nothing.
    const int value = entry;
    entry = static_cast<std::int16_t>(value + bonus - value * std::abs(bonus) / MoveHistory::LIMIT);
}

}  // namespace

void MoveHistory::updateContinuation(const int before[2], int here, int bonus) {
    for (int i = 0; i < 2; ++i) {
        if (before[i] != 0) {
            nudge(continuation[before[i]][here], bonus);
        }
    }
}

void MoveHistory::updateCapture(int here, int taken, int bonus) {
    nudge(captures[here][taken], bonus);
}

void MoveHistory::updateCorrection(int side, std::uint64_t pawns, int difference, int depth) {
    constexpr int SCALE = 256;
    // The weight tops out at 16/256 from depth 15. At depth 7 it is 8, so a difference of 40
    // (target 10240) takes an entry from 0 to 320, which correction() reads as 1 centipawn.
    const int weight = std::min(depth + 1, 16);
    std::int32_t& entry = pawnCorrection[side][pawns % CORRECTION_ENTRIES];
    const int target =
        std::clamp(difference * CORRECTION_GRAIN, -CORRECTION_LIMIT, CORRECTION_LIMIT);
    entry = std::clamp((entry * (SCALE - weight) + target * weight) / SCALE, -CORRECTION_LIMIT,
                       CORRECTION_LIMIT);
}

void MoveHistory::rewardQuiet(int side, Move move, int ply, int depth) {
    // Without this test a repeated killer would fill both slots and push out the second one.
    if (killers[ply][0] != move) {
        killers[ply][1] = killers[ply][0];
        killers[ply][0] = move;
    }
    int& entry = history[side][fromOf(move)][toOf(move)];
    const int bonus = historyBonus(depth);
    // The gain shrinks as the entry nears its limit, so entries stay within ±LIMIT.
    entry += bonus - entry * bonus / LIMIT;
}

void MoveHistory::punishQuiet(int side, Move move, int depth) {
    int& entry = history[side][fromOf(move)][toOf(move)];
    const int malus = historyBonus(depth);
    // The mirror of the reward: a positive entry loses more than the malus, and one at -LIMIT
    // loses nothing.
    entry -= malus + entry * malus / LIMIT;
}

MoveOrder::MoveOrder(const SearchPosition& s, const MoveList& list, Move tableMove,
                     const MoveHistory& history, int ply, Move counter, const int before[2])
    : position(&s) {
    moves.count = list.count;
    std::copy_n(list.moves, list.count, moves.moves);
    for (int i = 0; i < moves.count; ++i) {
        const Move move = moves.moves[i];
        untested[i] = false;
        int score;
        // Tested first, so a capture that is the table move is neither exchange-tested nor
        // reported as losing.
        if (move == tableMove) {
            score = TABLE_MOVE;
        } else if (isCapture(s, move) || promotionOf(move) == compact::QUEEN_KIND) {
            const int here =
                MoveHistory::pieceSquare(s.mover, s.p.b.kindAt[fromOf(move)], toOf(move));
            // The capture history shifts the rank by at most 1024, or 128 units of SEE_VALUE,
            // since mvvLva multiplies the victim by 8.
            score =
                GOOD_CAPTURE + mvvLva(s, move) + history.captures[here][capturedKind(s, move)] / 16;
            untested[i] = true;
        } else if (move == history.killers[ply][0]) {
            score = FIRST_KILLER;
        } else if (move == history.killers[ply][1]) {
            score = FIRST_KILLER - 1;
        } else if (move == counter) {
            score = FIRST_KILLER - 2;
        } else if (promotionOf(move) != 0) {
            score = QUIET_FLOOR;  // an under-promotion is seldom worth a look
        } else {
            score = quietHistory(history, s, move, before);
        }
        scores[i] = score;
    }
}

// Nothing is marked untested here, so next() never follows the null position pointer.
MoveOrder::MoveOrder(const SearchPosition& s, const MoveList& list, Move tableMove) {
    moves.count = list.count;
    std::copy_n(list.moves, list.count, moves.moves);
    for (int i = 0; i < moves.count; ++i) {
        scores[i] = moves.moves[i] == tableMove ? TABLE_MOVE : mvvLva(s, moves.moves[i]);
        untested[i] = false;
    }
}

Move MoveOrder::next() {
    if (taken == moves.count) {
        return NO_MOVE;
    }
    int best;
    for (;;) {
        best = taken;
        for (int i = taken + 1; i < moves.count; ++i) {
            if (scores[i] > scores[best]) {
                best = i;
            }
        }
        if (!untested[best]) {
            break;
        }
        // A capture that loses by exchange goes among the losing ones, and the pick is made
        // again; the order comes out as if every capture had been tested first.
        untested[best] = false;
        if (seeAtLeast(*position, moves.moves[best], 0)) {
            break;
        }
        // Swaps the band but keeps the rank within it, so losing captures stay ordered among
        // themselves and fall below QUIET_FLOOR, which lastWasLosingCapture() checks.
        scores[best] += LOSING_CAPTURE - GOOD_CAPTURE;
    }
    // The three arrays run in parallel and must be swapped together; slots before `taken` are
    // already played.
    std::swap(moves.moves[taken], moves.moves[best]);
    std::swap(scores[taken], scores[best]);
    std::swap(untested[taken], untested[best]);
    lastScore = scores[taken];
    return moves.moves[taken++];
}

}  // namespace strong
