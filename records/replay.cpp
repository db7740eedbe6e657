#include "records/replay.h"

#include <ostream>

#include "records/record_format.h"
#include "rules/fen.h"
#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/validation.h"

ReplayPosition startingPosition() {
    ReplayPosition position;
    setUpInitialPosition(position.board);
    return position;
}

namespace {

std::string recordedPiece(const Square& square) {
    const PieceKind* piece = pieceKindOf(square.value);
    return piece != nullptr ? piece->name : record_format::UNKNOWN;
}

std::string recordedSide(const Square& square) {
    const char* side = sideName(square.faction);
    return side != nullptr ? side : record_format::UNKNOWN;
}

}  // namespace

bool replayTurn(ReplayPosition& position, const RecordedTurn& turn, bool& played,
                std::string& what) {
    const int side = position.sideToMove;
    const bool onBoard = isOnBoard(turn.fromX, turn.fromY) && isOnBoard(turn.toX, turn.toY);
    bool reset = false;
    played = false;
    if (onBoard) {
        const bool pawn = squareAt(position.board, turn.fromX, turn.fromY).value == PAWN &&
                          squareAt(position.board, turn.fromX, turn.fromY).faction == side;
        const bool capture = squareAt(position.board, turn.toX, turn.toY).value != EMPTY;
        std::ostream silent(nullptr);  // a refused move's message is the game's, not ours
        played = tryMove(turn.fromX, turn.fromY, position.board, turn.toX, turn.toY, side, silent);
        reset = played && (pawn || capture);
    }
    const Square nowhere;
    const Square& to =
        isOnBoard(turn.toX, turn.toY) ? squareAt(position.board, turn.toX, turn.toY) : nowhere;
    if (turn.piece != recordedPiece(to) || turn.faction != recordedSide(to)) {
        what =
            "the turn records " + turn.faction + " " + turn.piece + ", but the replayed " +
            (isOnBoard(turn.toX, turn.toY) ? "board holds " : "destination off the board holds ") +
            recordedSide(to) + " " + recordedPiece(to) +
            (played ? " after the move" : ", the turn having been given up");
        return false;
    }
    position.halfMoves = reset ? 0 : position.halfMoves + 1;
    if (side == BLACK) {
        ++position.fullMoves;
    }
    position.sideToMove = opponentOf(side);
    return true;
}

std::string fenOf(const ReplayPosition& position) {
    return placementOf(position.board) + (position.sideToMove == WHITE ? " w" : " b") + " - - " +
           std::to_string(position.halfMoves) + " " + std::to_string(position.fullMoves);
}
