/*
 * These functions fit the game's own free functions, which take a board, a side and coordinates,
 * to the single Position that code written over both rule sets passes around. Changing the side to
 * move is done here: tryMove does it only after an accepted move, afterMove and playTurn in every
 * case. The leading :: picks the free function where a member has the same name; without it the
 * member would be found first.
 */
#include "rules/sets/orvant_rules.h"

#include "rules/compact/perft.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/names.h"
#include "rules/san.h"
#include "rules/validation.h"

OrvantRules::Position OrvantRules::initialPosition() {
    Position position;
    setUpInitialPosition(position.board);
    return position;
}

std::vector<Move> OrvantRules::candidates(const Position& position) {
    MoveSet set;
    generateFactionMoves(position.board, position.sideToMove, set);
    return std::vector<Move>(set.moves.begin(), set.moves.end());
}

bool OrvantRules::isLegal(const Position& position, const Move& candidate) {
    // The test works on a copy, so nothing it does to the board reaches the caller. It asks only
    // about the king, so the move should be one that candidates() gave.
    Board board = position.board;
    return !exposesKing(candidate.fromX, candidate.fromY, board, candidate.toX, candidate.toY,
                        position.sideToMove);
}

OrvantRules::Position OrvantRules::afterMove(const Position& position, const Move& move) {
    Position after = position;
    // The stream has no buffer and drops whatever is printed. The result of the move is not looked
    // at, so a refused one would still pass the turn.
    std::ostream silent(nullptr);
    ::tryMove(move.fromX, move.fromY, after.board, move.toX, move.toY, position.sideToMove, silent);
    after.sideToMove = opponentOf(position.sideToMove);
    return after;
}

std::vector<Move> OrvantRules::legalMoves(const Position& position) {
    return ::legalMoves(position.board, position.sideToMove);
}

bool OrvantRules::isInCheck(const Position& position) {
    return ::isInCheck(position.board, position.sideToMove);
}

std::uint64_t OrvantRules::perft(const Position& position, int depth) {
    return ::perft(position.board, position.sideToMove, depth);
}

bool OrvantRules::readFen(const std::string& text, Position& position, std::string& error) {
    return ::readFen(text, position, error);
}

// The kings are looked at only once the text has been read. When they are the reason for refusal,
// `position` already holds what was read.
bool OrvantRules::readStartFen(const std::string& text, Position& position, std::string& error) {
    return ::readFen(text, position, error) &&
           kingsAsInPlay(position.board, position.sideToMove, error);
}

std::string OrvantRules::coordinateName(const Move& move) {
    return moveName(move);
}

std::string OrvantRules::sanOf(const Position& position, const Move& move) {
    return writeSan(position.board, position.sideToMove, move);
}

bool OrvantRules::readSan(const std::string& text, const Position& position, Move& move,
                          std::string& why) {
    return ::readSan(text, position.board, position.sideToMove, move, why);
}

bool OrvantRules::tryMove(Position& position, const Move& candidate, std::ostream& out) {
    if (!::tryMove(candidate.fromX, candidate.fromY, position.board, candidate.toX, candidate.toY,
                   position.sideToMove, out)) {
        return false;
    }
    position.sideToMove = opponentOf(position.sideToMove);
    return true;
}

Move OrvantRules::moveOf(const ::Move& squares, int) {
    return squares;
}

bool OrvantRules::playTurn(Position& position, const Move& move, std::string&) {
    std::ostream silent(nullptr);  // a refused move's message is the game's, not ours
    // The squares are tested first, so a move such as the all-zero one never reaches the free
    // tryMove with coordinates off the board.
    const bool played = isOnBoard(move.fromX, move.fromY) && isOnBoard(move.toX, move.toY) &&
                        ::tryMove(move.fromX, move.fromY, position.board, move.toX, move.toY,
                                  position.sideToMove, silent);
    position.sideToMove = opponentOf(position.sideToMove);
    return played;
}

// The key supplies the first two fields, so a change to its form changes the records as well. With
// WHITE to move and clocks 0 and 1, the placement is followed by " w - - 0 1".
std::string OrvantRules::fenOf(const Position& position, int halfMoves, int fullMoves) {
    return repetitionKey(position) + " - - " + std::to_string(halfMoves) + " " +
           std::to_string(fullMoves);
}

std::string OrvantRules::repetitionKey(const Position& position) {
    return placementOf(position.board) + (position.sideToMove == WHITE ? " w" : " b");
}

const char* OrvantRules::drawByRule(const Position&, const std::vector<std::string>&) {
    return nullptr;
}
