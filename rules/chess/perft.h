#pragma once

#include <cstdint>

#include "rules/chess/position.h"

namespace chess {

// The number of legal move sequences of length `depth`, by generating candidates and testing
// each on a copy of the position: the reference the fast count is held to.
std::uint64_t plainPerft(const Position& position, int depth);

}  // namespace chess
