#include "console/board_view.h"

#include <iostream>

#include "console/terminal.h"

namespace {

struct Glyph {
    std::int32_t value;
    char symbol;
};

constexpr Glyph GLYPHS[] = {{EMPTY, ' '}, {PAWN, 'P'},  {KNIGHT, 'N'}, {BISHOP, 'B'},
                            {ROOK, 'C'},  {QUEEN, 'Q'}, {KING, 'K'}};

int colourOf(std::int32_t faction) {
    if (faction == WHITE) {
        return WHITE_SIDE_COLOUR;
    }
    return faction == BLACK ? BLACK_SIDE_COLOUR : NORMAL_COLOUR;
}

void drawLetterLine() {
    std::cout << "  "
              << " ";
    for (int x = 1; x <= 8; ++x) {
        std::cout << " " << fileLetter(x) << " ";
    }
    std::cout << std::endl;
}

void drawRuleLine() {
    std::cout << "  "
              << " ";
    for (int x = 1; x <= 8; ++x) {
        std::cout << "---";
    }
    std::cout << "-" << std::endl;
}

void drawRankLine(const Board& board, int rank) {
    std::cout << " " << rank << " ";
    for (int x = 1; x <= 8; ++x) {
        const Square& square = squareAt(board, x, rank);
        setColour(NORMAL_COLOUR);
        std::cout << "|";
        setColour(colourOf(square.faction));
        std::cout << " " << pieceGlyph(square.value);
    }
    setColour(NORMAL_COLOUR);
    std::cout << "|"
              << " " << rank << " " << std::endl;
}

}  // namespace

char pieceGlyph(std::int32_t value) {
    for (const Glyph& glyph : GLYPHS) {
        if (glyph.value == value) {
            return glyph.symbol;
        }
    }
    return 'x';
}

void drawBoard(const Board& board) {
    setColour(NORMAL_COLOUR);
    drawLetterLine();
    drawRuleLine();
    for (int rank = 8; rank >= 1; --rank) {
        drawRankLine(board, rank);
        drawRuleLine();
    }
    drawLetterLine();
}
