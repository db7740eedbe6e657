#pragma once

#include <string>

#include "rules/chess/position.h"

namespace chess {

// Reads `text` as a move in standard algebraic notation for the side to move in `position`,
// under the rules of chess: what the default rules' reading takes, and castling (O-O, O-O-O,
// also with zeros), en passant as the pawn's capture (exd6) and promotion (e8=Q, exd8=N). True
// with `move` set when exactly one legal move fits; otherwise false with `why` saying in a few
// words what is wrong, as the default reading does, and also that a pawn reaching the last
// rank must say what it becomes, that only such a pawn becomes anything, or why castling is
// not possible now.
bool readSan(const std::string& text, const Position& position, ChessMove& move, std::string& why);

}  // namespace chess
