#pragma once

#include <string>
#include <vector>

#include "records/game_log.h"
#include "records/saved_game.h"
#include "rules/validation.h"
#include "tests/test_helpers.h"

// The saved game the game would write for these moves ("e2e4"), played from the start, each
// side in turn; every move must be one the rules take.
inline std::string savedGameOfMoves(const std::vector<std::string>& moves) {
    Board board = initialBoard();
    GameLog log;
    int side = WHITE;
    std::ostream silent(nullptr);
    for (const std::string& move : moves) {
        const int fromX = move[0] - 'a' + 1;
        const int fromY = move[1] - '0';
        const int toX = move[2] - 'a' + 1;
        const int toY = move[3] - '0';
        EXPECT_TRUE(tryMove(fromX, fromY, board, toX, toY, side, silent)) << move;
        const Square& to = squareAt(board, toX, toY);
        recordMove(log, fromX, fromY, toX, toY, to.value, to.faction);
        side = opponentOf(side);
    }
    return savedGameText(log);
}
