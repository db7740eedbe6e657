#pragma once

#include <string>

// A depth at which the game's think takes seconds from a middlegame, long enough for its
// progress line, which shows after about a second: at breadth 25 depth 6 came to that second
// once the last plies got quicker, and depth 7 takes half a minute, so the depth is one more
// at a narrow breadth. The sanitizers' checks make every search many times slower, so
// their build looks one ply less deep.
#ifdef ORVANT_SANITIZED
constexpr int LONG_THINK_DEPTH = 6;
#else
constexpr int LONG_THINK_DEPTH = 7;
#endif
constexpr int LONG_THINK_BREADTH = 5;

// The game's options for such a think, on two threads so that the thinking thread reports
// while the others search.
inline std::string longThinkOptions() {
    return "--depth " + std::to_string(LONG_THINK_DEPTH) + " --breadth " +
           std::to_string(LONG_THINK_BREADTH) + " --threads 2 --cache 0";
}
