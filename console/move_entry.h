#pragma once

#include <cstdint>

#include "players/player.h"
#include "rules/board.h"

constexpr int PIECE_ROLE = 0;
constexpr int DESTINATION_ROLE = 1;

// Obtains one move from the participant whose turn it is: the computer thinks and shows its
// squares as if typed, the human types them. True when both squares were accepted; "x" and
// "l" (and the end of input, which counts as "x") are reported through GameState.
bool askMove(Player& player, const Board& board, std::int32_t& fromX, std::int32_t& fromY,
             std::int32_t& toX, std::int32_t& toY);

// Reads one square for `role` into file and rank; for the piece square, checks that it holds
// one of the participant's pieces.
bool readSquare(const Player& player, const Board& board, int role, std::int32_t& file,
                std::int32_t& rank);

// Lists the moves of the piece on (file, rank).
void showPossibleMoves(const Board& board, int file, int rank);
