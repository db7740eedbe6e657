#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/replay/replay_output.h"

// The position after each turn as a FEN record, one line a turn.
std::unique_ptr<ReplayOutput> fenOutput(const std::string& fileName, std::ostream& out);
