#pragma once

#include <array>
#include <cstdint>

// The side a piece or a participant belongs to.
enum Faction : std::int32_t { NO_FACTION = 0, WHITE = 1, BLACK = 2 };

// The kind of a piece, stored as its material value; the search sums these.
enum PieceValue : std::int32_t {
    EMPTY = 0,
    PAWN = 1,
    KNIGHT = 3,
    BISHOP = 4,
    ROOK = 6,
    QUEEN = 10,
    KING = 1000
};

// One cell of the board: its file and rank (1..8) and what stands on it.
struct Square {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t value = EMPTY;
    std::int32_t faction = NO_FACTION;
};

constexpr int BOARD_SQUARES = 64;

// The position: a flat value of 64 squares, copied freely by the search and the king test.
// `checkRefusals` belongs to one board only, so copies start it at 0 and assignment keeps the
// target's own count.
struct Board {
    std::array<Square, BOARD_SQUARES> squares;
    std::int32_t count = BOARD_SQUARES;
    std::int32_t checkRefusals = 0;

    Board();
    Board(const Board& other);
    Board& operator=(const Board& other);
    ~Board() = default;
};

// Cell index of file x and rank y, both 1..8: rank by rank from rank 1, file A first.
constexpr int squareIndex(int x, int y) {
    return (y - 1) * 8 + (x - 1);
}

constexpr bool isOnBoard(int x, int y) {
    return x >= 1 && x <= 8 && y >= 1 && y <= 8;
}

inline Square& squareAt(Board& board, int x, int y) {
    return board.squares[squareIndex(x, y)];
}
inline const Square& squareAt(const Board& board, int x, int y) {
    return board.squares[squareIndex(x, y)];
}

// "A" to "H" for files 1 to 8, "x" for anything else.
char fileLetter(int x);

// Places the 32 pieces of the starting position; other squares keep what they hold.
void setUpInitialPosition(Board& board);

// WHITE's opponent is BLACK and BLACK's is WHITE; any other value has none.
constexpr int opponentOf(int faction) {
    return faction == WHITE ? BLACK : faction == BLACK ? WHITE : NO_FACTION;
}
