#pragma once

#include <gtest/gtest.h>

#include <string>

#include "rules/board.h"
#include "rules/chess/fen.h"
#include "rules/fen.h"
#include "rules/moves.h"
#include "rules/names.h"

// A board from a FEN placement (the side field may be left out).
inline Board boardFromFen(const std::string& fen) {
    OrvantPosition position;
    std::string error;
    const std::string record = fen.find(' ') == std::string::npos ? fen + " w" : fen;
    EXPECT_TRUE(readFen(record, position, error)) << fen << ": " << error;
    return position.board;
}

// A position under the rules of chess from a whole FEN record.
inline chess::Position chessPositionFrom(const std::string& fen) {
    chess::Position position;
    std::string error;
    EXPECT_TRUE(chess::readFen(fen, position, error)) << fen << ": " << error;
    return position;
}

inline Board initialBoard() {
    Board board;
    setUpInitialPosition(board);
    return board;
}

// The moves of a set as "e2e3 e2e4", front to back.
inline std::string movesText(const MoveSet& set) {
    std::string text;
    for (const Move& move : set.moves) {
        if (!text.empty()) {
            text += ' ';
        }
        text += moveName(move);
    }
    return text;
}

// The piece-bearing fields of every square, for comparing positions.
inline std::string placementText(const Board& board) {
    std::string text;
    for (const Square& square : board.squares) {
        text += std::to_string(square.x) + std::to_string(square.y) + ":" +
                std::to_string(square.value) + "/" + std::to_string(square.faction) + " ";
    }
    return text;
}
