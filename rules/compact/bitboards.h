#pragma once

#include <cstdint>

// Sets of squares as 64-bit words, bit i for the cell at index i of a Board (A1 is bit 0, H8
// bit 63), and the attack tables the fast search and perft read them with. The tables are
// built once, when the program starts.
namespace bitboards {

using Bitboard = std::uint64_t;

constexpr Bitboard bit(int square) {
    return Bitboard{1} << square;
}

constexpr Bitboard FILE_A = 0x0101010101010101ull;
constexpr Bitboard FILE_H = FILE_A << 7;
// The ranks a pawn's single step from its start rank lands on, for WHITE and for BLACK.
constexpr Bitboard RANK_3 = 0x0000000000FF0000ull;
constexpr Bitboard RANK_6 = 0x0000FF0000000000ull;

[[gnu::always_inline]] inline int popCount(Bitboard set) {
    return __builtin_popcountll(set);
}

// Lowest and highest square of a non-empty set.
[[gnu::always_inline]] inline int lowest(Bitboard set) {
    return __builtin_ctzll(set);
}
[[gnu::always_inline]] inline int highest(Bitboard set) {
    return 63 - __builtin_clzll(set);
}

struct SliderTable {
    Bitboard mask;
    Bitboard magic;
    unsigned shift;
    const Bitboard* attacks;
};

struct Tables {
    Bitboard knight[64];
    Bitboard king[64];
    // pawnCaptures[faction][square]: the two squares diagonally ahead of a pawn of that side.
    Bitboard pawnCaptures[3][64];
    // The squares strictly between two squares on one line or diagonal, else empty.
    Bitboard between[64][64];
    // The whole line or diagonal through two squares, else empty.
    Bitboard line[64][64];
    // What a rook and a bishop on a square would reach on an empty board.
    Bitboard rookRays[64];
    Bitboard bishopRays[64];
    SliderTable rook[64];
    SliderTable bishop[64];
};

extern const Tables tables;

inline Bitboard rookAttacks(int square, Bitboard occupied) {
    const SliderTable& entry = tables.rook[square];
    return entry.attacks[((occupied & entry.mask) * entry.magic) >> entry.shift];
}

inline Bitboard bishopAttacks(int square, Bitboard occupied) {
    const SliderTable& entry = tables.bishop[square];
    return entry.attacks[((occupied & entry.mask) * entry.magic) >> entry.shift];
}

}  // namespace bitboards
