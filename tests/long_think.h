#pragma once

#include <string>

// A depth at which the game's think takes seconds from a middlegame, long enough for its
// progress line: the sanitizers' checks make every search about fifteen times slower, so their
// build looks one ply less deep.
#ifdef ORVANT_SANITIZED
constexpr int LONG_THINK_DEPTH = 5;
#else
constexpr int LONG_THINK_DEPTH = 6;
#endif

// The game's options for such a think, on two threads so that the thinking thread reports
// while the others search.
inline std::string longThinkOptions() {
    return "--depth " + std::to_string(LONG_THINK_DEPTH) + " --threads 2 --cache 0";
}
