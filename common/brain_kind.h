#pragma once

#include <cstdint>

// The kinds of brain a turn is thought with, by the number the AI timing file records for
// them: the computer's minimax search, the strong brain's alpha-beta, or none (a turn that
// nobody searched). The players
// give their kind and the records name it, so the numbers live here, where both take them.
constexpr std::int32_t NO_BRAIN = 0;
constexpr std::int32_t MINIMAX_BRAIN = 1;
constexpr std::int32_t STRONG_BRAIN = 2;
