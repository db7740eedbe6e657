#include "rules/compact/compact_board.h"

#include <cstdio>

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
        cell.value = kind < CompactBoard::KINDS ? KIND_VALUE[kind] : -1;
        cell.faction = (compact.side[WHITE] & bit(square))   ? WHITE
                       : (compact.side[BLACK] & bit(square)) ? BLACK
                                                             : NO_FACTION;
    }
    return board;
}

bool isConsistent(const CompactBoard& compact) {
    if ((compact.side[WHITE] & compact.side[BLACK]) != 0 || compact.side[NO_FACTION] != 0 ||
        compact.kind[0] != 0) {
        return false;
    }
    CompactBoard fresh;
    if (!loadCompact(boardOf(compact), fresh)) {
        return false;
    }
    for (int kind = 0; kind < CompactBoard::KINDS; ++kind) {
        if (fresh.kind[kind] != compact.kind[kind]) {
            return false;
        }
    }
    return fresh.side[WHITE] == compact.side[WHITE] && fresh.side[BLACK] == compact.side[BLACK] &&
           fresh.kindAt == compact.kindAt && fresh.material[WHITE] == compact.material[WHITE] &&
           fresh.material[BLACK] == compact.material[BLACK];
}

void abortOnDrift(const CompactBoard& compact, const char* where) {
    if (!isConsistent(compact)) {
        std::fprintf(stderr, "the compact position drifted from its board after %s\n", where);
        std::abort();
    }
}

}  // namespace compact
