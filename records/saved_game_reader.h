#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/time_control.h"
#include "rules/board.h"
#include "rules/sets/rule_set.h"

// One turn as the saved-game file records it. A file written as "x" (a square off the board)
// is kept as 0; every other coordinate as written, off the board or not.
struct RecordedTurn {
    std::int32_t moveIndex = 0;
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
    std::string coordinates;        // the element's text, as the replay shows it
    std::string faction;            // "WHITE", "BLACK" or "UNKNOWN"
    std::string piece;              // a piece name or "UNKNOWN"
    std::string promotion;          // under the rules of chess, the kind a pawn became; else empty
    std::int64_t clockLeftMs = -1;  // in a game on clocks, the mover's time left; else -1
    int line = 0;                   // of its move element in the file, 0 when unknown
};

// What is wrong with a file: at which move (0 before any) and line (0 when the parser gives
// none).
struct ReadFault {
    std::int32_t moveIndex = 0;
    int line = 0;
    std::string what;
    // The move as a PGN file numbers it ("14... Nxe5"), said instead of its index when known.
    std::string moveName = {};
};

// "FILE: move 2 (line 10) what is wrong", the parts that are known.
std::string faultText(const std::string& path, const ReadFault& fault);

// The largest file taken for a saved game: a game of a million turns is smaller.
constexpr std::size_t MAX_SAVED_GAME_BYTES = std::size_t{64} << 20;

// The whole file at `path`, read only when it is a regular file of at most
// MAX_SAVED_GAME_BYTES; otherwise false with `fault` saying why. Given `cut`, a larger file is
// read up to that size instead, and `cut` says so.
bool readWholeFile(const std::string& path, std::string& text, ReadFault& fault,
                   bool* cut = nullptr);

// Reads the turns of a saved game with an XML parser, taking only what the game writes: one
// moveset element of move elements, each exactly as the writer makes it. On a fault returns false
// with the turns read before it in `turns`.
bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns, ReadFault& fault);

// The same, with the side the human played: BLACK when the file begins with the human side
// element the game writes for it, WHITE otherwise.
bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns,
                   std::int32_t& humanSide, ReadFault& fault);

// How a saved game was played, as the elements before its first move say, and whether it ended
// on a side's time, as the one after its last move says.
struct GameSetting {
    std::int32_t humanSide = WHITE;
    // The rules of chess when the rules element names them; a promoting turn's info then ends
    // with the piece the pawn became.
    RuleSet rules = RuleSet::ORVANT;
    // The FEN record of the position the game started from, when it was given one (see
    // records/start_position.h); empty for the initial position.
    std::string startFen;
    // The time control of a game played on clocks (off without), whose turns then each end
    // with the mover's time left; and the side whose time was up, when the file ends so
    // (NO_FACTION otherwise), with the line where it says so.
    TimeControl clock;
    std::int32_t timeUp = NO_FACTION;
    int timeUpLine = 0;
    // The game declared each draw by rule (threefold repetition, the fifty-move rule) as it
    // came, so that no turn follows one; the players of a PGN game may have played on.
    bool declaresDraws = true;
    // The turn the game declared them from when it went on from a PGN game played past one:
    // the turns before it stand as played, and the draws are counted afresh from the position
    // it starts from (see countDrawsAfresh in records/replay.h); 0 for from the start.
    std::int32_t drawsFrom = 0;
};

// The same, with how the game was played.
bool readSavedGame(const std::string& path, std::vector<RecordedTurn>& turns, GameSetting& setting,
                   ReadFault& fault);

// A saved game as its reader took it: how it was played, its turns, and, when the file is not
// whole, the fault that stopped the reader after them.
struct ReadGame {
    GameSetting setting;
    std::vector<RecordedTurn> turns;
    bool whole = false;
    ReadFault fault;

    // False for a file that is no saved game at all: a fault before its first move.
    bool isSavedGame() const { return whole || fault.moveIndex != 0; }
};

// The same, all in one.
ReadGame readSavedGame(const std::string& path);
