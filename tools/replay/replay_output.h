#pragma once

#include <functional>
#include <string>

#include "common/time_control.h"
#include "records/replay.h"
#include "rules/board.h"

// A replayed position as the outputs show it, the same under either rules: the board, the side
// to move, the move number and the FEN record.
struct ShownPosition {
    Board board;
    int sideToMove = WHITE;
    int fullMoves = 1;  // counts up after each of BLACK's turns
    std::string fen;
};

// One replayed turn as the outputs see it: the position before it, the turn as the file
// records it, whether the rules took it, and the position after it.
struct ReplayedTurn {
    const ShownPosition& before;
    const RecordedTurn& recorded;
    bool played;
    const ShownPosition& after;
    // For a turn of kind MOVE (kindOfTurn), the move in standard algebraic notation with "+"
    // when it leaves the opponent in check and "#" when in checkmate; worked out only for the
    // outputs that ask, as it takes the legal moves of the position after it.
    std::function<std::string()> san;
};

// How a position stands for its side to move, in standard chess terms: in check or not, and
// with a legal move or not.
enum class Standing { PLAYING, CHECK, CHECKMATE, STALEMATE };

// The end of a replay as the outputs see it.
struct ReplayedEnd {
    // The last position replayed: before the turn at fault when a fault stopped the replay.
    const ShownPosition& final;
    bool whole;         // false when a fault stopped the replay
    Standing standing;  // of `final`
    // The draw the rules declare at `final` besides stalemate, as its line; nullptr for none.
    const char* drawByRule;
    // The game ends as chess does, so only a whole record has a result; otherwise the result
    // reads `final` in the terms of chess.
    bool endsAsChess;
    // The side whose time was up when the game ended so, NO_FACTION otherwise; and whether its
    // opponent then won, having material to mate with (otherwise the game was drawn).
    int timeUp = NO_FACTION;
    bool timeUpWins = true;
};

// One way of showing a replayed game (the boards, FEN, PGN, the page). The replay hands it
// the start, each turn in order, then the end; it writes to the stream it was made with.
class ReplayOutput {
  public:
    virtual ~ReplayOutput() = default;

    // The side whose view the boards are drawn from, set before start: the side asked for, or
    // the one the human played.
    int viewSide = WHITE;
    // Set before start: whether the game began from a position given to it rather than the
    // initial one.
    bool givenStart = false;
    // The game's time control, set before start; off for a game without clocks. Each turn of a
    // game on clocks records the mover's time left (RecordedTurn::clockLeftMs).
    TimeControl clock;

    // The file has shown itself a saved game; `start` is the position before its first turn,
    // and the human played `humanSide`.
    virtual void start(const ShownPosition& start, int humanSide) {
        (void)start;
        (void)humanSide;
    }

    virtual void turn(const ReplayedTurn& turn) = 0;

    // After the last turn replayed.
    virtual void finish(const ReplayedEnd& end) { (void)end; }
};

// Replays the saved game at `path` (or the first game of a PGN file, isPgnName) into `output`,
// under the rules the file names, its boards seen from `viewSide` (NO_FACTION: from the side the
// human played); a file that is no saved game at all gives no call, not even start and finish. True
// when every turn replays; otherwise false with `fault` saying where.
bool replayInto(const std::string& path, ReplayOutput& output, ReadFault& fault,
                int viewSide = NO_FACTION);
