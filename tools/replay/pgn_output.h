#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tools/replay/replay_output.h"

// The game as PGN: the seven standard tags (with a Time tag when the file name holds the
// time), then the moves in standard algebraic notation with check and mate marks. Standard
// chess cannot express a given-up turn, a pawn that reaches the last rank and stays a pawn,
// or a captured king; the moves stop at the first of these with a comment saying what
// happened, and the result is "*". Written at the end, of the turns replayed so far.
std::unique_ptr<ReplayOutput> pgnOutput(const std::string& fileName, std::ostream& out);
