#include "tools/replay/turn_kind.h"

#include "rules/san.h"
#include "rules/validation.h"

TurnKind kindOfTurn(const ReplayedTurn& turn) {
    if (!turn.played) {
        return TurnKind::GIVEN_UP;
    }
    const RecordedTurn& move = turn.recorded;
    if (squareAt(turn.before.board, move.toX, move.toY).value == KING) {
        return TurnKind::KING_TAKEN;
    }
    if (squareAt(turn.before.board, move.fromX, move.fromY).value == PAWN &&
        (move.toY == 8 || move.toY == 1)) {
        return TurnKind::PAWN_STAYS_A_PAWN;
    }
    return TurnKind::MOVE;
}

Standing standingOf(const ReplayPosition& position) {
    const bool check = isInCheck(position.board, position.sideToMove);
    if (legalMoves(position.board, position.sideToMove).empty()) {
        return check ? Standing::CHECKMATE : Standing::STALEMATE;
    }
    return check ? Standing::CHECK : Standing::PLAYING;
}

std::string sanOf(const ReplayedTurn& turn) {
    const RecordedTurn& recorded = turn.recorded;
    const Move move{recorded.fromX, recorded.fromY, recorded.toX, recorded.toY};
    std::string san = writeSan(turn.before.board, turn.before.sideToMove, move);
    const Standing standing = standingOf(turn.after);
    if (standing == Standing::CHECKMATE) {
        san += "#";
    } else if (standing == Standing::CHECK) {
        san += "+";
    }
    return san;
}
