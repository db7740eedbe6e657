/*
 * Keeps the modern screen's move list, check note and expected line in step with a chess game. The
 * constructor fills the list from a saved log, and `played` and `takenBack` then grow and trim it.
 * These and `expect` change only stored text, which shows at the next draw. `showTurn` stores the
 * turn number that `showRefusal` and `showEnd` draw with again.
 */
#include "console/chess_modern_screen.h"

#include <algorithm>

#include <iostream>

#include "rules/chess/legality.h"
#include "rules/names.h"
#include "rules/san.h"

// `before` must be the position the move starts from. Afterwards the opponent is to move, so the
// check and the replies are theirs; stalemate gets no mark, since replies are counted only in
// check.
std::string chessSan(const chess::Position& before, const chess::ChessMove& move) {
    std::string san = writeSan(before.board, before.sideToMove, move.move, move.promotion);
    const chess::Position after = chess::afterMove(before, move);
    if (chess::isInCheck(after.board, after.sideToMove)) {
        san += chess::legalMoves(after).empty() ? "#" : "+";
    }
    return san;
}

// Only the last destination printed is remembered, so a promotion's candidates must follow one
// another in `candidates` to print once.
void showModernPossibleMoves(const std::vector<chess::ChessMove>& candidates, int x, int y) {
    std::cout << "Possible moves:";
    Move shown;
    for (const chess::ChessMove& candidate : candidates) {
        const Move& move = candidate.move;
        if (move.fromX != x || move.fromY != y || move == shown) {
            continue;  // a promotion's four candidates are one destination
        }
        shown = move;
        std::cout << " " << fileLetter(move.toX) << move.toY;
    }
    std::cout << std::endl;
}

ChessModernScreen::ChessModernScreen(const GameLog& log) {
    // The saved turns are played again from the start, each legal as the resume checked it;
    // should one not be, the list names the rest by their squares.
    chess::Position position = chess::initialPosition();
    bool replaying = true;
    for (const MoveRecord& record : log.moves) {
        const chess::ChessMove move{Move{record.fromX, record.fromY, record.toX, record.toY},
                                    record.promotion};
        // Once false this stays false: the position stops advancing, so later records cannot be
        // tested against it.
        replaying = replaying && chess::isLegal(position, move);
        if (!replaying) {
            screen.moveTexts.push_back(listedMove(record));
            continue;
        }
        screen.moveTexts.push_back(chessSan(position, move));
        position = chess::afterMove(position, move);
    }
}

void ChessModernScreen::draw(const chess::Position& position, const std::string& message) {
    const int side = position.sideToMove;
    // Worked out afresh at each draw, so the note goes once the check is answered.
    screen.statusNote = chess::isInCheck(position.board, side)
                            ? std::string(sideName(side)) + " is in check"
                            : std::string();
    screen.draw(position.board, gameLog, shownTurn, side, message);
}

void ChessModernScreen::showTurn(const chess::Position& position, std::int32_t turnNumber) {
    shownTurn = turnNumber;
    draw(position, "");
}

void ChessModernScreen::showRefusal(const chess::Position& position) {
    draw(position, "INVALID MOVE");
}

void ChessModernScreen::takenBack(std::size_t turnsLeft) {
    // The minimum keeps `resize` from padding a shorter list with empty texts.
    screen.moveTexts.resize(std::min(screen.moveTexts.size(), turnsLeft));
    screen.expectedText.clear();
}

void ChessModernScreen::played(const chess::Position& before, const chess::ChessMove& move) {
    screen.moveTexts.push_back(chessSan(before, move));
}

void ChessModernScreen::expect(const std::string& text) {
    screen.expectedText = text;
}

void ChessModernScreen::showEnd(const chess::Position& position, const std::string& line) {
    draw(position, line);
}
