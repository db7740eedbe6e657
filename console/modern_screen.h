#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/game_log.h"
#include "rules/board.h"
#include "rules/moves.h"

// The screen that shows the game in place, redrawn from the top each turn so that nothing
// scrolls between turns: a status line, the board with the last move's squares highlighted,
// the move list beside it, a note or two under it, then the prompts, possible moves and
// messages of the turn, which flow below as on the classic screen.
constexpr int MODERN_SCREEN_COLUMNS = 80;
constexpr int MODERN_SCREEN_ROWS = 24;
// The row of the status line, the screen's first.
constexpr int MODERN_STATUS_ROW = 0;

// True when a console window of `columns` x `rows` holds the whole screen.
bool modernScreenFits(int columns, int rows);

// True when standard output is a console whose window holds the screen, which is then ready
// for it; a console too small is told, in one line, that the classic screen is shown instead.
bool modernScreenUsable();

// What the screen shows besides the board and the log, as the game keeps it: the move list's
// entry of each recorded turn in the notation of the rules in play (empty: taken from the log,
// by their squares), the line the computer expects after its last move (empty when not asked
// for) and a note after the side to move, such as a check.
struct ModernScreen {
    std::vector<std::string> moveTexts;
    std::string expectedText;
    std::string statusNote;
    // The computer's last think, in one line under the board; empty before its first.
    std::string thinkText;
    // Both clocks, on the status line after the side to move, in a game with clocks.
    std::string clockText;
    // Where the status line's text ends, as the last draw left it: the think's progress shows
    // after it.
    int statusEnd = 0;
    // Whether the status line's "last:" is the move list's last entry (the rules' notation)
    // rather than the last move's squares.
    bool lastAsListed = false;
    // The number of the game's first move and whether BLACK made it, for a game started from a
    // position given to it.
    int firstMoveNumber = 1;
    bool blackMovesFirst = false;

    // Redraws the screen for turn `turnNumber` with `sideToMove` to move on `board`, the moves
    // so far from `log`, and `message` under the board (such as "INVALID MOVE"), then leaves
    // the cursor at the start of the area below it.
    void draw(const Board& board, const GameLog& log, std::int32_t turnNumber, int sideToMove,
              const std::string& message);
};

// The move list's text of one recorded turn: "E2-E4", or "--" for a turn that ended without a
// move.
std::string listedMove(const MoveRecord& record);

// The most recent moves, as numbered lines of a WHITE and a BLACK move ("12. E2-E4  E7-E5"),
// at most `lines` of them, the first move numbered `firstNumber` and made by BLACK when
// `blackFirst` ("12... E7-E5" on a line of its own).
std::vector<std::string> moveListLines(const std::vector<MoveRecord>& moves, std::size_t lines,
                                       int firstNumber = 1, bool blackFirst = false);

// The same of the turns' texts.
std::vector<std::string> moveListLines(const std::vector<std::string>& texts, std::size_t lines,
                                       int firstNumber = 1, bool blackFirst = false);
