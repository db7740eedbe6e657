/*
 * Draws the whole game in place at fixed rows: the status line, the board with the move list
 * beside it, the notes, then an empty area for the turn's prompts. Each row is cleared before it
 * is written and the rest of the screen after the last one, so nothing of the previous turn
 * survives. ModernScreen::draw reads the texts the game left in its fields and writes back only
 * statusEnd. It does not measure the window, so modernScreenUsable has to be asked beforehand.
 */
#include "console/modern_screen.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "console/screen/board_view.h"
#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "rules/names.h"
#include "rules/pieces.h"

namespace {

// Where each part stands; the board takes rows 1 to 10 and 29 columns.
constexpr int STATUS_ROW = MODERN_STATUS_ROW;
constexpr int BOARD_ROW = 1;
constexpr int NOTE_ROW = 11;
// One row for each note draw can gather: the message, the think and the expected line. TEXT_ROW
// moves with it.
constexpr int NOTE_ROWS = 3;
constexpr int TEXT_ROW = NOTE_ROW + NOTE_ROWS;
constexpr int LIST_COLUMN = 33;
// The two columns start at 33 and 33 + 23 = 56 and end at column 78, inside the screen's 80.
constexpr int LIST_COLUMN_WIDTH = 23;
constexpr int LIST_ROWS = 9;  // under its heading, beside the board
constexpr int LIST_COLUMNS = 2;

// The chess symbols in the order of PIECE_KINDS, WHITE's (outlined) and BLACK's (filled).
constexpr const char* WHITE_SYMBOLS[] = {"\u2659", "\u2658", "\u2657",
                                         "\u2656", "\u2655", "\u2654"};
constexpr const char* BLACK_SYMBOLS[] = {"\u265F", "\u265E", "\u265D",
                                         "\u265C", "\u265B", "\u265A"};

int colourOf(std::int32_t faction) {
    if (faction == WHITE) {
        return screenStyle.palette->whiteSide;
    }
    return faction == BLACK ? screenStyle.palette->blackSide : NORMAL_COLOUR;
}

// A square's piece as a symbol, or as the classic screen's letter (small for BLACK) when the
// style asks for letters; an empty square as a dot.
std::string symbolOf(const Square& square) {
    const bool letters = screenStyle.smallBlackLetters;
    if (square.value == EMPTY) {
        return letters ? "." : "\u00B7";
    }
    const int kind = kindNumberOf(square.value);
    // The symbol tables start at kind 1 and exist for the two sides only, so kind 0 or another
    // faction falls back to the piece's letter.
    if (letters || kind == 0 || (square.faction != WHITE && square.faction != BLACK)) {
        char glyph = pieceGlyph(square.value);
        if (letters && square.faction == BLACK) {
            // The cast to unsigned char comes first because tolower is undefined for negative
            // values other than EOF.
            glyph = static_cast<char>(std::tolower(static_cast<unsigned char>(glyph)));
        }
        return std::string(1, glyph);
    }
    return square.faction == WHITE ? WHITE_SYMBOLS[kind - 1] : BLACK_SYMBOLS[kind - 1];
}

std::string squareText(int file, int rank) {
    return std::string(1, fileLetter(file)) + std::to_string(rank);
}

// Starts row `row` afresh: the cursor at its start, the old text gone.
void startRow(int row) {
    moveCursor(0, row);
    setColour(NORMAL_COLOUR);
    clearToLineEnd();
}

// The three leading spaces match the " 8 " that drawRank puts before its squares, and each square
// is three columns wide, so a letter stands over the middle of its file. Both take their order
// from fileAt, which keeps letters and squares in step.
void drawFileLetters() {
    std::cout << "   ";
    for (int place = 1; place <= 8; ++place) {
        std::cout << " " << fileLetter(fileAt(place)) << " ";
    }
}

bool isOnMove(const MoveRecord* last, int file, int rank) {
    return last != nullptr && ((last->fromX == file && last->fromY == rank) ||
                               (last->toX == file && last->toY == rank));
}

void drawRank(const Board& board, int rank, const MoveRecord* last) {
    std::cout << " " << rank << " ";
    for (int place = 1; place <= 8; ++place) {
        const int file = fileAt(place);
        const Square& square = squareAt(board, file, rank);
        setColour(colourOf(square.faction));
        const bool highlighted = isOnMove(last, file, rank);
        setInverse(highlighted);
        std::cout << " ";
        writeUnicode(symbolOf(square));
        std::cout << " ";
        // Switched off after each square, or the highlight would run on into the next one and the
        // rank number.
        setInverse(false);
    }
    setColour(NORMAL_COLOUR);
    std::cout << " " << rank;
}

// The text cut to `width` columns; the screen's texts are ASCII.
std::string fitted(const std::string& text, std::size_t width) {
    // The dots count towards the width: at width 10 a text of 12 letters keeps 7 and gains "...".
    // `width` must be at least 3, since the subtraction is unsigned.
    return text.size() > width ? text.substr(0, width - 3) + "..." : text;
}

}  // namespace

