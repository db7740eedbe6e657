/*
 * Each function here passes a call on to the chess namespace or to the shared notation code, so
 * that code written over either rule set can use the rules of chess. Nothing is kept between
 * calls: the position passed in holds all the state. Candidates still need isLegal, and afterMove
 * expects a move already known to be legal, so tryMove and playTurn test first and only then
 * replace the position.
 */
#include "rules/sets/chess_rules.h"

#include "rules/chess/ending.h"
#include "rules/chess/fast_perft.h"
#include "rules/chess/fen.h"
#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "rules/chess/san.h"
#include "rules/names.h"
#include "rules/san.h"

ChessRules::Position ChessRules::initialPosition() {
    return chess::initialPosition();
}

std::vector<ChessRules::Move> ChessRules::candidates(const Position& position) {
    std::vector<Move> out;
    chess::generateCandidates(position, out);
    return out;
}

bool ChessRules::isLegal(const Position& position, const Move& candidate) {
    return chess::isLegal(position, candidate);
}

ChessRules::Position ChessRules::afterMove(const Position& position, const Move& move) {
    return chess::afterMove(position, move);
}

std::vector<ChessRules::Move> ChessRules::legalMoves(const Position& position) {
    return chess::legalMoves(position);
}

bool ChessRules::isInCheck(const Position& position) {
    return chess::isInCheck(position.board, position.sideToMove);
}

std::uint64_t ChessRules::perft(const Position& position, int depth) {
    return chess::perft(position, depth);
}

bool ChessRules::readFen(const std::string& text, Position& position, std::string& error) {
    return chess::readFen(text, position, error);
}

// The all-zero move starts on file 0, which is off the board, so isFound turns it away and the
// shared moveName spells it "0000".
std::string ChessRules::coordinateName(const Move& move) {
    return isFound(move) ? chess::coordinateName(move) : moveName(::Move{});
}

std::string ChessRules::sanOf(const Position& position, const Move& move) {
    return writeSan(position.board, position.sideToMove, move.move, move.promotion);
}

bool ChessRules::readSan(const std::string& text, const Position& position, Move& move,
                         std::string& why) {
    return chess::readSan(text, position, move, why);
}

bool ChessRules::tryMove(Position& position, const Move& candidate, std::ostream&) {
    if (!chess::isLegal(position, candidate)) {
        return false;
    }
    position = chess::afterMove(position, candidate);
    return true;
}

bool ChessRules::playTurn(Position& position, const Move& move, std::string& why) {
    bool legal = false;
    bool promotes = false;
    // The loop runs to the end because it gathers two facts. For e7e8 with no piece named, the
    // legal e7e8q has the same squares, so `promotes` is set and the refusal can say that the
    // piece is absent.
    for (const Move& candidate : chess::legalMoves(position)) {
        legal = legal || candidate == move;
        promotes = promotes || (candidate.move == move.move && candidate.promotion != EMPTY);
    }
    if (!legal) {
        why = promotes && move.promotion == EMPTY
                  ? "promotes a pawn, but the turn names no piece it becomes"
              : !promotes && move.promotion != EMPTY
                  ? "names a promotion, but it is no pawn's move onto the last rank"
                  : "is not a legal move under the rules of chess";
        return false;
    }
    position = chess::afterMove(position, move);
    return true;
}

std::string ChessRules::fenOf(const Position& position, int halfMoves, int fullMoves) {
    // The clocks are set on a copy, so the caller's position keeps its own.
    Position clocked = position;
    clocked.halfMoveClock = halfMoves;
    clocked.fullMoveNumber = fullMoves;
    return chess::fenOf(clocked);
}

std::string ChessRules::repetitionKey(const Position& position) {
    return chess::repetitionKey(position);
}

const char* ChessRules::drawByRule(const Position& position,
                                   const std::vector<std::string>& earlierKeys) {
    // Stalemate is a draw too, but it gives nullptr here, just as a game still going on does. A
    // caller has to find it by the lack of legal moves.
    const chess::Ending ending = chess::endingOf(position, earlierKeys);
    return chess::isDraw(ending) && ending != chess::Ending::STALEMATE ? chess::endingLine(ending)
                                                                       : nullptr;
}

bool ChessRules::hasMatingMaterial(const Position& position, std::int32_t side) {
    return chess::hasMatingMaterial(position.board, side);
}
