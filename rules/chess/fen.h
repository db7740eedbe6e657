#pragma once

#include <string>

#include "rules/chess/position.h"

namespace chess {

// Reads all six fields of a FEN record; the two clocks may be left out (then 0 and 1). Refuses,
// with `error` saying why, what the rules of chess cannot reach: a side without exactly one
// king, a pawn on the first or last rank, the side not to move in check, a castling right
// whose king or rook is not at home, and an en passant square that no double step just
// passed over.
bool readFen(const std::string& text, Position& position, std::string& error);

// The six fields of a FEN record for the position.
std::string fenOf(const Position& position);

}  // namespace chess
