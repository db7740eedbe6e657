#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/replay/boards_output.h"
#include "tools/replay/fen_output.h"
#include "tools/replay/html_output.h"
#include "tools/replay/pgn_output.h"
#include "tools/replay/replay_output.h"

// One way orvant-replay can show a game: the flag that asks for it (nullptr for the boards,
// shown without one), its help text, and what makes it for a saved game of that file name,
// writing to `out`.
struct OutputFormat {
    const char* option;
    const char* help;
    std::unique_ptr<ReplayOutput> (*make)(const std::string& fileName, std::ostream& out);
};

// Every format, the default first; the flags exclude one another and show in this order.
constexpr OutputFormat OUTPUT_FORMATS[] = {
    {nullptr, "each turn and the board after it, then the final FEN", boardsOutput},
    {"--fen", "print the position after each turn as FEN, a line a turn", fenOutput},
    {"--pgn", "print the game as PGN", pgnOutput},
    {"--html", "print the game as one self-contained HTML page to step through", htmlOutput},
};