bool modernScreenFits(int columns, int rows) {
    return columns >= MODERN_SCREEN_COLUMNS && rows >= MODERN_SCREEN_ROWS;
}

bool modernScreenUsable() {
    int columns = 0;
    int rows = 0;
    if (!consoleWindowSize(columns, rows)) {
        return false;  // a pipe or a file keeps the classic screen, whose text reads in order
    }
    if (!modernScreenFits(columns, rows)) {
        // Short enough for the small terminal to show in one line.
        std::cout << "Classic screen: modern needs " << MODERN_SCREEN_COLUMNS << "x"
                  << MODERN_SCREEN_ROWS << ", this terminal is " << columns << "x" << rows
                  << std::endl;
        return false;
    }
    return true;
}

std::string listedMove(const MoveRecord& record) {
    // One square off the board is enough to mark a turn without a move. draw compares with this
    // same "--", so the two must change together.
    if (!isOnBoard(record.fromX, record.fromY) || !isOnBoard(record.toX, record.toY)) {
        return "--";
    }
    return squareText(record.fromX, record.fromY) + "-" + squareText(record.toX, record.toY);
}

// Only turns the records into texts; the pairing, numbering and cutting are left to the overload
// below, so both kinds of list look alike.
std::vector<std::string> moveListLines(const std::vector<MoveRecord>& moves, std::size_t lines,
                                       int firstNumber, bool blackFirst) {
    std::vector<std::string> texts;
    for (const MoveRecord& record : moves) {
        texts.push_back(listedMove(record));
    }
    return moveListLines(texts, lines, firstNumber, blackFirst);
}

std::vector<std::string> moveListLines(const std::vector<std::string>& texts, std::size_t lines,
                                       int firstNumber, bool blackFirst) {
    // The turns pair up from WHITE's first move, after BLACK's alone when BLACK began. BLACK's
    // moves line up after WHITE's of less than 7 letters, all squares entries and most SAN
    // ones; a longer one keeps a space.
    constexpr std::size_t WHITE_WIDTH = 7;
    std::vector<std::string> all;
    std::size_t first = 0;
    int number = firstNumber;
    // With firstNumber 12 and the texts a, b, c this gives "12... a", and the loop then starts at
    // b with number 13, pairing b and c.
    if (blackFirst && !texts.empty()) {
        all.push_back(std::to_string(number++) + "... " + texts[0]);
        first = 1;
    }
    for (std::size_t i = first; i < texts.size(); i += 2, ++number) {
        const std::string& white = texts[i];
        std::string line = std::to_string(number) + ". " + white;
        if (i + 1 < texts.size()) {
            // "E2-E4" has 5 letters and gets 2 spaces; a text of 7 or more gets 1. A last move of
            // WHITE's without an answer stays alone on its line.
            line += std::string(white.size() < WHITE_WIDTH ? WHITE_WIDTH - white.size() : 1, ' ') +
                    texts[i + 1];
        }
        all.push_back(line);
    }
    // Cut only after the pairing, so the numbers stay those of the game: of 20 lines with room for
    // 18, the first 2 are dropped.
    const std::size_t shown = all.size() > lines ? all.size() - lines : 0;
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
}

