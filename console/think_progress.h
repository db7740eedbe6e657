#pragma once

#include <chrono>
#include <string>

#include "players/thinking_line.h"

// The progress of a long think, shown on the computer's thinking line as the number of the
// root's candidates searched so far ("Computer:Thinking...... 7/23"). It shows only after
// the think has taken about a second, only on a console, and is cleared when the think ends.
// A think bounded in time (`showsDepth`) shows the depth being searched as well, from depth 2
// on and at once ("Computer:Thinking...... depth 5 7/23"), as its whole think may be shorter
// than that second.
// On the modern screen (`row` of the screen, 0 and up) the same shows on that row from `column`,
// after `label`, as the thinking line itself is not kept in view there. On the classic screen
// it shows on the line above the cursor from `aboveColumn`, after `aboveLabel`: the hint's
// think shows there after the key typed at the prompt, as it has no thinking line.
struct ThinkProgress {
    std::chrono::steady_clock::time_point start{};
    bool shown = false;
    bool showsDepth = false;
    int depth = 0;
    int row = -1;
    int column = 0;
    std::string label;
    int aboveColumn = static_cast<int>(THINKING_LINE.size());
    std::string aboveLabel;

    // What the brain reports: 0 of `total` when the root starts, then as candidates finish.
    void report(int done, int total);
    // What a think in time reports as each depth begins.
    void startDepth(int searched);
    // Clears what is shown once the think is over: a depth given up at the time never reports
    // all its candidates done.
    void end();
};
