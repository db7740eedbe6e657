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
    if (turn.piece != record_format::pieceTypeName(to.value) ||
        turn.faction != factionName(to.faction, record_format::SIDE_SPELLING)) {
        const std::string number = std::to_string(turn.moveIndex);
        const std::string recorded =
            turn.piece == record_format::UNKNOWN && turn.faction == record_format::UNKNOWN
                ? "nothing"
                : "a " + turn.faction + " " + turn.piece;
        if (!isOnBoard(turn.toX, turn.toY)) {
            what = "turn " + number + " records " + recorded + " on its destination, but " +
                   turn.coordinates + " ends off the board, where nothing stands";
        } else {
            const std::string square = squareName(turn.toX, turn.toY);
            const std::string holds =
                to.value == EMPTY && to.faction == NO_FACTION
                    ? square + " is empty"
                    : square + " holds a " + factionName(to.faction, record_format::SIDE_SPELLING) +
                          " " + record_format::pieceTypeName(to.value);
            what =
                "turn " + number + " records " + recorded + " on " + square + ", but " +
                (played ? "after replaying turn " + number + " "
                        : "the rules refuse that move, so turn " + number + " was given up, and ") +
                holds;
        }
        return false;
    }
    position.halfMoves = reset ? 0 : position.halfMoves + 1;
    if (side == BLACK) {
        ++position.fullMoves;
    }
    position.sideToMove = opponentOf(side);
    return true;
}

bool replaySavedGame(
    const std::string& path, ReplayPosition& position, ReadFault& fault,
    const std::function<void(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                             const ReplayPosition& after)>& onTurn,
    const std::function<void()>& onStart) {
    std::int32_t humanSide = WHITE;
    return replaySavedGame(path, humanSide, position, fault, onTurn, onStart);
}

bool replaySavedGame(
    const std::string& path, std::int32_t& humanSide, ReplayPosition& position, ReadFault& fault,
    const std::function<void(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                             const ReplayPosition& after)>& onTurn,
    const std::function<void()>& onStart) {
    std::vector<RecordedTurn> turns;
    fault = ReadFault{};
    position = startingPosition();
    const bool whole = readSavedGame(path, turns, humanSide, fault);
    if (!whole && fault.moveIndex == 0) {
        return false;
    }
    if (onStart) {
        onStart();
    }
    for (const RecordedTurn& turn : turns) {
        const ReplayPosition before = position;
        bool played = false;
        std::string what;
        if (!replayTurn(position, turn, played, what)) {
            fault = ReadFault{turn.moveIndex, turn.line, what};
            position = before;
            return false;
        }
        onTurn(before, turn, played, position);
    }
    return whole;
}

std::string fenOf(const ReplayPosition& position) {
    return placementOf(position.board) + (position.sideToMove == WHITE ? " w" : " b") + " - - " +
           std::to_string(position.halfMoves) + " " + std::to_string(position.fullMoves);
}
