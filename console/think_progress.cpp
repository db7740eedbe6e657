/*
 * Writes a think's progress behind the thinking line and clears it when the count is full. A count
 * of 0 restarts the clock; startDepth must precede the reports of its depth, which show the stored
 * number.
 */
#include "console/think_progress.h"

#include <string>

#include "console/screen/terminal.h"
#include "players/thinking_line.h"

namespace {

// Just after the thinking line.
constexpr int PROGRESS_COLUMN = static_cast<int>(THINKING_LINE.size());
constexpr std::chrono::milliseconds SHOW_AFTER{1000};

}  // namespace

void ThinkProgress::report(int done, int total) {
    const auto now = std::chrono::steady_clock::now();
    if (done == 0) {
        start = now;
        shown = false;
    }
    if (done == total) {
        if (shown) {
            writeOnLineAbove(PROGRESS_COLUMN, "");
            shown = false;
        }
        return;
    }
    // Depth 1 falls through to the delay below, as untimed thinks do.
    if (showsDepth && depth >= 2) {
        const std::string count =
            done > 0 ? " " + std::to_string(done) + "/" + std::to_string(total) : "";
        writeOnLineAbove(PROGRESS_COLUMN, " depth " + std::to_string(depth) + count);
        shown = true;
        return;
    }
    // With 7 of 23 done after 1.2 seconds this writes " 7/23"; after 0.4 seconds, nothing.
    if (done > 0 && now - start >= SHOW_AFTER) {
        writeOnLineAbove(PROGRESS_COLUMN, " " + std::to_string(done) + "/" + std::to_string(total));
        shown = true;
    }
}

void ThinkProgress::startDepth(int searched) {
    depth = searched;
}
