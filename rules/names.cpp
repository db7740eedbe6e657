/*
 * Builds the short texts for sides, squares and moves.
 */
#include "rules/names.h"

const char* sideName(std::int32_t faction) {
    if (faction == WHITE) {
        return "WHITE";
    }
    return faction == BLACK ? "BLACK" : nullptr;
}

const char* factionName(std::int32_t faction, NoSide spelling) {
    const char* name = sideName(faction);
    return name != nullptr ? name : noSideName(spelling);
}

std::string squareName(int x, int y) {
    // File 5 and rank 2 give 'a' + 4 and '0' + 2, so "e2".
    return {static_cast<char>('a' + x - 1), static_cast<char>('0' + y)};
}

std::string moveName(const Move& move) {
    // A default Move has fromX 0, which is off the board.
    if (!isOnBoard(move.fromX, move.fromY)) {
        return "0000";
    }
    return squareName(move.fromX, move.fromY) + squareName(move.toX, move.toY);
}
