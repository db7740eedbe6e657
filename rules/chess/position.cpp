/*
 * Sets up the chess starting position and writes moves in coordinate notation.
 */
#include "rules/chess/position.h"

#include "rules/names.h"
#include "rules/pieces.h"

namespace chess {

Position initialPosition() {
    Position position;
    setUpInitialPosition(position.board);
    // A new Position starts with no castling rights, so they are granted here.
    position.castling = ALL_CASTLING;
    return position;
}

std::string coordinateName(const ChessMove& move) {
    std::string name = moveName(move.move);
    const PieceKind* kind = pieceKindOf(move.promotion);
    if (move.promotion != EMPTY && kind != nullptr) {
        name += static_cast<char>(kind->letter - 'A' + 'a');
    }
    return name;
}

}  // namespace chess
