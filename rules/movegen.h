#pragma once

#include "rules/board.h"
#include "rules/moves.h"

// Candidate moves by the pieces' movement rules, without the own-king test. The order in
// which they are added decides what the search examines, so every order here is exact.

// Adds the moves of the piece on (x, y) behind what the set holds; a queen's diagonals go in
// front of it instead. An empty square or an unknown value adds nothing.
void generatePieceMoves(const Board& board, int x, int y, MoveSet& set);

// Adds the moves of every piece of `faction`, one block per piece, the piece on the highest
// square first; whatever the set held ends up behind them.
void generateFactionMoves(const Board& board, int faction, MoveSet& set);

void generatePawnMoves(const Board& board, int x, int y, MoveSet& set);
void generateLineMoves(const Board& board, int x, int y, MoveSet& set);
void generateDiagonalMoves(const Board& board, int x, int y, MoveSet& set);
void generateKingMoves(const Board& board, int x, int y, MoveSet& set);
void generateKnightMoves(const Board& board, int x, int y, MoveSet& set);
