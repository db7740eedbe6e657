#pragma once

#include <cstdint>
#include <string>

#include "rules/board.h"
#include "rules/moves.h"

// The rules of chess as a second rule set beside the default one: a position that carries
// what those rules need beyond the squares (who may still castle, where a pawn may be taken en
// passant, the clocks), and moves that may name the piece a pawn becomes. The default rules
// never see any of it, so their hot path stays as it is.
namespace chess {

// One bit for each of the four ways to castle.
enum CastlingRight : int {
    WHITE_KING_SIDE = 1,
    WHITE_QUEEN_SIDE = 2,
    BLACK_KING_SIDE = 4,
    BLACK_QUEEN_SIDE = 8,
    ALL_CASTLING = 15
};

constexpr int NO_SQUARE = -1;

struct Position {
    Board board;
    int sideToMove = WHITE;
    int castling = 0;
    // The square a pawn passed over in the last move's double step, as a cell index.
    int enPassant = NO_SQUARE;
    // Moves since the last capture or pawn move, for the fifty-move rule.
    int halfMoveClock = 0;
    int fullMoveNumber = 1;
};

// A candidate: its two squares and, for a pawn reaching its last rank, the kind it becomes
// (EMPTY otherwise). Castling is the king's two-square move, en passant the pawn's diagonal
// step onto the empty square.
struct ChessMove {
    Move move;
    int promotion = EMPTY;
};

inline bool operator==(const ChessMove& a, const ChessMove& b) {
    return a.move == b.move && a.promotion == b.promotion;
}

// The kinds a pawn may become, in the order its candidates come.
constexpr int PROMOTIONS[] = {QUEEN, ROOK, BISHOP, KNIGHT};

// The starting position with every castling right.
Position initialPosition();

// The move in coordinate notation: "e2e4", "e1g1" for castling, "e7e8q" for a promotion.
std::string coordinateName(const ChessMove& move);

}  // namespace chess
