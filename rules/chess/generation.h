#pragma once

#include <vector>

#include "rules/chess/position.h"

namespace chess {

// The candidates of the side to move, in the order the search examines them: the default
// order (the piece on the highest square first, each piece's moves in its walk's order),
// extended. A pawn's en passant capture follows its other captures; a king's castling follows
// its steps, king side first; a move onto the last rank is four candidates, queen, rook,
// bishop, knight. Castling is a candidate when the right is kept and the squares between king
// and rook are empty; whether the king is attacked on its way is the legality test's concern.
void generateCandidates(const Position& position, std::vector<ChessMove>& out);

}  // namespace chess
