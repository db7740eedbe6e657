/*
 * Converts between Board and CompactBoard and checks that the incremental state still matches.
 * isConsistent makes the round trip: boardOf rebuilds a Board from the compact state, loadCompact
 * derives the sets and sums from it again, and sameState compares the two. abortOnDrift wraps that
 * test for makeMove and unmakeMove, which call it in checked builds.
 */
#include "rules/compact/compact_board.h"

#include <cstdio>
#include <cstdlib>

namespace compact {

using namespace bitboards;

bool loadCompact(const Board& board, CompactBoard& compact) {
    compact = CompactBoard{};
    for (int square = 0; square < BOARD_SQUARES; ++square) {
        const Square& cell = board.squares[square];
        if (cell.value == EMPTY && cell.faction == NO_FACTION) {
            continue;
        }
        const int kind = kindNumberOf(cell.value);
        if (kind == 0 || (cell.faction != WHITE && cell.faction != BLACK)) {
            // By now `compact` holds the cells before this one, so its contents are only partial
            // after false.
            return false;
        }
        compact.side[cell.faction] |= bit(square);
        compact.kind[kind] |= bit(square);
        compact.kindAt[square] = static_cast<std::uint8_t>(kind);
        compact.material[cell.faction] += cell.value;
    }
    return true;
}

Board boardOf(const CompactBoard& compact) {
    Board board;
    for (int square = 0; square < BOARD_SQUARES; ++square) {
        Square& cell = board.squares[square];
        const int kind = compact.kindAt[square];
        // A kind number out of range becomes -1 instead of reading past KIND_VALUE.
        cell.value = kind < CompactBoard::KINDS ? KIND_VALUE[kind] : -1;
        cell.faction = (compact.side[WHITE] & bit(square))   ? WHITE
                       : (compact.side[BLACK] & bit(square)) ? BLACK
                                                             : NO_FACTION;
    }
    return board;
}

bool sameState(const CompactBoard& a, const CompactBoard& b) {
    for (int kind = 0; kind < CompactBoard::KINDS; ++kind) {
        if (a.kind[kind] != b.kind[kind]) {
            return false;
        }
    }
    return a.side[WHITE] == b.side[WHITE] && a.side[BLACK] == b.side[BLACK] &&
           a.kindAt == b.kindAt && a.material[WHITE] == b.material[WHITE] &&
           a.material[BLACK] == b.material[BLACK];
}

bool isConsistent(const CompactBoard& compact) {
    // Tested first because boardOf would hide an overlap: a square in both side sets comes out as
    // WHITE. sameState does not compare side[NO_FACTION], so it is tested here too.
    if ((compact.side[WHITE] & compact.side[BLACK]) != 0 || compact.side[NO_FACTION] != 0) {
        return false;
    }
    CompactBoard fresh;
    return loadCompact(boardOf(compact), fresh) && sameState(fresh, compact);
}

void abortOnDrift(const CompactBoard& compact, const char* where) {
    if (!isConsistent(compact)) {
        std::fprintf(stderr, "the compact position drifted from its board after %s\n", where);
        std::abort();
    }
}

}  // namespace compact
