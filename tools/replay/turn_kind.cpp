/*
 * Tells what standard notation can say of a replayed turn and writes the move where it can. The
 * kind comes from the boards alone, while the check and mate marks come from the rules, by way of
 * the standing of the position after the move.
 */
#include "tools/replay/turn_kind.h"

TurnKind kindOfTurn(const ReplayedTurn& turn) {
    // Tested first, as a refused turn may name a square off the board, which must not be looked
    // up.
    if (!turn.played) {
        return TurnKind::GIVEN_UP;
    }
    const RecordedTurn& move = turn.recorded;
    // The board before the turn still shows the piece taken; afterwards the mover stands there.
    if (squareAt(turn.before.board, move.toX, move.toY).value == KING) {
        return TurnKind::KING_TAKEN;
    }
    // Under the rules of chess the pawn has become what the turn names.
    if (squareAt(turn.after.board, move.toX, move.toY).value == PAWN &&
        (move.toY == 8 || move.toY == 1)) {
        return TurnKind::PAWN_STAYS_A_PAWN;
    }
    return TurnKind::MOVE;
}

template <typename Rules>
Standing standingOf(const typename Rules::Position& position) {
    const bool check = Rules::isInCheck(position);
    // Without a legal move, check alone separates mate from stalemate.
    if (Rules::legalMoves(position).empty()) {
        return check ? Standing::CHECKMATE : Standing::STALEMATE;
    }
    return check ? Standing::CHECK : Standing::PLAYING;
}

template <typename Rules>
std::string sanOf(const typename Rules::Position& before, const RecordedTurn& turn,
                  const typename Rules::Position& after) {
    std::string san = Rules::sanOf(before, recordedMove<Rules>(turn));
    const Standing standing = standingOf<Rules>(after);
    if (standing == Standing::CHECKMATE) {
        san += "#";
    } else if (standing == Standing::CHECK) {
        san += "+";
    }
    return san;
}

// The template bodies are visible only here, so each set of rules used elsewhere needs its own
// instantiations.
template Standing standingOf<OrvantRules>(const OrvantRules::Position&);
template Standing standingOf<ChessRules>(const ChessRules::Position&);
template std::string sanOf<OrvantRules>(const OrvantRules::Position&, const RecordedTurn&,
                                        const OrvantRules::Position&);
template std::string sanOf<ChessRules>(const ChessRules::Position&, const RecordedTurn&,
                                       const ChessRules::Position&);
