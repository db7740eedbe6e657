#pragma once

#include <cstdint>
#include <string>

#include "records/saved_game_reader.h"

// Reads the first game of the PGN file `file` to go on with, under the rules of chess, the
// human playing `humanSide`, since a PGN names no human. False, after the reason is reported on
// standard error behind "`program`: " as a saved game's is, when a move is not read or the game is
// over (mate, stalemate, insufficient material). A game that reached a draw by rule the players
// could claim (a threefold repetition, the fifty-move rule), or played on past one, goes on with
// the draws declared from its next turn (GameSetting::drawsFrom), counted from there.
bool readResumedPgn(const std::string& program, const std::string& file, std::int32_t humanSide,
                    ReadGame& read);
