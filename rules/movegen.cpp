#include "rules/movegen.h"

namespace {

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
int forwardOf(int faction) {
    return faction == BLACK ? -1 : 1;
}

template <std::size_t N>
void addSlides(const Board& board, int x, int y, const Step (&steps)[N], MoveSet& set) {
    const int mover = squareAt(board, x, y).faction;
    const int sign = forwardOf(mover);
    for (const Step& step : steps) {
        for (int k = 1;; ++k) {
            const int toX = x + k * step.dx * sign;
            const int toY = y + k * step.dy * sign;
            if (!isOnBoard(toX, toY) || squareAt(board, toX, toY).faction == mover) {
                break;
            }
            addMove(set, Move{x, y, toX, toY});
            if (squareAt(board, toX, toY).faction == opponentOf(mover)) {
                break;
            }
        }
    }
}

template <std::size_t N>
void addSingleSteps(const Board& board, int x, int y, const Step (&steps)[N], MoveSet& set) {
    const int mover = squareAt(board, x, y).faction;
    const int sign = forwardOf(mover);
    for (const Step& step : steps) {
        const int toX = x + step.dx * sign;
        const int toY = y + step.dy * sign;
        if (isOnBoard(toX, toY) && squareAt(board, toX, toY).faction != mover) {
            addMove(set, Move{x, y, toX, toY});
        }
    }
}

}  // namespace

void generateLineMoves(const Board& board, int x, int y, MoveSet& set) {
    addSlides(board, x, y, LINES, set);
}

void generateDiagonalMoves(const Board& board, int x, int y, MoveSet& set) {
    addSlides(board, x, y, DIAGONALS, set);
}

void generateKingMoves(const Board& board, int x, int y, MoveSet& set) {
    addSingleSteps(board, x, y, KING_STEPS, set);
}

void generateKnightMoves(const Board& board, int x, int y, MoveSet& set) {
    addSingleSteps(board, x, y, KNIGHT_STEPS, set);
}

void generatePawnMoves(const Board& board, int x, int y, MoveSet& set) {
    const int mover = squareAt(board, x, y).faction;
    const int forward = forwardOf(mover);
    const int aheadY = y + forward;
    if (aheadY < 1 || aheadY > 8) {
        return;
    }
    if (squareAt(board, x, aheadY).value == EMPTY) {
        addMove(set, Move{x, y, x, aheadY});
        const bool onStartRank = (mover == WHITE && y == 2) || (mover == BLACK && y == 7);
        const int doubleY = mover == WHITE ? 4 : 5;
        if (onStartRank && squareAt(board, x, doubleY).value == EMPTY) {
            addMove(set, Move{x, y, x, doubleY});
        }
    }
    // Towards file A first for both sides: the pawn's captures are not mirrored.
    for (const int toX : {x - 1, x + 1}) {
        if (isOnBoard(toX, aheadY) && squareAt(board, toX, aheadY).faction == opponentOf(mover)) {
            addMove(set, Move{x, y, toX, aheadY});
        }
    }
}

void generatePieceMoves(const Board& board, int x, int y, MoveSet& set) {
    switch (squareAt(board, x, y).value) {
        case PAWN:
            generatePawnMoves(board, x, y, set);
            break;
        case KNIGHT:
            generateKnightMoves(board, x, y, set);
            break;
        case BISHOP:
            generateDiagonalMoves(board, x, y, set);
            break;
        case ROOK:
            generateLineMoves(board, x, y, set);
            break;
        case QUEEN: {
            // The diagonals go in front of everything the set already held, the lines
            // behind it; the search's order depends on this.
            generateLineMoves(board, x, y, set);
            MoveSet diagonals;
            generateDiagonalMoves(board, x, y, diagonals);
            prependMoves(set, diagonals);
            break;
        }
        case KING:
            generateKingMoves(board, x, y, set);
            break;
        default:
            break;
    }
}

void generateFactionMoves(const Board& board, int faction, MoveSet& set) {
    MoveSet pieceMoves;
    for (int index = 0; index < BOARD_SQUARES; ++index) {
        if (board.squares[index].faction == faction) {
            generatePieceMoves(board, index % 8 + 1, index / 8 + 1, pieceMoves);
            prependMoves(set, pieceMoves);
        }
    }
}
