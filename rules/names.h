#pragma once

#include <cstdint>
#include <string>

#include "rules/board.h"
#include "rules/moves.h"

// The names the program gives pieces, sides, squares and moves, each kept once here for the
// position reader, the board view, the records, the replay and the tools.

// The names of one kind of piece: its letter in FEN and in standard algebraic notation (upper
// case for WHITE; the pawn's is left out of a move), its symbol on the board (the rook shows
// as "C") and its name in the saved game.
struct PieceNames {
    PieceValue value;
    char letter;
    char glyph;
    const char* name;
};

constexpr PieceNames PIECE_NAMES[] = {{PAWN, 'P', 'P', "PAWN"},     {KNIGHT, 'N', 'N', "KNIGHT"},
                                      {BISHOP, 'B', 'B', "BISHOP"}, {ROOK, 'R', 'C', "ROOK"},
                                      {QUEEN, 'Q', 'Q', "QUEEN"},   {KING, 'K', 'K', "KING"}};

// The names of a piece value, or nullptr for a value that names no kind.
const PieceNames* pieceNamesOf(std::int32_t value);

// The names of the kind whose upper-case letter is `letter`, or nullptr.
const PieceNames* pieceNamesOfLetter(char letter);

// "WHITE" and "BLACK"; nullptr for any other value, which each user names in its own way.
const char* sideName(std::int32_t faction);

// Lower-case square name of file x and rank y, both 1..8, such as "e2".
std::string squareName(int x, int y);

// A move as its two squares, "e2e4"; "0000" for a search's report of no move.
std::string moveName(const Move& move);
