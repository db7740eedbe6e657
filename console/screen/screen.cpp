/*
 * Applies screen options and board side to the shared screenStyle, sparing callers its header.
 */
#include "console/screen/screen.h"

#include "console/screen/screen_options.h"
#include "console/screen/screen_style.h"

void addScreenOptions(CLI::App& app) {
    addScreenOptions(app, screenStyle);
}

void seeBoardsFrom(int side) {
    screenStyle.fromBlackSide = side == BLACK;
}
