#pragma once

#include <cstdint>

#include "rules/board.h"

// Every kind of piece, once, with all the program says of it: its value (which is also how a
// Board names the kind, and what the search sums), its letter in FEN and in standard
// algebraic notation (upper case for WHITE; the pawn's is left out of a move), its symbol on
// the board (the rook shows as "C") and its name in the saved game. The position reader, the
// board view, the records, the replay and the compact position all read it; the compact
// position numbers the kinds by their place here, from 1.
struct PieceKind {
    PieceValue value;
    char letter;
    char glyph;
    const char* name;
};

// In order of value, so that a walk from the back meets the most valuable kind first.
constexpr PieceKind PIECE_KINDS[] = {{PAWN, 'P', 'P', "PAWN"},     {KNIGHT, 'N', 'N', "KNIGHT"},
                                     {BISHOP, 'B', 'B', "BISHOP"}, {ROOK, 'R', 'C', "ROOK"},
                                     {QUEEN, 'Q', 'Q', "QUEEN"},   {KING, 'K', 'K', "KING"}};
constexpr int PIECE_KIND_COUNT = sizeof PIECE_KINDS / sizeof PIECE_KINDS[0];

// The place of a value's kind in PIECE_KINDS, counted from 1; 0 for EMPTY and for any value
// that names no kind.
constexpr int kindNumberOf(std::int32_t value) {
    for (int place = 0; place < PIECE_KIND_COUNT; ++place) {
        if (PIECE_KINDS[place].value == value && value != EMPTY) {
            return place + 1;
        }
    }
    return 0;
}

// The kind of a piece value, or nullptr for a value that names no kind.
const PieceKind* pieceKindOf(std::int32_t value);

// The kind whose upper-case letter is `letter`, or nullptr.
const PieceKind* pieceKindOfLetter(char letter);
