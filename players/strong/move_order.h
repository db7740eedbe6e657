#pragma once

#include <cstdint>

#include "players/strong/search_position.h"
#include "players/strong/see.h"

// The order a node tries its moves in: the table's move, then captures that do not lose by
// exchange (most valuable victim, least valuable attacker first) and queen promotions, the
// two killer moves of the ply, the quiet moves by their history, and the losing captures
// last. Scores are worked out once; the best unplayed move is taken one at a time, since a
// cut-off usually comes within the first few.
namespace strong {

// What the search has learnt about quiet moves, per thread: the two latest quiet moves that
// cut off at each ply, how often each move (side, from, to) cut off, and the quiet move that
// last refuted each move of the opponent (by its from and to squares).
struct MoveHistory {
    static constexpr int MAX_PLY = 128;
    static constexpr int LIMIT = 16384;
    Move killers[MAX_PLY + 1][2] = {};
    int history[3][64][64] = {};
    Move counters[64][64] = {};

    void clear();
    // A quiet move cut off at `ply` after `depth`: it becomes the first killer and gains.
    void rewardQuiet(int side, Move move, int ply, int depth);
    // A quiet move tried before the cut-off loses.
    void punishQuiet(int side, Move move, int depth);
};

class MoveOrder {
  public:
    // All the moves in `list`, ordered for a node at `ply`.
    MoveOrder(const SearchPosition& position, const MoveList& list, Move tableMove,
              const MoveHistory& history, int ply, Move counter);
    // Captures only (quiescence): by exchange-blind MVV-LVA, the table move first.
    MoveOrder(const SearchPosition& position, const MoveList& list, Move tableMove);

    // The next move, NO_MOVE when all are taken.
    Move next();
    // Whether the last move next gave is a capture or promotion that loses by exchange.
    bool lastWasLosingCapture() const { return lastScore < QUIET_FLOOR; }

  private:
    static constexpr int QUIET_FLOOR = -(1 << 24);
    MoveList moves;
    int scores[MoveList::CAPACITY];
    int taken = 0;
    int lastScore = 0;
};

// Most valuable victim, then least valuable attacker: a capture's rank among captures.
inline int mvvLva(const SearchPosition& s, Move move) {
    return SEE_VALUE[capturedKind(s, move)] * 8 - s.p.b.kindAt[fromOf(move)] +
           (promotionOf(move) != 0 ? SEE_VALUE[promotionOf(move)] : 0);
}

}  // namespace strong
