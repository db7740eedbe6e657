#pragma once

#include <string>

#include "records/replay.h"
#include "tools/replay/replay_output.h"

// What a replayed turn was, as far as standard chess can say it: the outputs in standard
// notation stop at, or note, any kind but MOVE. A turn that is both a king taken and a pawn
// reaching the last rank counts as the king taken. Every turn of a game under the rules of
// chess is a MOVE, as its replay refuses any other.
enum class TurnKind {
    MOVE,               // a move standard chess can write
    GIVEN_UP,           // the rules refused it, or a square was off the board
    KING_TAKEN,         // the move takes a king
    PAWN_STAYS_A_PAWN,  // a pawn reaches the last rank and, by these rules, stays a pawn
};

// Read from the boards before and after the turn, so the same under either rules.
TurnKind kindOfTurn(const ReplayedTurn& turn);

// How `position` stands, under `Rules`.
template <typename Rules>
Standing standingOf(const typename Rules::Position& position);

// A played turn of kind MOVE from `before` to `after` in standard algebraic notation, with "+"
// when it leaves the opponent in check and "#" when in checkmate.
template <typename Rules>
std::string sanOf(const typename Rules::Position& before, const RecordedTurn& turn,
                  const typename Rules::Position& after);
