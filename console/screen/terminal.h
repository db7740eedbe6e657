#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen/screen.h"

// The screen's platform seam, one file per platform (terminal_posix.cpp, terminal_windows.cpp):
// clearing the screen, its size, the cursor, text colours and the stop signals. All text itself
// goes through std::cout; these calls only change where and in which colour it shows.

// Size of the console as found by the last clearScreen; 0 before it, and 0 when standard
// output is not a console.
extern std::int32_t consoleWidth;
extern std::int32_t consoleHeight;

// Console attribute of each colour code: blue 0x01, green 0x02, red 0x04, intensity 0x08 for
// the text, the same bits shifted by four for the background.
constexpr std::array<std::uint16_t, 16> COLOUR_ATTRIBUTES = {
    0x0F, 0x0C, 0x0A, 0x0E, 0x09, 0x0D, 0x0B, 0x80, 0xF8, 0xFC, 0xFA, 0xFE, 0xF9, 0xFD, 0xFB, 0xFF};

// The colour of everything but the pieces, the side labels and the turn header, which take
// theirs from the palette (screen_style.h); the colour test shows codes 0 to 7.
constexpr int NORMAL_COLOUR = 0;  // bright white on black

// Blanks the console, puts the cursor at the top left and stores its size.
void clearScreen();

// Selects colour code 0..15 for the text that follows; other codes are ignored, and so is
// every code when the screen style shows no colours.
void setColour(int code);

// Moves the cursor to a column and row counted from 0 at the top left.
void moveCursor(int column, int row);

// For the screen that redraws itself in place: the size of the console's window (false when
// standard output is not a console); blanking from the cursor to the end of its line, and to
// the end of the screen; inverse video for the text that follows, which shows without colours
// too. Each does nothing where there is no console.
bool consoleWindowSize(int& columns, int& rows);
void clearToLineEnd();
void clearToScreenEnd();
void setInverse(bool on);

// Writes `text`, in UTF-8, such as the pieces' chess symbols: as it is to a terminal, a pipe or
// a file, as the characters it encodes to a Windows console, which takes no UTF-8 from the run
// time's byte stream.
void writeUnicode(const std::string& text);

// True when the console shows what writeUnicode writes: a Windows console always; elsewhere when
// the locale's codeset is UTF-8, the locale being the first of LC_ALL, LC_CTYPE and LANG that
// is set and not empty ("C" when none is).
bool showsUnicode();

// On a console, writes `text` from `column` of the line above the cursor to its end, and
// puts the cursor back; an empty text clears that part of the line. Elsewhere (a pipe, a file)
// it writes nothing at all, so that no record or transcript holds it.
void writeOnLineAbove(int column, const std::string& text);

// On a console, writes `text` from `column` of screen row `row` to the line's end, and puts the
// cursor back; an empty text clears that part of the row. Elsewhere it writes nothing at all.
void writeOnRow(int column, int row, const std::string& text);
// From now on a hang-up, an interrupt or a termination ends the game at its next prompt,
// whatever input is buffered, as the end of input does, writing both records; no message is
// lost to it; a closed standard output and a file size limit no longer stop the program but
// show as write errors.
void endInputOnStopSignals();

// True once a stop signal has come.
bool stopSignalled();

// Waits until the user presses a key (the closing pause).
void waitForKey();

// The ANSI select-graphic-rendition sequence showing a console attribute's colours. The
// attribute's red and blue bits are swapped with respect to ANSI colour numbers.
std::string ansiColourSequence(std::uint16_t attribute);
