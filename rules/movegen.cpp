/*
 * Fills MoveSets with candidate moves by running the shared piece_moves walkers over a Board and
 * collecting each destination they visit. The side is read from the piece's own square, and
 * nothing here tests whether a king is left attacked. The order of the moves is part of the
 * result: generateFactionMoves builds it by putting each piece's moves in front of those gathered
 * so far.
 */
#include "rules/movegen.h"

#include "rules/piece_moves.h"

namespace {

using piece_moves::BoardSquares;

// Adds each visited destination of the piece on (x, y) at the back of the set.
struct AddTo {
    // Held by reference, so the set must outlive the visitor.
    MoveSet& set;
    int x;
    int y;
    void operator()(int toX, int toY) const { addMove(set, Move{x, y, toX, toY}); }
};

int sideOn(const Board& board, int x, int y) {
    return squareAt(board, x, y).faction;
}

}  // namespace

void generateLineMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::slides(BoardSquares{board}, x, y, sideOn(board, x, y), piece_moves::LINES,
                        AddTo{set, x, y});
}

void generateDiagonalMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::slides(BoardSquares{board}, x, y, sideOn(board, x, y), piece_moves::DIAGONALS,
                        AddTo{set, x, y});
}

void generateKingMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::singleSteps(BoardSquares{board}, x, y, sideOn(board, x, y),
                             piece_moves::KING_STEPS, AddTo{set, x, y});
}

void generateKnightMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::singleSteps(BoardSquares{board}, x, y, sideOn(board, x, y),
                             piece_moves::KNIGHT_STEPS, AddTo{set, x, y});
}

void generatePawnMoves(const Board& board, int x, int y, MoveSet& set) {
    piece_moves::pawnMoves(BoardSquares{board}, x, y, sideOn(board, x, y), AddTo{set, x, y});
}

void generatePieceMoves(const Board& board, int x, int y, MoveSet& set) {
    const Square& piece = squareAt(board, x, y);
    if (piece.value != QUEEN) {
        piece_moves::pieceMoves(BoardSquares{board}, piece.value, x, y, piece.faction,
                                AddTo{set, x, y});
        return;
    }
    // A queen's diagonals go in front of everything the set already held, its lines behind
    // it; the search's order depends on this.
    MoveSet diagonals;
    piece_moves::queenMoves(BoardSquares{board}, x, y, piece.faction, [&](int toX, int toY) {
        // A diagonal step changes both coordinates: from (4, 1), (6, 3) is diagonal while (4, 5)
        // is a line move.
        const bool diagonal = toX != x && toY != y;
        addMove(diagonal ? diagonals : set, Move{x, y, toX, toY});
    });
    prependMoves(set, diagonals);
}

void generateFactionMoves(const Board& board, int faction, MoveSet& set) {
    MoveSet pieceMoves;
    // Squares are scanned upwards but prepended, so the piece on the highest index comes first,
    // the order orderedCandidates reproduces.
    for (int index = 0; index < BOARD_SQUARES; ++index) {
        if (board.squares[index].faction == faction) {
            generatePieceMoves(board, index % 8 + 1, index / 8 + 1, pieceMoves);
            // The same local set serves every piece, so moves still in it after this call would be
            // added again with the next piece.
            prependMoves(set, pieceMoves);
        }
    }
}
