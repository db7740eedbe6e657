/*
 * Turns progress calls into text rewritten in place on the console. `report` prints the depth that
 * startDepth stored last, so startDepth has to come first; `shown` records that text is out, so
 * that clearing writes nothing otherwise.
 */
#include "console/think_progress.h"

#include <string>

#include "console/screen/terminal.h"

namespace {

constexpr std::chrono::milliseconds SHOW_AFTER{1000};

}  // namespace

namespace {

// Empty text leaves the label out too, so that the whole notice is cleared.
void show(const ThinkProgress& progress, const std::string& text) {
    if (progress.row >= 0) {
        writeOnRow(progress.column, progress.row, text.empty() ? "" : progress.label + text);
    } else {
        writeOnLineAbove(progress.aboveColumn, text.empty() ? "" : progress.aboveLabel + text);
    }
}

}  // namespace

void ThinkProgress::report(int done, int total) {
    const auto now = std::chrono::steady_clock::now();
    if (done == 0) {
        start = now;
        shown = false;
    }
    if (done == total) {
        if (shown) {
            show(*this, "");
            shown = false;
        }
        return;
    }
    if (showsDepth && depth >= 2) {
        const std::string count =
            done > 0 ? " " + std::to_string(done) + "/" + std::to_string(total) : "";
        show(*this, " depth " + std::to_string(depth) + count);
        shown = true;
        return;
    }
    // With 7 of 23 done after 400 ms nothing is written; after 1200 ms it is " 7/23".
    if (done > 0 && now - start >= SHOW_AFTER) {
        show(*this, " " + std::to_string(done) + "/" + std::to_string(total));
        shown = true;
    }
}

void ThinkProgress::startDepth(int searched) {
    depth = searched;
}

void ThinkProgress::end() {
    if (shown) {
        show(*this, "");
        shown = false;
    }
}
