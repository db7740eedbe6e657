#include "console/screen/terminal.h"

std::int32_t consoleWidth = 0;
std::int32_t consoleHeight = 0;

namespace {

// ANSI colour number (red 1, green 2, blue 4) of the three colour bits of an attribute.
int ansiColourNumber(unsigned bits) {
    return ((bits & 0x4) ? 1 : 0) | (bits & 0x2) | ((bits & 0x1) ? 4 : 0);
}

}  // namespace

std::string ansiColourSequence(std::uint16_t attribute) {
    const unsigned foreground = attribute & 0x0F;
    const unsigned background = (attribute >> 4) & 0x0F;
    const int text = ((foreground & 0x8) ? 90 : 30) + ansiColourNumber(foreground);
    const int paper = ((background & 0x8) ? 100 : 40) + ansiColourNumber(background);
    return "\x1b[0;" + std::to_string(text) + ";" + std::to_string(paper) + "m";
}
