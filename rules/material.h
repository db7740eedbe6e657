#pragma once

#include <cstdint>

#include "rules/board.h"

// Sums the values of each side's pieces: the material that the computer's evaluation and the
// replay's chart of the balance both read. A square of no side counts for neither.
void countMaterial(const Board& position, std::int32_t& white, std::int32_t& black);
