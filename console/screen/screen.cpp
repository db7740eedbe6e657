/*
 * Binds the screen options to the run's one shared screenStyle.
 */
#include "console/screen/screen.h"

#include "console/screen/screen_options.h"

void addScreenOptions(CLI::App& app) {
    addScreenOptions(app, screenStyle);
}
