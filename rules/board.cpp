/*
 * Builds and copies board values and sets out the starting pieces. The constructor gives each cell
 * its coordinates, and placeRank leaves those alone, writing only the value and faction of the
 * cells in one rank.
 */
#include "rules/board.h"

Board::Board() {
    for (int y = 1; y <= 8; ++y) {
        for (int x = 1; x <= 8; ++x) {
            squareAt(*this, x, y) = Square{x, y, EMPTY, NO_FACTION};
        }
    }
}

Board::Board(const Board& other) : squares(other.squares), count(other.count) {}

Board& Board::operator=(const Board& other) {
    count = other.count;
    squares = other.squares;
    return *this;
}

char fileLetter(int x) {
    // The range test comes first, so file 0 or 9 gives 'x'; file 3 gives 'A' + 2, which is 'C'.
    return x >= 1 && x <= 8 ? static_cast<char>('A' + x - 1) : 'x';
}

namespace {

constexpr std::array<PieceValue, 8> BACK_RANK = {ROOK, KNIGHT, BISHOP, QUEEN,
                                                 KING, BISHOP, KNIGHT, ROOK};

void placeRank(Board& board, int y, Faction faction, bool pawns) {
    for (int x = 1; x <= 8; ++x) {
        Square& square = squareAt(board, x, y);
        square.value = pawns ? PAWN : BACK_RANK[x - 1];
        square.faction = faction;
    }
}

}  // namespace

void setUpInitialPosition(Board& board) {
    placeRank(board, 1, WHITE, false);
    placeRank(board, 2, WHITE, true);
    placeRank(board, 7, BLACK, true);
    placeRank(board, 8, BLACK, false);
}
