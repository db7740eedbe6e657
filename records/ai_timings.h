#pragma once

#include <ostream>
#include <string>

#include "records/game_log.h"

// The AI timing file's text: every think of the log, then each side's totals and averages.
std::string aiTimingsText(const GameLog& log);

// Writes the AI timing file, replacing the previous one, and says where on `console`. A file
// that could not be written is reported as such.
void saveAITimings(const GameLog& log, std::ostream& console);
