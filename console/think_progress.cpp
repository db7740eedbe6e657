#include "console/think_progress.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "console/screen/terminal.h"
#include "players/thinking_line.h"

namespace {

// Just after the thinking line.
constexpr int PROGRESS_COLUMN = static_cast<int>(THINKING_LINE.size());
constexpr std::chrono::milliseconds SHOW_AFTER{1000};

}  // namespace

namespace {

void show(const ThinkProgress& progress, const std::string& text) {
    if (progress.row >= 0) {
        writeOnRow(progress.column, progress.row, text.empty() ? "" : progress.label + text);
    } else {
        writeOnLineAbove(PROGRESS_COLUMN, text);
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
    if (done > 0 && now - start >= SHOW_AFTER) {
        show(*this, " " + std::to_string(done) + "/" + std::to_string(total));
        shown = true;
    }
}

void ThinkProgress::startDepth(int searched) {
    depth = searched;
}

void ThinkingLineReader::take(char c) {
    if (c != '\n') {
        line += c;
        return;
    }
    static const std::string SCORE = "! Score:";
    const std::size_t at = line.find(SCORE);
    if (line.rfind("Depth ", 0) == 0 && at != std::string::npos) {
        score =
            static_cast<std::int32_t>(std::strtol(line.c_str() + at + SCORE.size(), nullptr, 10));
        scored = true;
    }
    line.clear();
}

ThinkingLineReader::int_type ThinkingLineReader::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    take(traits_type::to_char_type(c));
    return std::cout.rdbuf()->sputc(traits_type::to_char_type(c));
}

std::streamsize ThinkingLineReader::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        take(text[i]);
    }
    return std::cout.rdbuf()->sputn(text, count);
}

int ThinkingLineReader::sync() {
    return std::cout.rdbuf()->pubsync();
}
