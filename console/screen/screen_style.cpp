/*
 * Holds the run's one shared screenStyle and answers lookups of a palette by exact name and of
 * NO_COLOR.
 */
#include "console/screen/screen_style.h"

#include <cstdlib>

ScreenStyle screenStyle;

const Palette* paletteNamed(const std::string& name) {
    for (const Palette& palette : PALETTES) {
        if (name == palette.name) {
            return &palette;
        }
    }
    return nullptr;
}

bool noColourAsked() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}
