/*
 * Decides legality by trial: isLegal plays a candidate on a copy of the position with afterMove
 * and asks isInCheck whether the mover's king can be hit there. isInCheck rests on isAttacked,
 * which runs the shared piece walks for the attacker's pieces instead of keeping separate attack
 * rules. Castling also needs two squares tested on the board before the move. legalMoves filters
 * the generated candidates this way and keeps their order.
 */
#include "rules/chess/legality.h"

#include <cstdlib>

#include "rules/chess/generation.h"
#include "rules/piece_moves.h"

namespace chess {

namespace {

// A board as the walks read it, with (x, y) held by the defender whatever stands there.
struct WithTarget {
    const Board& board;
    int x;
    int y;
    int defender;
    int sideAt(int atX, int atY) const {
        return atX == x && atY == y ? defender : squareAt(board, atX, atY).faction;
    }
    bool isFree(int atX, int atY) const {
        return !(atX == x && atY == y) && squareAt(board, atX, atY).value == EMPTY;
    }
};

// The castling rights a move onto or off a square takes away: the king's square both, a
// rook's home its own.
int rightsLostAt(int index) {
    switch (index) {
        case squareIndex(5, 1):
            return WHITE_KING_SIDE | WHITE_QUEEN_SIDE;
        case squareIndex(8, 1):
            return WHITE_KING_SIDE;
        case squareIndex(1, 1):
            return WHITE_QUEEN_SIDE;
        case squareIndex(5, 8):
            return BLACK_KING_SIDE | BLACK_QUEEN_SIDE;
        case squareIndex(8, 8):
            return BLACK_KING_SIDE;
        case squareIndex(1, 8):
            return BLACK_QUEEN_SIDE;
        default:
            return 0;
    }
}

// Copies value and faction only: a Square's x and y name the cell and must stay, since isInCheck
// reads the king's place from them. Whatever stood on the target is overwritten, and the two
// squares must differ or the piece is erased.
void moveContents(Board& board, int fromX, int fromY, int toX, int toY) {
    Square& from = squareAt(board, fromX, fromY);
    Square& to = squareAt(board, toX, toY);
    to.value = from.value;
    to.faction = from.faction;
    from.value = EMPTY;
    from.faction = NO_FACTION;
}

}  // namespace

bool isAttacked(const Board& board, int x, int y, int attacker) {
    const WithTarget squares{board, x, y, opponentOf(attacker)};
    for (int index = 0; index < BOARD_SQUARES; ++index) {
        const Square& piece = board.squares[index];
        if (piece.faction != attacker) {
            continue;
        }
        bool hits = false;
        // Turns the cell index back into coordinates: index 12 gives x 5, y 2.
        piece_moves::pieceMoves(squares, piece.value, index % 8 + 1, index / 8 + 1, attacker,
                                [&](int toX, int toY) { hits = hits || (toX == x && toY == y); });
        if (hits) {
            return true;
        }
    }
    return false;
}

bool isInCheck(const Board& board, int side) {
    for (const Square& square : board.squares) {
        if (square.value == KING && square.faction == side &&
            isAttacked(board, square.x, square.y, opponentOf(side))) {
            return true;
        }
    }
    return false;
}

bool isCastling(const Board& board, const Move& move) {
    return squareAt(board, move.fromX, move.fromY).value == KING &&
           std::abs(move.toX - move.fromX) == 2;
}

bool isEnPassant(const Position& position, const Move& move) {
    return squareAt(position.board, move.fromX, move.fromY).value == PAWN &&
           move.toX != move.fromX && position.enPassant == squareIndex(move.toX, move.toY) &&
           squareAt(position.board, move.toX, move.toY).faction == NO_FACTION;
}

Position afterMove(const Position& position, const ChessMove& candidate) {
    const Move& move = candidate.move;
    Position next = position;
    Board& board = next.board;
    // Refers to the old board, so the kind stays readable after the copy's squares change.
    const Square& moving = squareAt(position.board, move.fromX, move.fromY);
    const bool pawn = moving.value == PAWN;
    const bool capture = squareAt(position.board, move.toX, move.toY).faction != NO_FACTION;
    if (isEnPassant(position, move)) {
        // The captured pawn stands on the destination's file but on the start's rank: e5d6 empties
        // d5.
        Square& taken = squareAt(board, move.toX, move.fromY);
        taken.value = EMPTY;
        taken.faction = NO_FACTION;
    } else if (isCastling(position.board, move)) {
        const bool kingSide = move.toX > move.fromX;
        // The rook goes from file 8 to 6 or from file 1 to 4, which is the square the king
        // crosses.
        moveContents(board, kingSide ? 8 : 1, move.fromY, kingSide ? 6 : 4, move.fromY);
    }
    moveContents(board, move.fromX, move.fromY, move.toX, move.toY);
    if (candidate.promotion != EMPTY) {
        squareAt(board, move.toX, move.toY).value = candidate.promotion;
    }
    // Both ends count, because a capture on a rook's home ends that right too: a rook going from
    // h1 to h8 clears both king side rights.
    next.castling &= ~(rightsLostAt(squareIndex(move.fromX, move.fromY)) |
                       rightsLostAt(squareIndex(move.toX, move.toY)));
    // For e2e4 the rank is (2 + 4) / 2 = 3, so e3 is kept, whether or not an enemy pawn could
    // capture there.
    next.enPassant = pawn && std::abs(move.toY - move.fromY) == 2
                         ? squareIndex(move.fromX, (move.fromY + move.toY) / 2)
                         : NO_SQUARE;
    next.halfMoveClock = pawn || capture ? 0 : position.halfMoveClock + 1;
    if (position.sideToMove == BLACK) {
        ++next.fullMoveNumber;
    }
    next.sideToMove = opponentOf(position.sideToMove);
    return next;
}

bool isLegal(const Position& position, const ChessMove& candidate) {
    const Move& move = candidate.move;
    const int side = position.sideToMove;
    const int enemy = opponentOf(side);
    if (isCastling(position.board, move)) {
        // From file 5 to 7 this is 6, from 5 to 3 it is 4. The landing square is left to the check
        // after the move.
        const int passedX = (move.fromX + move.toX) / 2;
        if (isAttacked(position.board, move.fromX, move.fromY, enemy) ||
            isAttacked(position.board, passedX, move.fromY, enemy)) {
            return false;
        }
    }
    // Uses the saved side, because afterMove has already passed the turn.
    return !isInCheck(afterMove(position, candidate).board, side);
}

std::vector<ChessMove> legalMoves(const Position& position) {
    std::vector<ChessMove> candidates;
    generateCandidates(position, candidates);
    std::vector<ChessMove> legal;
    for (const ChessMove& candidate : candidates) {
        if (isLegal(position, candidate)) {
            legal.push_back(candidate);
        }
    }
    return legal;
}

}  // namespace chess
