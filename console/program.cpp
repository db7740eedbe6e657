#include "console/program.h"

#include <iostream>

#include "console/game_loop.h"
#include "console/screen_style.h"
#include "console/terminal.h"
#include "rules/board.h"

namespace {

constexpr int COLOUR_TEST_PASSES = 8;
constexpr int COLOUR_TEST_WORD_ROW = 4;
constexpr int COLOUR_TEST_DIGIT_ROW = 6;

// Positions the cursor only where the console is known to reach; elsewhere the text simply
// follows what came before.
void moveCursorIfInside(int column, int row) {
    if (column >= 0 && column <= consoleWidth && row <= consoleHeight) {
        moveCursor(column, row);
    }
}

// "HELP!" and the colour code in each of the first eight colours, side by side.
void showColourTest() {
    for (int pass = 0; pass < COLOUR_TEST_PASSES; ++pass) {
        const int column = 4 + 8 * pass;
        moveCursorIfInside(column, COLOUR_TEST_WORD_ROW);
        setColour(pass);
        std::cout << "HELP!" << std::endl;
        moveCursorIfInside(column, COLOUR_TEST_DIGIT_ROW);
        std::cout << pass << std::endl;
    }
}

}  // namespace

int runProgram(const GameOptions& options) {
    screenStyle = options.style;
    endInputOnStopSignals();
    clearScreen();
    showColourTest();
    std::cout << "Hello World!" << std::endl;
    std::cout << "Welcome to C++ Programming" << std::endl;
    Board board;
    setUpInitialPosition(board);
    playGame(board, options.settings, options.resources);
    std::cout << "Game ended... press ENTER to exit...";
    std::cout.flush();
    waitForKey();
    restoreConsole();
    return 0;
}
