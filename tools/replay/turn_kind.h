#pragma once

#include <string>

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

TurnKind kindOfTurn(const ReplayedTurn& turn);

// How a position stands for its side to move, in standard chess terms: in check or not, and
// with a legal move or not.
enum class Standing { PLAYING, CHECK, CHECKMATE, STALEMATE };

Standing standingOf(const ReplayPosition& position);

// A played turn of kind MOVE in standard algebraic notation, with "+" when it leaves the
// opponent in check and "#" when in checkmate.
std::string sanOf(const ReplayedTurn& turn);
