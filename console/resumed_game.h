#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/game_log.h"
#include "rules/board.h"

// A saved game to go on with: the position its turns lead to and the turns as the file
// records them, which become the new game's history.
struct ResumedGame {
    std::string file;
    Board board;
    std::vector<MoveRecord> moves;
};

// Reads and replays the saved game `file` as orvant-replay does. False, after the reason is
// reported on standard error behind "`program`: ", when the game cannot go on from it: the file
// cannot be read, is not a saved game, does not replay, or ends with a king gone.
bool loadResumedGame(const std::string& program, const std::string& file, ResumedGame& game);

// The game goes on from `game`: its turns go into the log as they were recorded, and its file
// is spared by the clean-up of leftovers.
void restoreHistory(const ResumedGame& game, GameLog& log);
