#pragma once

#include <chrono>

// The progress of a long think, shown on the computer's thinking line as the number of the
// root's candidates searched so far ("Computer:Thinking...... 7/23"). It shows only after
// the think has taken about a second, only on a console, and is cleared when the think ends.
struct ThinkProgress {
    std::chrono::steady_clock::time_point start{};
    bool shown = false;

    // What the brain reports: 0 of `total` when the root starts, then as candidates finish.
    void report(int done, int total);
};
