#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/extra_entry.h"
#include "players/player.h"
#include "rules/board.h"
#include "rules/moves.h"

constexpr int PIECE_ROLE = 0;
constexpr int DESTINATION_ROLE = 1;

// What move entry needs of the game beyond the board, kept by the game: the extra keys, how a
// chosen piece's moves are listed and how the computer thinks. The defaults are a game of the
// default rules without the extra keys.
struct MoveEntry {
    bool extraKeys = false;
    // How a line at the piece prompt is read under the extra keys, a whole move's squares going
    // into `squares`; the game reads it under its rules, with its position and engine.
    std::function<ExtraEntry(const std::string& line, Move& squares)> readExtra;
    // Set when u is typed; the game loop takes the turns back and clears it.
    bool takeBackAsked = false;
    // A whole move typed at the piece prompt, whose destination askMove then takes instead of
    // asking for it.
    bool wholeMoveTyped = false;
    Move wholeMove;
    // Lists the moves of the piece on (file, rank); showPossibleMoves on the board when empty.
    std::function<void(int file, int rank)> listMoves;
    // The computer's think into its move fields, with its thinking lines and its AI timing; the
    // player's own think (Player::think) when empty.
    std::function<void(Player& computer)> think;
    // The hint's text when the computer's brain gives it itself (the strong brain); a search
    // on the game's engine when empty.
    std::function<std::string()> hintText;
};

// Obtains one move from the participant whose turn it is: the computer thinks and shows its
// squares as if typed, the human types them. True when both squares were accepted; "x" and
// "l" (and the end of input, which counts as "x") are reported through GameState, and what the
// extra keys asked for through `entry`.
bool askMove(Player& player, const Board& board, MoveEntry& entry, std::int32_t& fromX,
             std::int32_t& fromY, std::int32_t& toX, std::int32_t& toY);
// The same in a game of the default rules without the extra keys.
bool askMove(Player& player, const Board& board, std::int32_t& fromX, std::int32_t& fromY,
             std::int32_t& toX, std::int32_t& toY);

// How many columns the piece prompt of `player` takes ("HUMAN 1 :Enter the piece to move:    "),
// after which what is typed at it shows.
int piecePromptWidth(const Player& player);

// Reads one square for `role` into file and rank; for the piece square, checks that it holds
// one of the participant's pieces.
bool readSquare(const Player& player, const Board& board, MoveEntry& entry, int role,
                std::int32_t& file, std::int32_t& rank);
bool readSquare(const Player& player, const Board& board, int role, std::int32_t& file,
                std::int32_t& rank);

// Lists the moves of the piece on (file, rank).
void showPossibleMoves(const Board& board, int file, int rank);

// Lists `moves`, a piece's, each on a line of its own, or on the modern screen their
// destinations on one line, which the screen has room for whatever the piece.
void printPossibleMoves(const std::vector<Move>& moves);
