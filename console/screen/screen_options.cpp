/*
 * Declares the options that fill a ScreenStyle, with the palette names and help text built from
 * PALETTES, so a new palette needs no change here.
 */
#include "console/screen/screen_options.h"

#include <string>
#include <vector>

void addScreenOptions(CLI::App& app, ScreenStyle& style) {
    std::vector<std::string> names;
    std::string described = "the colours of the sides and the turn header:";
    for (const Palette& palette : PALETTES) {
        names.push_back(palette.name);
        described += std::string(" ") + palette.name + " (" + palette.description + ")";
    }
    app.add_flag("--letters", style.smallBlackLetters,
                 "draw BLACK's pieces in small letters, WHITE's in capitals");
    app.add_flag("--no-color",
                 "no colours at all, and BLACK's pieces in small letters (as "
                 "when NO_COLOR is set and not empty)")
        ->each([&style](const std::string&) { style.colours = false; });
    // The check runs before the callback, so paletteNamed gets only names from PALETTES and does
    // not return nullptr here.
    app.add_option_function<std::string>(
           "--palette", [&style](const std::string& name) { style.palette = paletteNamed(name); },
           described)
        ->check(CLI::IsMember(names))
        ->default_str(PALETTES[0].name);
    // Runs after all options are read, so their order does not matter. An app holds one final
    // callback: setting another would replace this one.
    app.final_callback([&style] {
        if (noColourAsked()) {
            style.colours = false;
        }
        if (!style.colours) {
            style.smallBlackLetters = true;
        }
    });
}
