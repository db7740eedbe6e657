#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/chess/position.h"

namespace chess {

// How a game under the rules of chess stands after a move: going on, won by mate, or drawn.
// The search does not look for these; the game does, after each move.
enum class Ending {
    NONE,
    CHECKMATE,
    STALEMATE,
    THREEFOLD_REPETITION,
    FIFTY_MOVES,
    INSUFFICIENT_MATERIAL
};

// What makes two positions the same one for repetition: the pieces, the side to move, the
// castling rights and the en passant square, this last only when a legal capture there
// exists (a double step no pawn can answer changes nothing).
std::string repetitionKey(const Position& position);

// True when neither side can ever mate: king against king, or king and one bishop or knight
// against a bare king.
bool isInsufficientMaterial(const Board& board);

// False when `side` could not mate by any series of legal moves: its king alone, its king and
// one knight against a bare king, or its king and bishops all on squares of one colour against
// a king with at most bishops on that colour. A side whose opponent's time is up wins only with
// material to mate with; the game is drawn otherwise.
bool hasMatingMaterial(const Board& board, std::int32_t side);

// The ending of the game whose current position is `position`, its side to move next, and
// whose earlier positions (since the start, the current one left out) had `earlierKeys`. Mate
// and stalemate come first, since a mate on the fiftieth move still wins.
Ending endingOf(const Position& position, const std::vector<std::string>& earlierKeys);

// The line the game says at the ending: "Checkmate", "Draw by stalemate", ...; empty for NONE.
const char* endingLine(Ending ending);

// True for the four drawn endings.
bool isDraw(Ending ending);

}  // namespace chess
