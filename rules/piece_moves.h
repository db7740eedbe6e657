#pragma once

#include "rules/board.h"
#include "rules/moves.h"

// The movement rules, once, as walks that hand each destination to a visitor in the order the
// rules find it. The MoveSet generators and the king test both use them, so the two can never
// disagree about what a piece reaches.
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

template <std::size_t N, typename Visit>
void slides(const Board& board, int x, int y, const Step (&steps)[N], Visit&& visit) {
    const int mover = squareAt(board, x, y).faction;
    const int enemy = opponentOf(mover);
    const int sign = forwardOf(mover);
    for (const Step& step : steps) {
        for (int k = 1;; ++k) {
            const int toX = x + k * step.dx * sign;
            const int toY = y + k * step.dy * sign;
            if (!isOnBoard(toX, toY)) {
                break;
            }
            const int standing = squareAt(board, toX, toY).faction;
            if (standing == mover) {
                break;
            }
            visit(Move{x, y, toX, toY});
            if (standing == enemy) {
                break;
            }
        }
    }
}

template <std::size_t N, typename Visit>
void singleSteps(const Board& board, int x, int y, const Step (&steps)[N], Visit&& visit) {
    const int mover = squareAt(board, x, y).faction;
    const int sign = forwardOf(mover);
    for (const Step& step : steps) {
        const int toX = x + step.dx * sign;
        const int toY = y + step.dy * sign;
        if (isOnBoard(toX, toY) && squareAt(board, toX, toY).faction != mover) {
            visit(Move{x, y, toX, toY});
        }
    }
}

template <typename Visit>
void pawnMoves(const Board& board, int x, int y, Visit&& visit) {
    const int mover = squareAt(board, x, y).faction;
    const int aheadY = y + forwardOf(mover);
    if (aheadY < 1 || aheadY > 8) {
        return;
    }
    if (squareAt(board, x, aheadY).value == EMPTY) {
        visit(Move{x, y, x, aheadY});
        const bool onStartRank = (mover == WHITE && y == 2) || (mover == BLACK && y == 7);
        const int doubleY = mover == WHITE ? 4 : 5;
        if (onStartRank && squareAt(board, x, doubleY).value == EMPTY) {
            visit(Move{x, y, x, doubleY});
        }
    }
    // Towards file A first for both sides: the pawn's captures are not mirrored.
    for (const int toX : {x - 1, x + 1}) {
        if (isOnBoard(toX, aheadY) && squareAt(board, toX, aheadY).faction == opponentOf(mover)) {
            visit(Move{x, y, toX, aheadY});
        }
    }
}

// Every destination of the piece on (x, y); a queen's lines come before its diagonals here,
// which the MoveSet generator reorders.
template <typename Visit>
void anyPieceMoves(const Board& board, int x, int y, Visit&& visit) {
    switch (squareAt(board, x, y).value) {
        case PAWN:
            pawnMoves(board, x, y, visit);
            break;
        case KNIGHT:
            singleSteps(board, x, y, KNIGHT_STEPS, visit);
            break;
        case BISHOP:
            slides(board, x, y, DIAGONALS, visit);
            break;
        case ROOK:
            slides(board, x, y, LINES, visit);
            break;
        case QUEEN:
            slides(board, x, y, LINES, visit);
            slides(board, x, y, DIAGONALS, visit);
            break;
        case KING:
            singleSteps(board, x, y, KING_STEPS, visit);
            break;
        default:
            break;
    }
}

}  // namespace piece_moves
