#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "records/game_log.h"
#include "records/saved_game.h"
#include "records/saved_game_reader.h"
#include "rules/chess/legality.h"
#include "rules/validation.h"
#include "tests/run_program.h"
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

// The saved game the game would write for these moves under the rules of chess, in
// coordinate notation ("e1g1", "b7a8q"), played from the start; every move must be legal.
inline std::string chessSavedGameOfMoves(const std::vector<std::string>& moves) {
    chess::Position position = chess::initialPosition();
    GameLog log;
    log.chessRules = true;
    for (const std::string& name : moves) {
        bool found = false;
        for (const chess::ChessMove& move : chess::legalMoves(position)) {
            if (found || chess::coordinateName(move) != name) {
                continue;
            }
            found = true;
            position = chess::afterMove(position, move);
            const Square& to = squareAt(position.board, move.move.toX, move.move.toY);
            recordMove(log, move.move.fromX, move.move.fromY, move.move.toX, move.move.toY,
                       to.value, to.faction, move.promotion);
        }
        EXPECT_TRUE(found) << name << " is no legal move";
    }
    return savedGameText(log);
}

// The turns of the saved game in the SaveGames folder of `folder`.
inline std::vector<RecordedTurn> savedTurns(const std::filesystem::path& folder) {
    std::vector<RecordedTurn> turns;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "SaveGames")) {
        ReadFault fault;
        EXPECT_TRUE(readSavedGame(entry.path().string(), turns, fault)) << fault.what;
    }
    return turns;
}

// The first `turns` moves of a saved game's text (which has some), as a saved game: the reader
// takes any such cut, as a game stopped during the computer's think leaves one.
inline std::string firstMoves(const std::string& saved, int turns) {
    const std::string moveEnd = "    </move>\n";
    std::size_t end = saved.rfind('\n', saved.find("<move>")) + 1;
    for (int i = 0; i < turns; ++i) {
        end = saved.find(moveEnd, end) + moveEnd.size();
    }
    return saved.substr(0, end) + "</moveset>\n";
}

// A game under the rules of chess whose last move, b7a8q, promotes a pawn.
inline const std::vector<std::string> CHESS_PROMOTION_MOVES = {
    "a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6b7", "b8c6", "b7a8q"};
