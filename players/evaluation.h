#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/compact/compact_board.h"

// How good a position is for the computer: its side's material minus the opponent's, and
// nothing else. Every search takes its scores from here: the plain search on Boards, the fast
// search on compact positions, and its last ply, which relies on the evaluation being material
// alone (see afterBestCapture).
namespace evaluation {

// A max node none of whose candidates is legal scores SCORE_LOW, a min node SCORE_HIGH: below
// and above any material balance.
constexpr std::int32_t SCORE_LOW = -31900;
constexpr std::int32_t SCORE_HIGH = 31900;
// The score of every position for a side that is neither WHITE nor BLACK.
constexpr std::int32_t NO_SIDE_SCORE = -10000;

// The material of `side` minus its opponent's on `position`; NO_SIDE_SCORE for another side.
std::int32_t score(const Board& position, int side);

// The same for WHITE or BLACK on the compact position, from the material it keeps up to date.
inline std::int32_t score(const CompactBoard& position, int side) {
    return position.material[side] - position.material[opponentOf(side)];
}

// The score, for `side`, of the best leaf below a node with one ply left where `side` moves
// (afterBestCapture) or its opponent does (afterBestReply), has a legal candidate, and the most
// material one of the candidates gains is `capture` (0: none gains anything): under the game's
// own rules the piece it takes, under the rules of chess that and what a promotion's new piece
// adds to the pawn. The last ply of both rule sets' searches counts its candidates without
// making them (compact::countFirstCandidates, compact_chess::countFirstCandidates) and takes
// its score from here. That is exact only because the score is material alone: a move changes
// it by what it takes or makes and by nothing else. A new term (where pieces stand, who is to
// move) must be added here as well, or the last ply must make its candidates and score each
// of them with `score`.
inline std::int32_t afterBestCapture(const CompactBoard& position, int side, std::int32_t capture) {
    return score(position, side) + capture;
}
inline std::int32_t afterBestReply(const CompactBoard& position, int side, std::int32_t capture) {
    return score(position, side) - capture;
}
// The score, for `side`, of the best leaf two plies below `position` along a candidate of
// `mover` that gains `gain` for `mover` once its best reply is made (what it takes less what
// the reply takes; compact::countTwoPlies): exact for the same reason.
inline std::int32_t afterExchange(const CompactBoard& position, int side, int mover,
                                  std::int32_t gain) {
    return score(position, side) + (mover == side ? gain : -gain);
}

}  // namespace evaluation

using evaluation::SCORE_HIGH;
using evaluation::SCORE_LOW;
