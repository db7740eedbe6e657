#pragma once

#include "console/game_options.h"
#include "console/resumed_game.h"
#include "records/replay.h"

// The exit status when the game to go on with cannot be had.
constexpr int RESUME_FAILED = 2;
// What the game exits with when its options cannot go together.
constexpr int USAGE_ERROR = 2;

// The whole run: console set-up with the colour test and greeting, one game under `Rules` (going
// on from `resumed` when there is one, else starting from `start` when there is one), the
// closing pause. Always returns 0.
template <typename Rules>
int runProgram(const GameOptions& options, const ResumedGame<Rules>* resumed = nullptr,
               const ReplayPosition<Rules>* start = nullptr);
