#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/modern_screen.h"
#include "records/game_log.h"
#include "rules/chess/position.h"

// A move under the rules of chess in SAN with its mark: "+" after a check, "#" after mate.
std::string chessSan(const chess::Position& before, const chess::ChessMove& move);

// The destinations of the piece on (x, y) among `candidates` in one line, which the screen has
// room for whatever the piece: "Possible moves: E3 E4".
void showModernPossibleMoves(const std::vector<chess::ChessMove>& candidates, int x, int y);

// The modern screen for the game under the rules of chess: its move list in SAN and a check
// on the status line.
class ChessModernScreen {
  public:
    // `log` holds the turns played before, from the starting position (a resumed game).
    explicit ChessModernScreen(const GameLog& log);

    // The start of turn `turnNumber`, or the same turn after a refused entry with "INVALID
    // MOVE" under the board.
    void showTurn(const chess::Position& position, std::int32_t turnNumber);
    void showRefusal(const chess::Position& position);
    // A move made, for the move list.
    void played(const chess::Position& before, const chess::ChessMove& move);
    // Turns taken back: the move list keeps its first `turnsLeft`.
    void takenBack(std::size_t turnsLeft);
    // The line the computer expects after its last move.
    void expect(const std::string& text);
    // The game's last screen with `line` (the ending, the winner) under the board.
    void showEnd(const chess::Position& position, const std::string& line);

  private:
    void draw(const chess::Position& position, const std::string& message);

    ModernScreen screen;
    std::int32_t shownTurn = 0;
};
