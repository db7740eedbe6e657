/*
 * Draws the board on standard output from top to bottom: letters, a rule, then each rank followed
 * by a rule, and the letters again. Each square takes three columns, which the letter, rule and
 * rank lines must all keep to for the frame to line up.
 */
#include "console/board_view.h"

#include <iostream>

#include "console/terminal.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

// A square of neither side gets the normal colour.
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
    // The eight squares take 24 columns; this last dash meets the closing bar.
    std::cout << "-" << std::endl;
}

void drawRankLine(const Board& board, int rank) {
    std::cout << " " << rank << " ";
    for (int x = 1; x <= 8; ++x) {
        const Square& square = squareAt(board, x, rank);
        // Back to normal before each bar, or the frame would take the colour of the piece before
        // it.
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
    if (value == EMPTY) {
        return ' ';
    }
    // A value with no piece kind gives a null pointer, so it is tested before the glyph is read.
    const PieceKind* piece = pieceKindOf(value);
    return piece != nullptr ? piece->glyph : 'x';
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
