#pragma once

#include <ostream>
#include <string>

#include "records/game_log.h"

// The record folders of a game kept in a folder of the player's choice.
struct RecordsFolder {
    std::string saveGames;
    std::string aiTimings;
};

// Points `log` at `folder`/SaveGames/ and `folder`/AITimings/, making whichever of them (and
// of the folders above them) is missing: the one case in which the game makes folders. A
// folder that cannot be made is said on `console`, and the game goes on: its end reports the
// record that could not be written. `records` holds the names for as long as `log` is used.
void useRecordsFolder(const std::string& folder, RecordsFolder& records, GameLog& log,
                      std::ostream& console);
