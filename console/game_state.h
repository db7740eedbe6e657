#pragma once

#include <cstdint>

// How the game stands, shared by move entry (which reports "x" and "l") and the game loop.
extern std::int32_t GameState;

constexpr std::int32_t GAME_RUNNING = 0;
constexpr std::int32_t GAME_OVER = 1;
// "l" was typed: from now on a refused entry ends the turn instead of being asked again.
constexpr std::int32_t GAME_TURNS_END_ON_REFUSAL = 2;
constexpr std::int32_t GAME_REFUSAL_LIMIT = 3;
