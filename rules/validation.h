#pragma once

#include <iostream>
#include <ostream>
#include <vector>

#include "rules/board.h"
#include "rules/moves.h"

// The one gate through which a move reaches a board. Checks, in order: the from square holds
// one of `faction`'s pieces, the destination does not, the piece may make the move, and the
// move leaves `faction`'s king unattacked. Executes the move and returns true when all hold;
// otherwise the board is unchanged, except that a king-test refusal adds 1 to checkRefusals.
// Only the third refusal prints, to `out`.
bool tryMove(int fromX, int fromY, Board& board, int toX, int toY, int faction,
             std::ostream& out = std::cout);

// True when the move would leave `faction`'s king attacked; tried on a copy of the board,
// the refusal counted on `board` itself.
bool exposesKing(int fromX, int fromY, Board& board, int toX, int toY, int faction);

// True when some opponent piece of `position` has a move onto `faction`'s king; then one
// refusal is counted on `board`.
bool isKingAttacked(Board& board, int faction, const Board& position);

// The legal moves of `side`: its generated candidates, in their order, that tryMove takes on a
// copy of the board.
std::vector<Move> legalMoves(const Board& board, int side);

// True when some piece of `side`'s opponent has a move onto one of `side`'s kings.
bool isInCheck(const Board& board, int side);
