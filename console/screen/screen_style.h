#pragma once

#include <string>

// How the screen shows the game, chosen on the command line (and by NO_COLOR) before the first
// thing is drawn: which colour codes the two sides and the turn header take, whether colours
// are shown at all, and whether BLACK's pieces are drawn in small letters. The default is the
// game's own look.
struct Palette {
    const char* name;
    const char* description;
    int whiteSide;
    int blackSide;
    int header;
};

// The game's own palette first, then one whose sides colour-blind players can tell apart (blue
// against yellow instead of red against green).
constexpr Palette PALETTES[] = {
    {"standard", "WHITE bright red, BLACK bright green, the turn header yellow", 1, 2, 3},
    {"blue-yellow", "WHITE bright blue, BLACK bright yellow, the turn header magenta", 4, 3, 5},
};

struct ScreenStyle {
    const Palette* palette = &PALETTES[0];
    bool colours = true;
    bool smallBlackLetters = false;
    // The board as BLACK sees it: rank 1 at the top, file H on the left.
    bool fromBlackSide = false;
    // One screen redrawn in place each turn instead of the classic one that scrolls.
    bool modern = false;
};

// The style of this run; the program sets it before the screen is first touched.
extern ScreenStyle screenStyle;

// The palette called `name`, or nullptr.
const Palette* paletteNamed(const std::string& name);

// True when the NO_COLOR convention asks for no colour: the variable is set and not empty.
bool noColourAsked();
