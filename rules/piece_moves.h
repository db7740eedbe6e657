#pragma once

#include <cstddef>

#include "rules/board.h"
#include "rules/moves.h"

// The movement rules, once, as walks that hand each destination to a visitor in the order the
// rules find it. The MoveSet generators, the move check, the king test and the compact
// position's generation all use them, so none of them can disagree about what a piece reaches.
//
// A walk reads its position through a small view with two questions: which side stands on a
// square (`sideAt`, NO_FACTION for none) and whether anything stands there at all (`isFree`).
// A Board answers them from its squares (BoardSquares below), the compact position from its
// sets. The mover is passed in, so that a walk need not know where the piece's side is kept.
namespace piece_moves {

struct Step {
    int dx;
    int dy;
};

// Steps as WHITE sees them; BLACK takes each one negated, so both sides walk them in the
// same order from their own side of the board.
constexpr Step LINES[] = {{0, +1}, {0, -1}, {-1, 0}, {+1, 0}};
constexpr Step DIAGONALS[] = {{-1, +1}, {-1, -1}, {+1, -1}, {+1, +1}};
constexpr Step KING_STEPS[] = {{0, +1},  {0, -1},  {-1, 0},  {+1, 0},
                               {-1, +1}, {-1, -1}, {+1, -1}, {+1, +1}};
constexpr Step KNIGHT_STEPS[] = {{-1, +2}, {+1, +2}, {-1, -2}, {+1, -2},
                                 {-2, +1}, {-2, -1}, {+2, +1}, {+2, -1}};

// +1 for WHITE (towards rank 8), -1 for BLACK; it also mirrors the step tables.
constexpr int forwardOf(int faction) {
    return faction == BLACK ? -1 : 1;
}

// A Board as the walks read it: the side and the value of its squares.
struct BoardSquares {
    const Board& board;
    int sideAt(int x, int y) const { return squareAt(board, x, y).faction; }
    bool isFree(int x, int y) const { return squareAt(board, x, y).value == EMPTY; }
};

// Each visit gets the destination's file and rank.
template <typename Squares, std::size_t N, typename Visit>
void slides(const Squares& squares, int x, int y, int mover, const Step (&steps)[N],
            Visit&& visit) {
    const int enemy = opponentOf(mover);
    const int sign = forwardOf(mover);
    for (const Step& step : steps) {
        for (int k = 1;; ++k) {
            const int toX = x + k * step.dx * sign;
            const int toY = y + k * step.dy * sign;
            if (!isOnBoard(toX, toY)) {
                break;
            }
            const int standing = squares.sideAt(toX, toY);
            if (standing == mover) {
                break;
            }
            visit(toX, toY);
            if (standing == enemy) {
                break;
            }
        }
    }
}

template <typename Squares, std::size_t N, typename Visit>
void singleSteps(const Squares& squares, int x, int y, int mover, const Step (&steps)[N],
                 Visit&& visit) {
    const int sign = forwardOf(mover);
    for (const Step& step : steps) {
        const int toX = x + step.dx * sign;
        const int toY = y + step.dy * sign;
        if (isOnBoard(toX, toY) && squares.sideAt(toX, toY) != mover) {
            visit(toX, toY);
        }
    }
}

template <typename Squares, typename Visit>
void pawnMoves(const Squares& squares, int x, int y, int mover, Visit&& visit) {
    const int aheadY = y + forwardOf(mover);
    if (aheadY < 1 || aheadY > 8) {
        return;  // a pawn on its last rank has no moves at all
    }
    if (squares.isFree(x, aheadY)) {
        visit(x, aheadY);
        const bool onStartRank = (mover == WHITE && y == 2) || (mover == BLACK && y == 7);
        const int doubleY = mover == WHITE ? 4 : 5;
        if (onStartRank && squares.isFree(x, doubleY)) {
            visit(x, doubleY);
        }
    }
    // Towards file A first for both sides: the pawn's captures are not mirrored.
    for (const int toX : {x - 1, x + 1}) {
        if (isOnBoard(toX, aheadY) && squares.sideAt(toX, aheadY) == opponentOf(mover)) {
            visit(toX, aheadY);
        }
    }
}

// A queen's moves in the order a move set of its own lists them: its diagonals, then its
// lines (generatePieceMoves puts the diagonals in front of what a set already holds).
template <typename Squares, typename Visit>
void queenMoves(const Squares& squares, int x, int y, int mover, Visit&& visit) {
    slides(squares, x, y, mover, DIAGONALS, visit);
    slides(squares, x, y, mover, LINES, visit);
}

// Every destination of a piece of kind `value` and side `mover` on (x, y), in the order of
// the MoveSet generators; a value that names no kind has none.
template <typename Squares, typename Visit>
void pieceMoves(const Squares& squares, int value, int x, int y, int mover, Visit&& visit) {
    switch (value) {
        case PAWN:
            pawnMoves(squares, x, y, mover, visit);
            break;
        case KNIGHT:
            singleSteps(squares, x, y, mover, KNIGHT_STEPS, visit);
            break;
        case BISHOP:
            slides(squares, x, y, mover, DIAGONALS, visit);
            break;
        case ROOK:
            slides(squares, x, y, mover, LINES, visit);
            break;
        case QUEEN:
            queenMoves(squares, x, y, mover, visit);
            break;
        case KING:
            singleSteps(squares, x, y, mover, KING_STEPS, visit);
            break;
        default:
            break;
    }
}

// The moves of the piece on (x, y) of a Board, as Moves.
template <typename Visit>
void boardPieceMoves(const Board& board, int x, int y, Visit&& visit) {
    const Square& piece = squareAt(board, x, y);
    pieceMoves(BoardSquares{board}, piece.value, x, y, piece.faction, [&](int toX, int toY) {
        visit(Move{x, y, toX, toY});
    });
}

}  // namespace piece_moves
