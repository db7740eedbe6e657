#pragma once

#include <cstdint>

// The random numbers a position's key is the exclusive-or of: one per piece kind, side and
// square, one for the side to move, one per set of castling rights and one per en passant
// file. Fixed at compile time, so keys are the same in every run.
namespace strong::zobrist {

struct Keys {
    std::uint64_t piece[3][7][64];
    std::uint64_t blackToMove;
    std::uint64_t castling[16];
    std::uint64_t enPassantFile[8];
};

extern const Keys keys;

}  // namespace strong::zobrist
