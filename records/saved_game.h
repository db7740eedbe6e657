#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "records/game_log.h"

// Stores the timestamp name of the current local time in the log.
void makeTimestampName(GameLog& log);

// The saved-game XML of the log's move history.
std::string savedGameText(const GameLog& log);

// Writes the move history into a new file in the log's saved-games folder and says where on
// `console`. An existing file is never replaced: a game saved in the same second as another
// gets a numbered name. A file that could not be written is reported as such.
void saveGame(GameLog& log, std::ostream& console);

void writeCoordinates(std::ostream& out, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                      std::int32_t toY);
void writeFaction(std::ostream& out, std::int32_t faction);
void writePieceType(std::ostream& out, std::int32_t pieceValue);
