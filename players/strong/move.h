#pragma once

#include <cstdint>

// A move of the strong brain packed into 16 bits, as the transposition table stores it: the
// two square indices and the kind a pawn becomes (0 for none, else the compact kind number).
// Castling and en passant are told from the position when the move is made.
namespace strong {

using Move = std::uint16_t;

constexpr Move NO_MOVE = 0;

constexpr Move makeMove(int from, int to, int promotion = 0) {
    return static_cast<Move>(from | (to << 6) | (promotion << 12));
}
constexpr int fromOf(Move move) {
    return move & 63;
}
constexpr int toOf(Move move) {
    return (move >> 6) & 63;
}
constexpr int promotionOf(Move move) {
    return move >> 12;
}

// Moves of one node, generated into a fixed buffer.
struct MoveList {
    static constexpr int CAPACITY = 256;
    Move moves[CAPACITY];
    int count = 0;
    void add(Move move) { moves[count++] = move; }
};

}  // namespace strong
