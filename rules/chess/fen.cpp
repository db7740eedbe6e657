/*
 * Turns FEN text into a Position and back. Reading leaves the board and the side to move to the
 * global readFen, then splits the same text again for the remaining fields. Castling and en
 * passant are checked against the placed pieces and the side to move, so those must be filled in
 * first. The helpers write into the position as they go, so a refusal can leave it partly filled.
 * One table of castling letters serves both directions.
 */
#include "rules/chess/fen.h"

#include <sstream>

#include "rules/chess/legality.h"
#include "rules/fen.h"
#include "rules/names.h"

namespace chess {

namespace {

// Each castling letter with its right and the squares its king and rook must stand on.
struct CastlingLetter {
    char letter;
    int right;
    int side;
    int rookX;
};

// Reading accepts the letters in any order, but fenOf writes them in the order of this table. Keep
// it fixed: repetitionKey compares such texts, so equal rights must give equal text.
constexpr CastlingLetter CASTLING_LETTERS[] = {{'K', WHITE_KING_SIDE, WHITE, 8},
                                               {'Q', WHITE_QUEEN_SIDE, WHITE, 1},
                                               {'k', BLACK_KING_SIDE, BLACK, 8},
                                               {'q', BLACK_QUEEN_SIDE, BLACK, 1}};

bool holds(const Board& board, int x, int y, int value, int side) {
    const Square& square = squareAt(board, x, y);
    return square.value == value && square.faction == side;
}

bool readCastling(const std::string& field, Position& position, std::string& error) {
    // Cleared first, because the loop below uses the bits already set to notice a repeated letter:
    // in "KK" the second K finds its right taken and is refused.
    position.castling = 0;
    if (field == "-") {
        return true;
    }
    for (const char c : field) {
        const CastlingLetter* found = nullptr;
        for (const CastlingLetter& letter : CASTLING_LETTERS) {
            found = letter.letter == c ? &letter : found;
        }
        if (found == nullptr || (position.castling & found->right) != 0) {
            error = "castling rights " + quotedField(field) + " are not - or some of KQkq once";
            return false;
        }
        const int homeY = found->side == WHITE ? 1 : 8;
        if (!holds(position.board, 5, homeY, KING, found->side) ||
            !holds(position.board, found->rookX, homeY, ROOK, found->side)) {
            error = std::string("castling right ") + c + " needs its king on " +
                    squareName(5, homeY) + " and its rook on " + squareName(found->rookX, homeY);
            return false;
        }
        position.castling |= found->right;
    }
    return true;
}

bool readEnPassant(const std::string& field, Position& position, std::string& error) {
    position.enPassant = NO_SQUARE;
    if (field == "-") {
        return true;
    }
    const int mover = position.sideToMove;
    // "e6" gives x = 5 and y = 6. A field of another length becomes 0, 0, which lies off the board
    // and so is refused below.
    const int x = field.size() == 2 ? field[0] - 'a' + 1 : 0;
    const int y = field.size() == 2 ? field[1] - '0' : 0;
    if (!isOnBoard(x, y)) {
        error = "en passant square " + quotedField(field) + " is not - or a square";
        return false;
    }
    // The pawn that has just stepped twice stands in front of the square, and the squares it
    // came over are empty.
    const int passedY = mover == WHITE ? 6 : 3;
    // With White to move and "e6" given, y must be 6, a black pawn must stand on e5, and both e6
    // and e7 must be empty.
    const int pawnY = mover == WHITE ? 5 : 4;
    const int startY = mover == WHITE ? 7 : 2;
    if (y != passedY || !holds(position.board, x, pawnY, PAWN, opponentOf(mover)) ||
        squareAt(position.board, x, y).faction != NO_FACTION ||
        squareAt(position.board, x, startY).faction != NO_FACTION) {
        error = "en passant square " + field + " was not passed over by a double step of " +
                sideName(opponentOf(mover)) + "'s pawn";
        return false;
    }
    position.enPassant = squareIndex(x, y);
    return true;
}

bool readCount(const std::string& field, const char* what, int least, int& count,
               std::string& error) {
    constexpr int MOST = 100000;
    count = 0;
    // At most six digits, so std::stoi cannot overflow or throw: 999999 still converts and then
    // fails against MOST. An empty field or a sign is refused too.
    bool digits = !field.empty() && field.size() <= 6;
    for (const char c : field) {
        digits = digits && c >= '0' && c <= '9';
    }
    if (digits) {
        count = std::stoi(field);
    }
    if (!digits || count < least || count > MOST) {
        error = std::string(what) + " " + quotedField(field) + " is not a number from " +
                std::to_string(least) + " to " + std::to_string(MOST);
        return false;
    }
    return true;
}

// What the rules of chess cannot reach, whatever the later fields say.
bool reachable(const Board& board, int sideToMove, std::string& error) {
    for (const Square& square : board.squares) {
        if (square.value == PAWN && (square.y == 1 || square.y == 8)) {
            error = "a pawn stands on " + squareName(square.x, square.y);
            return false;
        }
    }
    return kingsAsInPlay(board, sideToMove, error);
}

}  // namespace

bool readFen(const std::string& text, Position& position, std::string& error) {
    OrvantPosition placed;
    // Read into a separate object, so a failure here leaves the caller's position untouched.
    if (!::readFen(text, placed, error)) {
        return false;
    }
    // Starts from the defaults, so nothing of the caller's old position survives and a clock left
    // out keeps its initial value.
    position = Position{};
    position.board = placed.board;
    position.sideToMove = placed.sideToMove;
    std::istringstream fields(text);
    std::string skipped;
    std::string castling;
    std::string enPassant;
    std::string halfMoves;
    std::string fullMoves;
    std::string extra;
    // Extraction stops at the end of the text and leaves the remaining strings empty, which is how
    // missing fields show below. The first two fields were already read above.
    fields >> skipped >> skipped >> castling >> enPassant >> halfMoves >> fullMoves >> extra;
    if (castling.empty() || enPassant.empty()) {
        error = castling.empty() ? "missing castling rights" : "missing en passant square";
        return false;
    }
    if (!extra.empty()) {
        error = "more than six fields";
        return false;
    }
    // The first failure ends the chain, so error keeps the reason of the check that failed.
    if (!reachable(position.board, position.sideToMove, error) ||
        !readCastling(castling, position, error) || !readEnPassant(enPassant, position, error)) {
        return false;
    }
    if (!halfMoves.empty() &&
        !readCount(halfMoves, "half-move clock", 0, position.halfMoveClock, error)) {
        return false;
    }
    if (!fullMoves.empty() &&
        !readCount(fullMoves, "full-move number", 1, position.fullMoveNumber, error)) {
        return false;
    }
    return true;
}

std::string fenOf(const Position& position) {
    std::string castling;
    for (const CastlingLetter& letter : CASTLING_LETTERS) {
        if (position.castling & letter.right) {
            castling += letter.letter;
        }
    }
    // Index 44 gives x = 44 % 8 + 1 = 5 and y = 44 / 8 + 1 = 6, so e6. The square is written
    // whenever it is set, even if no pawn can capture there; repetitionKey clears it beforehand
    // for that reason.
    const std::string enPassant =
        position.enPassant == NO_SQUARE
            ? "-"
            : squareName(position.enPassant % 8 + 1, position.enPassant / 8 + 1);
    return placementOf(position.board) + (position.sideToMove == WHITE ? " w " : " b ") +
           (castling.empty() ? "-" : castling) + " " + enPassant + " " +
           std::to_string(position.halfMoveClock) + " " + std::to_string(position.fullMoveNumber);
}

}  // namespace chess
