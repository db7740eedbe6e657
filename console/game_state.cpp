/*
 * Defines the single GameState shared across the game, starting as running.
 */
#include "console/game_state.h"

std::int32_t GameState = GAME_RUNNING;
