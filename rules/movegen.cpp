#include "rules/movegen.h"

#include "rules/piece_moves.h"

namespace {

// Adds each visited destination at the back of the set.
struct AddTo {
    MoveSet& set;
    void operator()(const Move& move) const { addMove(set, move); }
};

}  // namespace

void generateLineMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::slides(board, x, y, piece_moves::LINES, AddTo{set});
}

void generateDiagonalMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::slides(board, x, y, piece_moves::DIAGONALS, AddTo{set});
}

void generateKingMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::singleSteps(board, x, y, piece_moves::KING_STEPS, AddTo{set});
}

void generateKnightMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::singleSteps(board, x, y, piece_moves::KNIGHT_STEPS, AddTo{set});
}

void generatePawnMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::pawnMoves(board, x, y, AddTo{set});
}

void generatePieceMoves(const Board& board, int x, int y, MoveSet& set) {
    if (squareAt(board, x, y).value != QUEEN) {
        piece_moves::anyPieceMoves(board, x, y, AddTo{set});
        return;
    }
    // A queen's diagonals go in front of everything the set already held, its lines behind
    // it; the search's order depends on this.
    generateLineMoves(board, x, y, set);
    MoveSet diagonals;
    generateDiagonalMoves(board, x, y, diagonals);
    prependMoves(set, diagonals);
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
