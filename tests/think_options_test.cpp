// The game's options of how the computer thinks: --time deepens up to --depth, which it takes
// as the deepest when not given; --show-line; and --screen; without them the build's own game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/game_options.h"

namespace {

// The options the game reads from `words`, for the standard build.
GameOptions readOptions(std::vector<std::string> words) {
    words.insert(words.begin(), "orvant");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    GameOptions options;
    int status = 0;
    EXPECT_TRUE(readGameOptions(static_cast<int>(argv.size()), argv.data(), "orvant",
                                STANDARD_BUILD, options, status));
    return options;
}

}  // namespace

TEST(ThinkOptions, TimeDeepensUpToTheDepthGivenOrTheDeepest) {
    struct Case {
        const char* shows;
        std::vector<std::string> words;
        int depth;
        double seconds;
        bool showLine;
        bool modern;
    };
    const Case cases[] = {
        {"nothing asked: the build's game", {}, STANDARD_BUILD.depth, 0, false, false},
        {"a time alone goes as deep as the game allows", {"--time", "1.5"}, 8, 1.5, false, false},
        {"a depth after the time bounds it", {"--time", "2", "--depth", "3"}, 3, 2, false, false},
        {"a depth before the time bounds it",
         {"--depth", "5", "--time", "0.1"},
         5,
         0.1,
         false,
         false},
        {"a depth alone is no time", {"--depth", "6"}, 6, 0, false, false},
        {"the line", {"--show-line"}, STANDARD_BUILD.depth, 0, true, false},
        {"the modern screen", {"--screen", "modern"}, STANDARD_BUILD.depth, 0, false, true},
        {"the classic screen", {"--screen", "classic"}, STANDARD_BUILD.depth, 0, false, false},
    };
    for (const Case& c : cases) {
        const GameOptions options = readOptions(c.words);
        EXPECT_EQ(options.settings.depth, c.depth) << c.shows;
        EXPECT_EQ(options.settings.breadth, STANDARD_BUILD.breadth) << c.shows;
        EXPECT_DOUBLE_EQ(options.settings.thinkSeconds, c.seconds) << c.shows;
        EXPECT_EQ(options.settings.showLine, c.showLine) << c.shows;
        EXPECT_EQ(options.style.modern, c.modern) << c.shows;
    }
}
