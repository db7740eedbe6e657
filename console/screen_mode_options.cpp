/*
 * Adds the option that turns a screen name into style.modern.
 */
#include "console/screen_mode_options.h"

#include <string>

void addScreenModeOption(CLI::App& app, ScreenStyle& style) {
    // When the option is left out the callback does not run and style.modern keeps its value;
    // default_str only feeds the help.
    app.add_option_function<std::string>(
           "--screen", [&style](const std::string& name) { style.modern = name == "modern"; },
           "classic: the board scrolls by turn after turn; modern: one screen redrawn in place, "
           "with the last move highlighted and the move list beside the board (on a terminal "
           "of 80x24 or more; elsewhere the classic screen)")
        ->check(CLI::IsMember({"classic", "modern"}))
        ->default_str("classic");
}
