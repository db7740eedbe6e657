#pragma once

#include <string>

#include "records/replay.h"

// The exit status when the position --fen gives cannot be played from.
constexpr int START_REFUSED = 2;

// Reads the --fen position `fen` under `Rules` into `start`. False, after the reason is
// reported on standard error behind "`program`: --fen: ", when no game starts from it: the rules
// refuse it as the bench does, a side has not exactly one king, the side not to move is in
// check, or the game is already over there (a mate, a draw the rules declare).
template <typename Rules>
bool readStartOption(const std::string& program, const std::string& fen,
                     ReplayPosition<Rules>& start);
