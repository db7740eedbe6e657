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

namespace {

// What one side has besides its king, as far as mating goes.
struct MatingForce {
    bool heavy = false;  // a pawn, rook or queen: mates with help
    int knights = 0;
    int bishops[2] = {0, 0};  // on the squares of each colour
};

MatingForce forceOf(const Board& board, std::int32_t side) {
    MatingForce force;
    for (int index = 0; index < 64; ++index) {
        const Square& square = board.squares[static_cast<std::size_t>(index)];
        if (square.faction != side || square.value == KING || square.value == EMPTY) {
            continue;
        }
        if (square.value == KNIGHT) {
            ++force.knights;
        } else if (square.value == BISHOP) {
            ++force.bishops[(index % 8 + index / 8) % 2];
        } else {
            force.heavy = true;
        }
    }
    return force;
}

}  // namespace

bool hasMatingMaterial(const Board& board, std::int32_t side) {
    const MatingForce own = forceOf(board, side);
    const MatingForce other = forceOf(board, opponentOf(side));
    const int bishops = own.bishops[0] + own.bishops[1];
    if (own.heavy || own.knights + bishops == 0) {
        return own.heavy;
    }
    const bool otherBare =
        !other.heavy && other.knights == 0 && other.bishops[0] + other.bishops[1] == 0;
    if (own.knights == 1 && bishops == 0) {
        return !otherBare;
    }
    // Bishops of one colour cover none of the squares of the other beside the mated king, which
    // the other king can never all cover: only a piece that may stand on one makes a mate.
    if (own.knights == 0 && (own.bishops[0] == 0 || own.bishops[1] == 0)) {
        const int colour = own.bishops[0] == 0 ? 1 : 0;
        return other.heavy || other.knights > 0 || other.bishops[1 - colour] > 0;
    }
    return true;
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
