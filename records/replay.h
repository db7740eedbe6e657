#pragma once

#include <functional>
#include <string>

#include "records/saved_game_reader.h"
#include "rules/board.h"
#include "rules/chess/position.h"

// A position of a replayed game with what FEN needs besides the board, and, for a game
// under the rules of chess, what those rules need.
struct ReplayPosition {
    Board board;
    int sideToMove = WHITE;
    int halfMoves = 0;  // plies since the last pawn move or capture
    int fullMoves = 1;  // counts up after each of BLACK's turns
    bool chessRules = false;
    int castling = 0;
    int enPassant = chess::NO_SQUARE;
};

// The position at the start of a game, under the rules of chess when `chessRules`.
ReplayPosition startingPosition(bool chessRules = false);

// A position of a game under the rules of chess, as those rules take it.
chess::Position chessPositionOf(const ReplayPosition& position);

// Plays one recorded turn the way the game did: the move goes through tryMove for the side
// to move, and a move the rules refuse, or one with a square off the board, is a turn given
// up. Under the rules of chess no turn is given up: a move those rules refuse, or a promotion
// the turn does not name as the rules make it, is a fault. Then the destination must hold what the
// turn records (its piece and side for a played move, whatever stood there for a given-up one,
// UNKNOWN for a square off the board); otherwise returns false with `what` saying so. `played`
// tells which it was.
bool replayTurn(ReplayPosition& position, const RecordedTurn& turn, bool& played,
                std::string& what);

// Reads the saved game at `path` and replays it from the start, handing each turn to `onTurn`
// with the position before it, whether it was played and the position after it; `onStart`
// comes first, once the file has shown itself a saved game. True when every turn replays, with
// `position` the final position; otherwise false with `fault` saying where, after the turns
// before the fault. A file that is no saved game at all gives no call.
bool replaySavedGame(
    const std::string& path, ReplayPosition& position, ReadFault& fault,
    const std::function<void(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                             const ReplayPosition& after)>& onTurn,
    const std::function<void()>& onStart = {});

// The same, with the side the human played in `humanSide` (WHITE unless the file says BLACK).
bool replaySavedGame(
    const std::string& path, std::int32_t& humanSide, ReplayPosition& position, ReadFault& fault,
    const std::function<void(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                             const ReplayPosition& after)>& onTurn,
    const std::function<void()>& onStart = {});

// The same, with how the game was played in `setting`; a game under the rules of chess is
// replayed under them.
bool replaySavedGame(
    const std::string& path, GameSetting& setting, ReplayPosition& position, ReadFault& fault,
    const std::function<void(const ReplayPosition& before, const RecordedTurn& turn, bool played,
                             const ReplayPosition& after)>& onTurn,
    const std::function<void()>& onStart = {});

// The full FEN record of the position; castling and en passant are "-" under the default
// rules, which have neither.
std::string fenOf(const ReplayPosition& position);
