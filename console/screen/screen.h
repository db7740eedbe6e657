#pragma once

#include "rules/board.h"

namespace CLI {
class App;
}

// The screen as a program besides the game uses it: the options that style it, the board
// diagram, and the console's own colours given back at the end.

// Adds --letters, --no-color and --palette to `app`; they style this run's screen once the
// command line is read.
void addScreenOptions(CLI::App& app);

// Prints the board as a framed diagram, rank 8 at the top (rank 1 when drawn from BLACK's side),
// pieces in their side's colour.
void drawBoard(const Board& board);

// Draws the boards that follow as `side` sees them: from BLACK's side rank 1 is at the top.
void seeBoardsFrom(int side);

// Gives the console back its own colours when the program ends.
void restoreConsole();
