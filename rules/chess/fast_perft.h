#pragma once

#include <cstdint>

#include "rules/chess/position.h"

namespace chess {

// The number of legal move sequences of length `depth`, on the compact position where the
// board has one (always, for a position the FEN reader or a game made), else by plainPerft.
std::uint64_t perft(const Position& position, int depth);

}  // namespace chess
