#include "tools/replay/turn_kind.h"

#include "records/record_format.h"
#include "rules/chess/legality.h"
#include "rules/san.h"
#include "rules/validation.h"

TurnKind kindOfTurn(const ReplayedTurn& turn) {
    if (!turn.played) {
        return TurnKind::GIVEN_UP;
    }
    if (turn.before.chessRules) {
        return TurnKind::MOVE;  // the replay took it as a move of chess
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
    if (position.chessRules) {
        const chess::Position chess = chessPositionOf(position);
        const bool check = chess::isInCheck(chess.board, chess.sideToMove);
        if (chess::legalMoves(chess).empty()) {
            return check ? Standing::CHECKMATE : Standing::STALEMATE;
        }
        return check ? Standing::CHECK : Standing::PLAYING;
    }
    const bool check = isInCheck(position.board, position.sideToMove);
    if (legalMoves(position.board, position.sideToMove).empty()) {
        return check ? Standing::CHECKMATE : Standing::STALEMATE;
    }
    return check ? Standing::CHECK : Standing::PLAYING;
}

std::string sanOf(const ReplayedTurn& turn) {
    const RecordedTurn& recorded = turn.recorded;
    const Move move{recorded.fromX, recorded.fromY, recorded.toX, recorded.toY};
    const int promotion =
        recorded.promotion.empty() ? EMPTY : record_format::pieceValueNamed(recorded.promotion);
    std::string san = writeSan(turn.before.board, turn.before.sideToMove, move, promotion);
    const Standing standing = standingOf(turn.after);
    if (standing == Standing::CHECKMATE) {
        san += "#";
    } else if (standing == Standing::CHECK) {
        san += "+";
    }
    return san;
}
