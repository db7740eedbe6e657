#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/replay/replay_output.h"

// The replay's plain form: "Start" and the starting board, each turn and the board after it,
// then the final position as FEN. The boards are the game's own diagram, which the screen
// draws on standard output, so all of it goes there, whatever `out` is.
std::unique_ptr<ReplayOutput> boardsOutput(const std::string& fileName, std::ostream& out);
