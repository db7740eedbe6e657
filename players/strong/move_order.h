#pragma once

#include <algorithm>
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
// Moves are also scored by what came before them (continuation history): the piece and
// square of the move one and two plies back against the piece and square of this one, since
// the reply that works depends on the move it answers more than the bare squares tell.
// Captures keep a history of their own, by piece, square and the kind taken.
struct MoveHistory {
    static constexpr int MAX_PLY = 128;
    static constexpr int LIMIT = 16384;
    // A moved piece and the square it went to: ((side - 1) * 7 + kind) * 64 + to. 0 stands for no
    // move (a pass, or before the root), since no piece has kind 0.
    static constexpr int PIECE_SQUARES = 14 * 64;
    static int pieceSquare(int side, int kind, int to) { return ((side - 1) * 7 + kind) * 64 + to; }

    Move killers[MAX_PLY + 1][2] = {};
    int history[3][64][64] = {};
    Move counters[64][64] = {};
    std::int16_t continuation[PIECE_SQUARES][PIECE_SQUARES] = {};
    std::int16_t captures[PIECE_SQUARES][8] = {};
    // How far the static evaluation has fallen short of the search's score (positive: the
    // search found more), per side to move and pawn structure, in 1/CORRECTION_GRAIN of a
    // centipawn: the evaluation misjudges some structures the same way wherever they occur.
    static constexpr int CORRECTION_ENTRIES = 16384;
    static constexpr int CORRECTION_GRAIN = 256;
    static constexpr int CORRECTION_LIMIT = 64 * CORRECTION_GRAIN;
    std::int32_t pawnCorrection[3][CORRECTION_ENTRIES] = {};

    void clear();
    // Halves every history and forgets the killers: a new think's position is another, but
    // most of what worked a move ago still works.
    void age();
    // A quiet move cut off at `ply` after `depth`: it becomes the first killer and gains.
    void rewardQuiet(int side, Move move, int ply, int depth);
    // A quiet move tried before the cut-off loses.
    void punishQuiet(int side, Move move, int depth);
    // The continuation entries of a quiet move (its piece-square `here`) after the moves whose
    // piece-squares are `before` (one and two plies back; 0 for none) gain or lose.
    void updateContinuation(const int before[2], int here, int bonus);
    // A capture's entry gains (bonus > 0) or loses.
    void updateCapture(int here, int taken, int bonus);
    // The centipawns to add to the static evaluation of `side` to move with these pawns.
    int correction(int side, std::uint64_t pawns) const {
        return pawnCorrection[side][pawns % CORRECTION_ENTRIES] / CORRECTION_GRAIN;
    }
    // A search to `depth` scored the node `difference` centipawns above its static evaluation:
    // the entry moves toward it, the more the deeper the search.
    void updateCorrection(int side, std::uint64_t pawns, int difference, int depth);
};

// The bonus a move earns by cutting off at `depth` (the loss of one tried in vain): large
// enough next to LIMIT that a few cut-offs make an entry count in the order and the pruning,
// capped so that one deep cut-off does not wipe out what the shallow ones taught.
inline int historyBonus(int depth) {
    return std::min(12 * depth * depth + 96 * depth, 1800);
}

class MoveOrder {
  public:
    // All the moves in `list`, ordered for a node at `ply`.
    // `before` holds the piece-squares of the moves one and two plies back (0 for none).
    MoveOrder(const SearchPosition& position, const MoveList& list, Move tableMove,
              const MoveHistory& history, int ply, Move counter, const int before[2]);
    // Captures only (quiescence): by exchange-blind MVV-LVA, the table move first.
    MoveOrder(const SearchPosition& position, const MoveList& list, Move tableMove);

    // The next move, NO_MOVE when all are taken.
    Move next();
    // Whether the last move next gave is a capture or promotion that loses by exchange.
    bool lastWasLosingCapture() const { return lastScore < QUIET_FLOOR; }

  private:
    static constexpr int QUIET_FLOOR = -(1 << 24);
    // Only the first `count` entries of these are filled: a node has far fewer moves than the
    // buffers hold, and clearing or copying the rest was a measurable part of every node.
    MoveList moves;
    int scores[MoveList::CAPACITY];
    // Captures whose exchange is still to be tested: it is tested only when the capture comes
    // up, since a cut-off usually comes before most captures are reached.
    bool untested[MoveList::CAPACITY];
    const SearchPosition* position = nullptr;
    int taken = 0;
    int lastScore = 0;
};

// A quiet move's history: its own, and its continuation after the last two moves.
inline int quietHistory(const MoveHistory& h, const SearchPosition& s, Move move,
                        const int before[2]) {
    const int here = MoveHistory::pieceSquare(s.mover, s.p.b.kindAt[fromOf(move)], toOf(move));
    int score = h.history[s.mover][fromOf(move)][toOf(move)];
    for (int i = 0; i < 2; ++i) {
        if (before[i] != 0) {
            score += h.continuation[before[i]][here];
        }
    }
    return score;
}

// Most valuable victim, then least valuable attacker: a capture's rank among captures.
inline int mvvLva(const SearchPosition& s, Move move) {
    return SEE_VALUE[capturedKind(s, move)] * 8 - s.p.b.kindAt[fromOf(move)] +
           (promotionOf(move) != 0 ? SEE_VALUE[promotionOf(move)] : 0);
}

}  // namespace strong
