#include "rules/validation.h"

#include "rules/movegen.h"
#include "rules/piece_moves.h"

namespace {

// True when (toX, toY) is among the destinations the rules give the piece on (fromX, fromY).
// Membership does not depend on the order, so no MoveSet is built.
bool pieceMayMove(const Board& board, int fromX, int fromY, int toX, int toY) {
    bool found = false;
    piece_moves::boardPieceMoves(board, fromX, fromY, [&](const Move& move) {
        found = found || (move.toX == toX && move.toY == toY);
    });
    return found;
}

bool holds(const Board& position, int x, int y, int faction, int value) {
    if (!isOnBoard(x, y)) {
        return false;
    }
    const Square& square = squareAt(position, x, y);
    return square.faction == faction && square.value == value;
}

// The first occupied square from (x, y) in direction `step` holds one of `attacker`'s
// `sliderA` or `sliderB`. Squares without a side count as empty, as they do for a slider.
bool slidesInto(const Board& position, int x, int y, piece_moves::Step step, int attacker,
                int sliderA, int sliderB) {
    for (int k = 1;; ++k) {
        const int fromX = x + k * step.dx;
        const int fromY = y + k * step.dy;
        if (!isOnBoard(fromX, fromY)) {
            return false;
        }
        const Square& square = squareAt(position, fromX, fromY);
        if (square.faction != NO_FACTION) {
            return square.faction == attacker &&
                   (square.value == sliderA || square.value == sliderB);
        }
    }
}

// True when some piece of `attacker` has a generated move onto (x, y). Read backwards from
// the target: every step table is symmetric, so a piece reaches the square exactly when the
// square reaches the piece by the same kind of step; only the pawn looks one way.
bool isAttackedBy(const Board& position, int x, int y, int attacker) {
    for (const piece_moves::Step& step : piece_moves::KNIGHT_STEPS) {
        if (holds(position, x + step.dx, y + step.dy, attacker, KNIGHT)) {
            return true;
        }
    }
    for (const piece_moves::Step& step : piece_moves::KING_STEPS) {
        if (holds(position, x + step.dx, y + step.dy, attacker, KING)) {
            return true;
        }
    }
    const int pawnY = y - piece_moves::forwardOf(attacker);
    if (holds(position, x - 1, pawnY, attacker, PAWN) ||
        holds(position, x + 1, pawnY, attacker, PAWN)) {
        return true;
    }
    for (const piece_moves::Step& step : piece_moves::LINES) {
        if (slidesInto(position, x, y, step, attacker, ROOK, QUEEN)) {
            return true;
        }
    }
    for (const piece_moves::Step& step : piece_moves::DIAGONALS) {
        if (slidesInto(position, x, y, step, attacker, BISHOP, QUEEN)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool tryMove(int fromX, int fromY, Board& board, int toX, int toY, int faction, std::ostream& out) {
    Square& from = squareAt(board, fromX, fromY);
    Square& to = squareAt(board, toX, toY);
    if (from.faction != faction || to.faction == faction) {
        return false;
    }
    if (!pieceMayMove(board, fromX, fromY, toX, toY)) {
        out << "Move doesnt exist in moveset" << std::endl;
        return false;
    }
    if (exposesKing(fromX, fromY, board, toX, toY, faction)) {
        return false;
    }
    to.value = from.value;
    to.faction = from.faction;
    from.value = EMPTY;
    from.faction = NO_FACTION;
    return true;
}

bool exposesKing(int fromX, int fromY, Board& board, int toX, int toY, int faction) {
    Board position(board);
    const Square& from = squareAt(board, fromX, fromY);
    Square& to = squareAt(position, toX, toY);
    to.value = from.value;
    to.faction = from.faction;
    Square& left = squareAt(position, fromX, fromY);
    left.value = EMPTY;
    left.faction = NO_FACTION;
    return isKingAttacked(board, faction, position);
}

bool isKingAttacked(Board& board, int faction, const Board& position) {
    const int opponent = opponentOf(faction);
    if (opponent == NO_FACTION) {
        return false;
    }
    // Counted once however many pieces attack however many kings of the side.
    for (int index = 0; index < BOARD_SQUARES; ++index) {
        const Square& square = position.squares[index];
        if (square.value == KING && square.faction == faction &&
            isAttackedBy(position, index % 8 + 1, index / 8 + 1, opponent)) {
            ++board.checkRefusals;
            return true;
        }
    }
    return false;
}

std::vector<Move> legalMoves(const Board& board, int side) {
    MoveSet candidates;
    generateFactionMoves(board, side, candidates);
    std::vector<Move> legal;
    // Generated candidates never reach the printed refusal; a stream without a buffer keeps
    // standard output clean should that ever change.
    std::ostream silent(nullptr);
    for (const Move& move : candidates.moves) {
        Board copy(board);
        if (tryMove(move.fromX, move.fromY, copy, move.toX, move.toY, side, silent)) {
            legal.push_back(move);
        }
    }
    return legal;
}

bool isInCheck(const Board& board, int side) {
    Board counted;  // the refusal the test counts goes here, not on the caller's board
    return isKingAttacked(counted, side, board);
}
