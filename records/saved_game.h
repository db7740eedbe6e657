#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "records/game_log.h"

// Stores the timestamp name of the current local time in the log.
void makeTimestampName(GameLog& log);

// The saved-game XML of the log's move history.
std::string savedGameText(const GameLog& log);

// The size of the saved game of a log as it grows, so that a game ends before its saved game
// would be larger than the reader takes, and can always be resumed.
struct SavedGameSize {
    std::size_t bytes = 0;
    bool chessRules = false;
    bool clock = false;
    explicit SavedGameSize(const GameLog& log);
    // Counts one more turn of the log.
    void add(const MoveRecord& record);
    // True while a turn of any kind still fits.
    bool hasRoomForATurn() const;
};

// True when `name` has the form of a saved game's name as saveGame makes them, numbered or not.
bool isSavedGameName(const std::string& name);

// Writes the move history into a new file in the log's saved-games folder and says where on
// `console`. An existing file is never replaced: a game saved in the same second as another
// gets a numbered name. A file that could not be written is reported as such.
void saveGame(GameLog& log, std::ostream& console);

void writeCoordinates(std::ostream& out, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                      std::int32_t toY);
void writeFaction(std::ostream& out, std::int32_t faction);
void writePieceType(std::ostream& out, std::int32_t pieceValue);
