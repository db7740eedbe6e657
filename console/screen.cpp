/*
 * Binds the screen options to the run's one shared screenStyle.
 */
#include "console/screen.h"

#include "console/screen_options.h"

void addScreenOptions(CLI::App& app) {
    addScreenOptions(app, screenStyle);
}