void ModernScreen::draw(const Board& board, const GameLog& log, std::int32_t turnNumber,
                        int sideToMove, const std::string& message) {
    const MoveRecord* last = nullptr;
    // `last` stays null before the first move and after a turn that ended without one; then no
    // square is highlighted and the status line has no "last:". It points into the log, which must
    // not change during the draw.
    if (!log.moves.empty() && listedMove(log.moves.back()) != "--") {
        last = &log.moves.back();
    }
    startRow(STATUS_ROW);
    const std::string count = "Move Count #" + std::to_string(turnNumber);
    const std::string side =
        std::string("   ") + sideName(sideToMove == WHITE ? WHITE : BLACK) + " to move";
    std::string rest;
    // moveTexts.back() stands for the last move only while the game keeps moveTexts in step with
    // the log.
    if (last != nullptr && lastAsListed && !moveTexts.empty()) {
        rest += "   last: " + moveTexts.back();
    } else if (last != nullptr) {
        rest += std::string("   last: ") + sideName(last->faction == WHITE ? WHITE : BLACK) + " " +
                squareText(last->fromX, last->fromY) + " to " + squareText(last->toX, last->toY);
    }
    if (!statusNote.empty()) {
        rest += "   " + statusNote;
    }
    // The clocks come before the rest, which is cut where the line would be too long.
    const std::string clocks = clockText.empty() ? "" : "   " + clockText;
    // The line stops one column short of the screen's edge. With 14 letters of count, 16 of side
    // and 20 of clocks, 79 - 50 = 29 columns are left for the rest.
    const std::size_t room = MODERN_SCREEN_COLUMNS - 1 - count.size() - side.size() - clocks.size();
    if (!clocks.empty() && rest.size() > room) {
        rest = fitted(rest, room);
    }
    setColour(screenStyle.palette->header);
    std::cout << count;
    setColour(colourOf(sideToMove));
    std::cout << side;
    setColour(NORMAL_COLOUR);
    std::cout << clocks << rest;
    // Letters count as columns here, which holds for ASCII text. As columns start at 0, the sum is
    // the first free column after the text.
    statusEnd = static_cast<int>(count.size() + side.size() + clocks.size() + rest.size());
    const std::size_t listed = static_cast<std::size_t>(LIST_ROWS * LIST_COLUMNS);
    const std::vector<std::string> list =
        moveTexts.empty() ? moveListLines(log.moves, listed, firstMoveNumber, blackMovesFirst)
                          : moveListLines(moveTexts, listed, firstMoveNumber, blackMovesFirst);
    for (int row = 0; row < 10; ++row) {
        startRow(BOARD_ROW + row);
        // Rows 0 and 9 frame the board with file letters; rows 1 to 8 are its ranks, in the order
        // rankAt gives.
        if (row == 0 || row == 9) {
            drawFileLetters();
        } else {
            drawRank(board, rankAt(row), last);
        }
        moveCursor(LIST_COLUMN, BOARD_ROW + row);
        if (row == 0) {
            std::cout << "Moves";
            // Row 0 holds the heading, and leaving here also keeps row - 1 below from becoming
            // negative.
            continue;
        }
        for (int column = 0; column < LIST_COLUMNS; ++column) {
            // Fills the list downwards, then to the right: row 1 of the first column shows entry 0
            // and row 9 entry 8, row 1 of the second column entry 9 and row 9 entry 17.
            const std::size_t index = static_cast<std::size_t>(column * LIST_ROWS + row - 1);
            if (index < list.size()) {
                moveCursor(LIST_COLUMN + column * LIST_COLUMN_WIDTH, BOARD_ROW + row);
                std::cout << list[index];
            }
        }
    }
    // Empty texts are left out instead of holding a row, so the notes move up: without a message,
    // the think's line takes the first row.
    std::vector<std::string> notes;
    if (!message.empty()) {
        notes.push_back(message);
    }
    if (!thinkText.empty()) {
        notes.push_back(thinkText);
    }
    if (!expectedText.empty()) {
        notes.push_back(expectedText);
    }
    // Rows without a note are started too, which wipes the note an earlier draw left there.
    for (int row = 0; row < NOTE_ROWS; ++row) {
        startRow(NOTE_ROW + row);
        if (static_cast<std::size_t>(row) < notes.size()) {
            std::cout << fitted(notes[row], MODERN_SCREEN_COLUMNS - 1);
        }
    }
    moveCursor(0, TEXT_ROW);
    clearToScreenEnd();
    // The text has no newline at its end, so it is flushed to be visible before the game waits or
    // thinks.
    std::cout.flush();
}
