/*
 * Writes a turn in algebraic notation: the piece, origin and capture come from the board before
 * the turn, the check or mate mark from the position after it. A from square without a piece has
 * no letter to look up, so the turn must already be known as a plain move.
 */
#include "tools/replay/san.h"

#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/validation.h"

namespace {

// The file, the rank or both of the from square, where another piece of the same kind could
// go to the same square.
std::string disambiguation(const Board& board, int side, const Move& move) {
    bool clash = false;
    bool sameFile = false;
    bool sameRank = false;
    const int kind = squareAt(board, move.fromX, move.fromY).value;
    for (const Move& other : legalMoves(board, side)) {
        // The moving piece itself and pieces of another kind are no rivals.
        if (other.toX != move.toX || other.toY != move.toY ||
            (other.fromX == move.fromX && other.fromY == move.fromY) ||
            squareAt(board, other.fromX, other.fromY).value != kind) {
            continue;
        }
        clash = true;
        sameFile = sameFile || other.fromX == move.fromX;
        sameRank = sameRank || other.fromY == move.fromY;
    }
    const std::string from = squareName(move.fromX, move.fromY);
    if (!clash) {
        return "";
    }
    // Rooks on a1 and h1 that both reach d1 differ by file, giving "a"; on a1 and a5, both
    // reaching a3, they share it, giving "1". With queens on a1, a5 and e1 all reaching e5,
    // neither is enough, giving "a1".
    if (!sameFile) {
        return from.substr(0, 1);
    }
    return sameRank ? from : from.substr(1, 1);
}

}  // namespace

std::string sanOf(const ReplayedTurn& turn) {
    const Board& board = turn.before.board;
    const RecordedTurn& recorded = turn.recorded;
    const Move move{recorded.fromX, recorded.fromY, recorded.toX, recorded.toY};
    const Square& piece = squareAt(board, move.fromX, move.fromY);
    const bool capture = squareAt(board, move.toX, move.toY).value != EMPTY;
    std::string san;
    if (piece.value == PAWN) {
        san = capture ? squareName(move.fromX, move.fromY).substr(0, 1) + "x" : "";
    } else {
        san = std::string(1, pieceKindOf(piece.value)->letter) +
              disambiguation(board, turn.before.sideToMove, move) + (capture ? "x" : "");
    }
    san += squareName(move.toX, move.toY);
    const Standing standing = standingOf(turn.after);
    if (standing == Standing::CHECKMATE) {
        san += "#";
    } else if (standing == Standing::CHECK) {
        san += "+";
    }
    return san;
}
