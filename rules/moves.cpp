/*
 * Edits and searches ordered move lists; a lookup walks from the front and stops at the first
 * match.
 */
#include "rules/moves.h"

void addMove(MoveSet& set, const Move& move) {
    set.moves.push_back(move);
}

bool containsMove(const MoveSet& set, int fromX, int fromY, int toX, int toY) {
    const Move wanted{fromX, fromY, toX, toY};
    for (const Move& move : set.moves) {
        if (move == wanted) {
            return true;
        }
    }
    return false;
}

void prependMoves(MoveSet& target, MoveSet& source) {
    if (&target == &source) {
        return;
    }
    // Splicing relinks the nodes and leaves `source` empty, which is why the same set was ruled
    // out above.
    target.moves.splice(target.moves.begin(), source.moves);
}

void clearMoves(MoveSet& set) {
    set.moves.clear();
}
