/*
 * Appends candidate moves for the side to move, square by square: the ordinary moves from
 * pieceMoves first, then en passant for a pawn or castling for a king. Nothing in these functions
 * asks whether a king is attacked, so castling out of or through check is also listed, and a
 * caller wanting legal moves must filter the result.
 */
#include "rules/chess/generation.h"

#include "rules/piece_moves.h"

namespace chess {

namespace {

bool isEmpty(const Board& board, int x, int y) {
    return squareAt(board, x, y).faction == NO_FACTION;
}

// A rook's castling: the right, king side or queen side, and the files it needs empty.
struct CastlingWay {
    int right;
    int kingToX;
    int firstEmptyX;
    int lastEmptyX;
};

// On the queen side files 2 to 4 must be empty, one more than the king crosses, because the rook
// passes over file 2.
constexpr CastlingWay WHITE_WAYS[] = {{WHITE_KING_SIDE, 7, 6, 7}, {WHITE_QUEEN_SIDE, 3, 2, 4}};
constexpr CastlingWay BLACK_WAYS[] = {{BLACK_KING_SIDE, 7, 6, 7}, {BLACK_QUEEN_SIDE, 3, 2, 4}};

void addCastling(const Position& position, int x, int y, std::vector<ChessMove>& out) {
    const int side = position.sideToMove;
    const int homeY = side == WHITE ? 1 : 8;
    if (x != 5 || y != homeY) {
        return;
    }
    for (const CastlingWay& way : side == WHITE ? WHITE_WAYS : BLACK_WAYS) {
        // The rook's square is not looked at, so the right must already be gone once the king or
        // that rook has left home.
        if ((position.castling & way.right) == 0) {
            continue;
        }
        bool clear = true;
        for (int between = way.firstEmptyX; between <= way.lastEmptyX; ++between) {
            clear = clear && isEmpty(position.board, between, homeY);
        }
        if (clear) {
            // Only the king's step is recorded, such as file 5 to 7; EMPTY means no promotion.
            out.push_back(ChessMove{Move{5, homeY, way.kingToX, homeY}, EMPTY});
        }
    }
}

void addEnPassant(const Position& position, int x, int y, std::vector<ChessMove>& out) {
    if (position.enPassant == NO_SQUARE) {
        return;
    }
    const int toX = position.enPassant % 8 + 1;
    const int toY = position.enPassant / 8 + 1;
    const int forward = piece_moves::forwardOf(position.sideToMove);
    // For index 44 the target is x = 5, y = 6, so a white pawn on d5 or f5 qualifies.
    if (toY == y + forward && (toX == x - 1 || toX == x + 1) && isEmpty(position.board, toX, toY)) {
        out.push_back(ChessMove{Move{x, y, toX, toY}, EMPTY});
    }
}

}  // namespace

void generateCandidates(const Position& position, std::vector<ChessMove>& out) {
    const Board& board = position.board;
    const int side = position.sideToMove;
    const int lastRank = side == WHITE ? 8 : 1;
    // generateFactionMoves puts each piece's block in front of the ones before, so walking
    // the squares from the highest gives the same order.
    for (int index = BOARD_SQUARES - 1; index >= 0; --index) {
        const Square& piece = board.squares[index];
        if (piece.faction != side) {
            continue;
        }
        const int x = index % 8 + 1;
        const int y = index / 8 + 1;
        const bool pawn = piece.value == PAWN;
        piece_moves::pieceMoves(piece_moves::BoardSquares{board}, piece.value, x, y, side,
                                [&](int toX, int toY) {
                                    // A pawn reaching the last rank must promote, so that target
                                    // yields one move for each kind in PROMOTIONS and none with
                                    // EMPTY.
                                    if (!pawn || toY != lastRank) {
                                        out.push_back(ChessMove{Move{x, y, toX, toY}, EMPTY});
                                        return;
                                    }
                                    for (const int kind : PROMOTIONS) {
                                        out.push_back(ChessMove{Move{x, y, toX, toY}, kind});
                                    }
                                });
        // pieceMoves receives just the board, not the en passant square or castling rights, so
        // these moves are added here.
        if (pawn) {
            addEnPassant(position, x, y, out);
        } else if (piece.value == KING) {
            addCastling(position, x, y, out);
        }
    }
}

}  // namespace chess
