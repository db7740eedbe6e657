#include "rules/chess/ending.h"

#include <algorithm>

#include "rules/chess/fen.h"
#include "rules/chess/legality.h"

namespace chess {

namespace {

// The fifty-move rule counts moves of both sides: a hundred plies without capture or pawn move.
constexpr int FIFTY_MOVES_IN_PLIES = 100;
constexpr int REPETITIONS = 3;

bool canTakeEnPassant(const Position& position) {
    if (position.enPassant == NO_SQUARE) {
        return false;
    }
    for (const ChessMove& move : legalMoves(position)) {
        if (isEnPassant(position, move.move)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string repetitionKey(const Position& position) {
    Position keyed = position;
    if (!canTakeEnPassant(position)) {
        keyed.enPassant = NO_SQUARE;
    }
    keyed.halfMoveClock = 0;
    keyed.fullMoveNumber = 1;
    return fenOf(keyed);
}

bool isInsufficientMaterial(const Board& board) {
    int minor = 0;
    for (const Square& square : board.squares) {
        if (square.value == KNIGHT || square.value == BISHOP) {
            ++minor;
        } else if (square.value != EMPTY && square.value != KING) {
            return false;
        }
    }
    return minor <= 1;
}

Ending endingOf(const Position& position, const std::vector<std::string>& earlierKeys) {
    if (legalMoves(position).empty()) {
        return isInCheck(position.board, position.sideToMove) ? Ending::CHECKMATE
                                                              : Ending::STALEMATE;
    }
    if (isInsufficientMaterial(position.board)) {
        return Ending::INSUFFICIENT_MATERIAL;
    }
    if (position.halfMoveClock >= FIFTY_MOVES_IN_PLIES) {
        return Ending::FIFTY_MOVES;
    }
    const std::string key = repetitionKey(position);
    if (std::count(earlierKeys.begin(), earlierKeys.end(), key) + 1 >= REPETITIONS) {
        return Ending::THREEFOLD_REPETITION;
    }
    return Ending::NONE;
}

const char* endingLine(Ending ending) {
    switch (ending) {
        case Ending::CHECKMATE:
            return "Checkmate";
        case Ending::STALEMATE:
            return "Draw by stalemate";
        case Ending::THREEFOLD_REPETITION:
            return "Draw by threefold repetition";
        case Ending::FIFTY_MOVES:
            return "Draw by the fifty-move rule";
        case Ending::INSUFFICIENT_MATERIAL:
            return "Draw by insufficient material";
        case Ending::NONE:
            break;
    }
    return "";
}

bool isDraw(Ending ending) {
    return ending != Ending::NONE && ending != Ending::CHECKMATE;
}

}  // namespace chess
