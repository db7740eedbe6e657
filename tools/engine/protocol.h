#pragma once

#include <istream>
#include <ostream>

#include "tools/engine/engine_state.h"

// orvant-engine's command reader: reads lines from `in` until `quit` or the end of input and
// answers on `out`, a line at a time. The first `uci` or `xboard` chooses the protocol for the
// rest of the session; a line before either is answered with what the engine speaks. With
// `strongBrain` a UCI session starts with the strong brain chosen.
void runEngine(std::istream& in, std::ostream& out, const EngineCeilings& ceilings = {},
               bool strongBrain = false);
