#pragma once

#include <vector>

#include "rules/chess/position.h"

namespace chess {

// True when some piece of `attacker` has a move onto (x, y) by the walks, whatever stands
// there: the square is tested as if a piece of the other side stood on it, so that a pawn's
// diagonal counts and its push does not.
bool isAttacked(const Board& board, int x, int y, int attacker);

// True when `side`'s king stands attacked; a side without a king is never in check.
bool isInCheck(const Board& board, int side);

// The position after the move of the side to move, legal or not: the rook follows a castling
// king, an en passant capture takes the pawn beside, a promotion changes the kind; the rights,
// the en passant square, the clocks and the side to move are brought up to date.
Position afterMove(const Position& position, const ChessMove& move);

// True when the candidate leaves the mover's king unattacked and, for castling, the king is
// not in check and does not pass over an attacked square.
bool isLegal(const Position& position, const ChessMove& candidate);

// The legal moves of the side to move, in candidate order.
std::vector<ChessMove> legalMoves(const Position& position);

// True when the move is the king's two-square step or a pawn's diagonal onto the en passant
// square, the two moves that touch a third square.
bool isCastling(const Board& board, const Move& move);
bool isEnPassant(const Position& position, const Move& move);

}  // namespace chess
