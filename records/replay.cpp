#include "records/replay.h"

#include <ostream>

#include "records/record_format.h"
#include "rules/chess/fen.h"
#include "rules/chess/legality.h"
#include "rules/fen.h"
#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/validation.h"

ReplayPosition startingPosition(bool chessRules) {
    ReplayPosition position;
    setUpInitialPosition(position.board);
    if (chessRules) {
        position.chessRules = true;
        position.castling = chess::ALL_CASTLING;
    }
    return position;
}

chess::Position chessPositionOf(const ReplayPosition& position) {
    chess::Position chess;
    chess.board = position.board;
    chess.sideToMove = position.sideToMove;
    chess.castling = position.castling;
    chess.enPassant = position.enPassant;
    chess.halfMoveClock = position.halfMoves;
    chess.fullMoveNumber = position.fullMoves;
    return chess;
}

namespace {

// True when the turn's destination holds what the turn records; otherwise says why not.
bool destinationAsRecorded(const ReplayPosition& position, const RecordedTurn& turn, bool played,
                           std::string& what) {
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
    return true;
}

// A turn under the rules of chess: a legal move, promotion and all, or a fault.
bool replayChessTurn(ReplayPosition& position, const RecordedTurn& turn, std::string& what) {
    const chess::Position before = chessPositionOf(position);
    const chess::ChessMove move{
        Move{turn.fromX, turn.fromY, turn.toX, turn.toY},
        turn.promotion.empty() ? EMPTY : record_format::pieceValueNamed(turn.promotion)};
    bool legal = false;
    bool promotes = false;
    for (const chess::ChessMove& candidate : chess::legalMoves(before)) {
        legal = legal || candidate == move;
        promotes = promotes || (candidate.move == move.move && candidate.promotion != EMPTY);
    }
    if (!legal) {
        const std::string number = std::to_string(turn.moveIndex);
        what = "turn " + number + " " + turn.coordinates +
               (promotes && move.promotion == EMPTY
                    ? " promotes a pawn, but the turn names no piece it becomes"
                : !promotes && move.promotion != EMPTY
                    ? " names a promotion, but it is no pawn's move onto the last rank"
                    : " is not a legal move under the rules of chess");
        return false;
    }
    const chess::Position after = chess::afterMove(before, move);
    ReplayPosition next = position;
    next.board = after.board;
    next.sideToMove = after.sideToMove;
    next.castling = after.castling;
    next.enPassant = after.enPassant;
    next.halfMoves = after.halfMoveClock;
    next.fullMoves = after.fullMoveNumber;
    if (!destinationAsRecorded(next, turn, true, what)) {
        return false;
    }
    position = next;
    return true;
}

}  // namespace

bool replayTurn(ReplayPosition& position, const RecordedTurn& turn, bool& played,
                std::string& what) {
    if (position.chessRules) {
        played = true;
        return replayChessTurn(position, turn, what);
    }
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
    if (!destinationAsRecorded(position, turn, played, what)) {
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
    GameSetting setting;
    return replaySavedGame(path, setting, position, fault, onTurn, onStart);
}

bool replaySavedGame(
    const std::string& path, std::int32_t& humanSide, ReplayPosition& position, ReadFault& fault,
    const std::function<void(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                             const ReplayPosition& after)>& onTurn,
    const std::function<void()>& onStart) {
    GameSetting setting;
    // The side is known before the start is handed on, as a reader of it may need it there.
    const bool whole =
        replaySavedGame(path, setting, position, fault, onTurn, [&humanSide, &setting, &onStart] {
            humanSide = setting.humanSide;
            if (onStart) {
                onStart();
            }
        });
    humanSide = setting.humanSide;
    return whole;
}

bool replaySavedGame(
    const std::string& path, GameSetting& setting, ReplayPosition& position, ReadFault& fault,
    const std::function<void(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                             const ReplayPosition& after)>& onTurn,
    const std::function<void()>& onStart) {
    std::vector<RecordedTurn> turns;
    fault = ReadFault{};
    const bool whole = readSavedGame(path, turns, setting, fault);
    position = startingPosition(setting.chessRules);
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
    if (position.chessRules) {
        return chess::fenOf(chessPositionOf(position));
    }
    return placementOf(position.board) + (position.sideToMove == WHITE ? " w" : " b") + " - - " +
           std::to_string(position.halfMoves) + " " + std::to_string(position.fullMoves);
}
