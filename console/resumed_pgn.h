#pragma once

#include <cstdint>
#include <string>

#include "records/saved_game_reader.h"

// Reads the first game of the PGN file `file` to go on with, under the rules of chess, the
// human playing `humanSide`, since a PGN names no human. False, after the reason is reported on
// standard error behind "`program`: " as a saved game's is, when a move is not read, the game is
// over, or it passed a draw by rule, which the game declares as it comes: a saved game going on
// past one could not be resumed.
bool readResumedPgn(const std::string& program, const std::string& file, std::int32_t humanSide,
                    ReadGame& read);
