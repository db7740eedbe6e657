#pragma once

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/chess/ending.h"
#include "rules/chess/legality.h"
#include "tests/chess_games.h"

// e2e4, then moves that take nothing, move no pawn and never make a position twice, until
// `plies` in all: a game that reaches the fifty-move rule without another ending.
inline std::vector<std::string> quietGame(std::size_t plies) {
    chess::Position position = chess::initialPosition();
    std::vector<std::string> moves;
    std::set<std::string> seen;
    std::vector<std::string> earlier;
    const auto play = [&](const chess::ChessMove& move) {
        earlier.push_back(chess::repetitionKey(position));
        position = chess::afterMove(position, move);
        seen.insert(chess::repetitionKey(position));
        moves.push_back(chess::coordinateName(move));
    };
    play({Move{5, 2, 5, 4}, EMPTY});
    while (moves.size() < plies) {
        bool played = false;
        for (const chess::ChessMove& move : chess::legalMoves(position)) {
            const Board& board = position.board;
            if (played || squareAt(board, move.move.fromX, move.move.fromY).value == PAWN ||
                squareAt(board, move.move.toX, move.move.toY).value != EMPTY) {
                continue;
            }
            const chess::Position next = chess::afterMove(position, move);
            if (seen.count(chess::repetitionKey(next)) != 0 ||
                (moves.size() + 1 < plies &&
                 chess::endingOf(next, earlier) != chess::Ending::NONE)) {
                continue;
            }
            play(move);
            played = true;
        }
        if (!played) {
            ADD_FAILURE() << "no quiet move after " << moves.size() << " plies";
            break;
        }
    }
    return moves;
}

// A game under the rules of chess, in coordinate notation from the start, whose last move ends
// it, with the ending as the game says it inside a sentence.
struct EndedChessGame {
    const char* shows;
    std::vector<std::string> moves;
    const char* ending;
};

inline std::vector<EndedChessGame> endedChessGames() {
    return {
        {"a mate", {"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}, "checkmate"},
        {"a stalemate",
         {"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6", "c7d7",
          "e8f7", "d7b7", "d8d3", "b7b8", "d3h7", "b8c8", "f7g6", "c8e6"},
         "draw by stalemate"},
        {"a threefold repetition",
         {"g1f3", "b8c6", "b1c3", "c6b8", "c3b1", "g8f6", "f3g1", "f6g8", "g1f3"},
         "draw by threefold repetition"},
        {"the fifty-move rule", quietGame(101), "draw by the fifty-move rule"},
        {"insufficient material", CHESS_INSUFFICIENT_MATERIAL, "draw by insufficient material"},
    };
}

// The game with one move more after its end: the first legal one, which a draw by rule leaves.
inline std::vector<std::string> withMoveAfterTheEnd(std::vector<std::string> moves) {
    chess::Position position = chess::initialPosition();
    for (const std::string& name : moves) {
        for (const chess::ChessMove& move : chess::legalMoves(position)) {
            if (chess::coordinateName(move) == name) {
                position = chess::afterMove(position, move);
                break;
            }
        }
    }
    const std::vector<chess::ChessMove> after = chess::legalMoves(position);
    EXPECT_FALSE(after.empty()) << "no move after the end";
    if (!after.empty()) {
        moves.push_back(chess::coordinateName(after.front()));
    }
    return moves;
}

// "e2e4" as a saved game's coordinates: "(E,2)-(E,4)".
inline std::string recordedCoordinates(const std::string& move) {
    const auto square = [&](std::size_t at) {
        return std::string("(") + static_cast<char>(move[at] - 'a' + 'A') + "," + move[at + 1] +
               ")";
    };
    return square(0) + "-" + square(2);
}
