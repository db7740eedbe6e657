#pragma once

#include <cstdint>
#include <list>

// One candidate move: the square a piece leaves and the square it goes to.
struct Move {
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
};

inline bool operator==(const Move& a, const Move& b) {
    return a.fromX == b.fromX && a.fromY == b.fromY && a.toX == b.toX && a.toY == b.toY;
}
inline bool operator!=(const Move& a, const Move& b) {
    return !(a == b);
}

// An ordered sequence that owns its Moves. The order is behaviour: the search examines
// candidates front to back, so generators decide it with addMove and prependMoves.
// A linked list lets prependMoves relink whole sets in constant time.
struct MoveSet {
    std::list<Move> moves;
};

// Puts the move at the back of the set.
void addMove(MoveSet& set, const Move& move);

// True when the set holds a move with exactly these four coordinates.
bool containsMove(const MoveSet& set, int fromX, int fromY, int toX, int toY);

// Moves every entry of `source`, in its order, in front of the entries of `target`.
void prependMoves(MoveSet& target, MoveSet& source);

void clearMoves(MoveSet& set);
