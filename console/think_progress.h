#pragma once

#include <chrono>
#include <cstdint>
#include <streambuf>
#include <string>

// The progress of a long think, shown on the computer's thinking line as the number of the
// root's candidates searched so far ("Computer:Thinking...... 7/23"). It shows only after
// the think has taken about a second, only on a console, and is cleared when the think ends.
// A think bounded in time (`showsDepth`) shows the depth being searched as well, from depth 2
// on and at once ("Computer:Thinking...... depth 5 7/23"), as its whole think may be shorter
// than that second.
// On the modern screen (`row` of the screen, 0 and up) the same shows on that row from `column`,
// after `label`, as the thinking line itself is not kept in view there.
struct ThinkProgress {
    std::chrono::steady_clock::time_point start{};
    bool shown = false;
    bool showsDepth = false;
    int depth = 0;
    int row = -1;
    int column = 0;
    std::string label;

    // What the brain reports: 0 of `total` when the root starts, then as candidates finish.
    void report(int done, int total);
    // What a think in time reports as each depth begins.
    void startDepth(int searched);
};

// The score of the computer's second thinking line ("Depth 4 computer done in 0 seconds!
// Score:-100"), read from the text the default rules' brain prints on its way to standard
// output, which it passes on unchanged: that brain keeps no score of its last think, and the
// modern screen shows it.
class ThinkingLineReader : public std::streambuf {
  public:
    bool scored = false;
    std::int32_t score = 0;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    std::string line;
    void take(char c);
};
