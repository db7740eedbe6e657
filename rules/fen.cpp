/*
 * Turns FEN text into a board and side to move, and a board back into placement text. Reading
 * splits off two fields, walks the placement from rank 8 down to rank 1 and fills each rank file
 * by file, stopping at the first error. Whether the kings suit a game is a separate test, so a
 * position can be read without passing it. Text from outside is escaped and shortened before it
 * goes into a message.
 */
#include "rules/fen.h"

#include <sstream>

#include "rules/names.h"
#include "rules/pieces.h"
#include "rules/validation.h"

namespace {

// Upper case for WHITE, lower case for BLACK.
bool pieceOf(char letter, Square& square) {
    // Only a to z counts as black and is raised to upper case for the lookup: 'n' is looked up as
    // 'N' and gives BLACK. The square is written only once the letter is known.
    const bool black = letter >= 'a' && letter <= 'z';
    const PieceKind* piece =
        pieceKindOfLetter(black ? static_cast<char>(letter - 'a' + 'A') : letter);
    if (piece == nullptr) {
        return false;
    }
    square.value = piece->value;
    square.faction = black ? BLACK : WHITE;
    return true;
}

// Fills one rank from its FEN text, file A first; never writes past file H.
bool readRank(const std::string& text, int y, Board& board, std::string& error) {
    const std::string tooLong =
        "rank " + std::to_string(y) + " does not describe exactly 8 squares";
    int x = 1;
    for (const char c : text) {
        // Tested before each character, so squareAt never gets a file past 8, even after a digit
        // has overshot: "p8" leaves x at 10.
        if (x > 8) {
            error = tooLong;
            return false;
        }
        if (c >= '1' && c <= '8') {
            x += c - '0';
            continue;
        }
        if (!pieceOf(c, squareAt(board, x, y))) {
            error = "unknown piece letter " + quotedField(std::string(1, c)) + " on rank " +
                    std::to_string(y);
            return false;
        }
        ++x;
    }
    // A full rank leaves x one past file 8: "4P3" goes 1, 5, 6, 9. Empty text leaves it at 1 and
    // fails.
    if (x != 9) {
        error = tooLong;
        return false;
    }
    return true;
}

}  // namespace

bool readFen(const std::string& text, OrvantPosition& position, std::string& error) {
    std::istringstream fields(text);
    std::string placement;
    std::string side;
    fields >> placement >> side;
    if (placement.empty()) {
        error = "missing piece placement";
        return false;
    }
    position.board = Board();
    int y = 8;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = placement.find('/', start);
        // Comes before readRank so that a ninth rank is refused instead of being written at y 0.
        if (y < 1) {
            error = "piece placement has more than 8 ranks";
            return false;
        }
        // Without a further slash the length is huge and substr stops at the end of the text. A
        // trailing slash yields an empty rank, which readRank refuses.
        if (!readRank(placement.substr(start, slash - start), y, position.board, error)) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
        --y;
    }
    if (y != 1) {
        error = "piece placement has fewer than 8 ranks";
        return false;
    }
    if (side == "w") {
        position.sideToMove = WHITE;
    } else if (side == "b") {
        position.sideToMove = BLACK;
    } else {
        error = side.empty() ? "missing side to move"
                             : "side to move " + quotedField(side) + " is not w or b";
        return false;
    }
    return true;
}

bool kingsAsInPlay(const Board& board, int sideToMove, std::string& error) {
    int kings[3] = {};
    for (const Square& square : board.squares) {
        if (square.value == KING) {
            ++kings[square.faction];
        }
    }
    for (const int side : {WHITE, BLACK}) {
        if (kings[side] != 1) {
            error = std::string(sideName(side)) + " has " + std::to_string(kings[side]) +
                    " kings, not one";
            return false;
        }
    }
    // Runs after the king count, so each side has exactly one king here.
    if (isInCheck(board, opponentOf(sideToMove))) {
        error = std::string(sideName(opponentOf(sideToMove))) + " is in check but not to move";
        return false;
    }
    return true;
}

std::string quotedField(const std::string& text) {
    constexpr std::size_t SHOWN = 40;
    static const char* const HEX = "0123456789abcdef";
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size() && i < SHOWN; ++i) {
        // Unsigned, so that bytes above 127 compare as large and the shift gives an index from 0
        // to 15.
        const auto byte = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so a typed \x0a cannot be mistaken for an escaped newline.
        if (byte < 0x20 || byte >= 0x7f || byte == '\\') {
            quoted += std::string("\\x") + HEX[byte >> 4] + HEX[byte & 0xf];
        } else {
            quoted += static_cast<char>(byte);
        }
    }
    return quoted + (text.size() > SHOWN ? "'..." : "'");
}

std::string placementOf(const Board& board) {
    std::string placement;
    for (int y = 8; y >= 1; --y) {
        int empty = 0;
        for (int x = 1; x <= 8; ++x) {
            const Square& square = squareAt(board, x, y);
            const PieceKind* piece = pieceKindOf(square.value);
            const bool shown =
                piece != nullptr && (square.faction == WHITE || square.faction == BLACK);
            if (!shown) {
                ++empty;
                continue;
            }
            if (empty > 0) {
                placement += static_cast<char>('0' + empty);
                empty = 0;
            }
            placement += square.faction == WHITE ? piece->letter
                                                 : static_cast<char>(piece->letter - 'A' + 'a');
        }
        // Writes the run that reaches file 8, which no later piece would flush; it is at most 8,
        // so one digit is enough.
        if (empty > 0) {
            placement += static_cast<char>('0' + empty);
        }
        if (y > 1) {
            placement += '/';
        }
    }
    return placement;
}
