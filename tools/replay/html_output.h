#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/replay/replay_output.h"

// The game as one self-contained HTML page to step through: the board as SVG with the last
// move marked, the move list (standard algebraic notation where it can say the move, the
// game's own squares otherwise, with a note for a given-up turn, a pawn that reaches the last
// rank and a king taken), the position's FEN, and a chart of the material balance. Style and
// script are inline and nothing is fetched; without script the page still shows the starting
// position and the move list. Written at the end, and only of a whole game.
std::unique_ptr<ReplayOutput> htmlOutput(const std::string& fileName, std::ostream& out);
