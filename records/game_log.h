#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/time_control.h"
#include "records/record_folders.h"
#include "rules/board.h"
#include "rules/moves.h"

// One recorded turn: its squares, its number in the game, and what its destination held at
// the end of the turn; under the rules of chess also the kind a promoting pawn became (EMPTY
// for any other turn); in a game with a clock the mover's time left after it, increment
// added (-1 without a clock).
struct MoveRecord : Move {
    std::int32_t moveIndex = 0;
    std::int32_t pieceValue = 0;
    std::int32_t faction = 0;
    std::int32_t promotion = EMPTY;
    std::int64_t clockLeftMs = -1;
};

// One think of the computer: which brain, how deep, for which side, how long and how far.
struct AITiming {
    std::int32_t recordNumber = 0;
    std::int32_t brainKind = 0;
    std::int32_t depth = 0;
    std::int32_t faction = 0;
    std::int64_t seconds = 0;
    std::int32_t nodes = 0;
    // The strong brain's strength (0: full) and the seed of its choices, which its records
    // name so that a game can be played again.
    std::int32_t elo = 0;
    std::uint64_t seed = 0;
};

// The in-memory record of one run: the move history and the AI timing log, written to the
// two record files when the game is over.
struct GameLog {
    const char* saveGamesFolder = record_folders::SAVE_GAMES_FOLDER;
    const char* aiTimingsFolder = record_folders::AI_TIMINGS_FOLDER;
    const char* aiTimingsFileName = record_folders::AI_TIMINGS_FILE;
    // The side the human plays, which the saved game names when it is BLACK.
    std::int32_t humanSide = WHITE;
    // True for a game under the rules of chess, which the saved game names.
    bool chessRules = false;
    // The FEN record of the position a game given one started from, which the saved game
    // holds; empty for the initial position.
    std::string startFen;
    // The game's time control, which the saved game names when it has one, and the side whose
    // time was up when that ended the game.
    TimeControl clock;
    std::int32_t timeUp = NO_FACTION;
    // The turn from which on the game declares draws by rule, which the saved game holds when
    // it is not 0; 0 for a game that declared them from its start.
    std::int32_t drawsFrom = 0;
    std::int32_t moveCount = 0;
    std::int32_t timingCount = 0;
    std::array<char, 512> timestampName{};
    // The saved game this run went on from, if any, which the clean-up of leftovers spares.
    std::string resumedFrom;
    std::vector<MoveRecord> moves;
    std::vector<AITiming> timings;
};

// The program's one log.
extern GameLog gameLog;

void recordMove(GameLog& log, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                std::int32_t toY, std::int32_t pieceValue, std::int32_t faction,
                std::int32_t promotion = EMPTY);

void recordAITiming(GameLog& log, std::int32_t brainKind, std::int32_t depth, std::int32_t faction,
                    std::int64_t seconds, std::int32_t nodes, std::int32_t elo = 0,
                    std::uint64_t seed = 0);

// Writes one timing as its line of the AI timing file, starting with a space; the strong
// brain's ends with its strength and seed.
void printAITiming(std::ostream& out, std::int32_t recordNumber, std::int32_t brainKind,
                   std::int32_t depth, std::int32_t faction, std::int64_t seconds,
                   std::int32_t nodes, std::int32_t elo = 0, std::uint64_t seed = 0);
