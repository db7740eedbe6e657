/*
 * Scans the squares for kings, stopping once both sides have one.
 */
#include "rules/outcome.h"

bool findWinner(const Board& board, std::int32_t& winner) {
    winner = NO_FACTION;
    bool whiteSeen = false;
    bool blackSeen = false;
    for (const Square& square : board.squares) {
        if (square.value == KING) {
            whiteSeen = whiteSeen || square.faction == WHITE;
            blackSeen = blackSeen || square.faction == BLACK;
        }
        if (whiteSeen && blackSeen) {
            return true;
        }
    }
    // At most one side's king was seen, so a false return never leaves NO_FACTION.
    winner = whiteSeen ? WHITE : BLACK;
    return false;
}
