/*
 * Prints the board as a text diagram, taking colours, letter case and viewing side from the shared
 * screenStyle. drawBoard walks places 1 to 8 from the top, and fileAt and rankAt turn places into
 * files and ranks, so labels and squares turn round together. Colour is terminal state, so it is
 * set before each piece and put back before each frame bar.
 */
#include "console/screen/board_view.h"

#include <cctype>
#include <iostream>

#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

int colourOf(std::int32_t faction) {
    if (faction == WHITE) {
        return screenStyle.palette->whiteSide;
    }
    return faction == BLACK ? screenStyle.palette->blackSide : NORMAL_COLOUR;
}

// BLACK's pieces in small letters where the style asks for them, so that the sides differ
// without colour too.
char symbolOf(const Square& square) {
    const char glyph = pieceGlyph(square.value);
    const bool small = screenStyle.smallBlackLetters && square.faction == BLACK;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    return small ? static_cast<char>(std::tolower(static_cast<unsigned char>(glyph))) : glyph;
}

void drawLetterLine() {
    std::cout << "  "
              << " ";
    for (int place = 1; place <= 8; ++place) {
        std::cout << " " << fileLetter(fileAt(place)) << " ";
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
    for (int place = 1; place <= 8; ++place) {
        const Square& square = squareAt(board, fileAt(place), rank);
        // Without this reset the bar would take the colour of the piece before it.
        setColour(NORMAL_COLOUR);
        std::cout << "|";
        setColour(colourOf(square.faction));
        std::cout << " " << symbolOf(square);
    }
    setColour(NORMAL_COLOUR);
    std::cout << "|"
              << " " << rank << " " << std::endl;
}

}  // namespace

int fileAt(int place) {
    // Place 1 is file 9 - 1 = 8 (H) from BLACK's side, else file 1 (A).
    return screenStyle.fromBlackSide ? 9 - place : place;
}

int rankAt(int place) {
    // Ranks run against places in WHITE's view: place 1 is rank 8.
    return screenStyle.fromBlackSide ? place : 9 - place;
}

char pieceGlyph(std::int32_t value) {
    if (value == EMPTY) {
        return ' ';
    }
    const PieceKind* piece = pieceKindOf(value);
    return piece != nullptr ? piece->glyph : 'x';
}

void drawBoard(const Board& board) {
    setColour(NORMAL_COLOUR);
    drawLetterLine();
    drawRuleLine();
    for (int place = 1; place <= 8; ++place) {
        drawRankLine(board, rankAt(place));
        drawRuleLine();
    }
    drawLetterLine();
}
