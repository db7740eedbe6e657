// The search options as the game and the bench register them: what each fills in, and the
// help that takes its numbers from the search's constants.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "players/search_options.h"

namespace {

// Reads `arguments` with the search options of `set`, from the standard build's level; false
// for a usage error.
bool readSearchOptions(std::vector<std::string> arguments, SearchOptionSet set,
                       SearchOptions& options) {
    // Starts from fresh options, so an option that is not given shows its default rather than a
    // value left by the caller.
    options = SearchOptions{STANDARD_BUILD, {}};
    CLI::App app;
    addSearchOptions(app, options, set);
    std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError&) {
        // CLI11 reports unknown options and bad values alike as a ParseError, so false does not
        // tell which of the two it was.
        return false;
    }
    return true;
}

// 64 bits wide because the largest cache tested, 4096 megabytes, is 4294967296 bytes, more than a
// 32-bit integer holds.
constexpr std::int64_t MEGABYTE = 1024 * 1024;

}  // namespace

// Each case sets one group of options and checks all the fields, so an option that spills into
// another's field fails as well. The cache is asked for in megabytes but stored in bytes.
TEST(SearchOptions, EachOptionFillsItsField) {
    struct Case {
        std::vector<std::string> arguments;
        SearchSettings settings;
        int threads;  // 0: the default
        std::int64_t cacheBytes;
        const char* shows;
    };
    const Case cases[] = {
        {{}, STANDARD_BUILD, 0, DEFAULT_CACHE_MEGABYTES * MEGABYTE, "nothing asked: the defaults"},
        {{"--depth", "6", "--breadth", "40"},
         {6, 40},
         0,
         DEFAULT_CACHE_MEGABYTES * MEGABYTE,
         "the level"},
        {{"--depth", "8", "--breadth", "1000"},
         {8, 1000},
         0,
         DEFAULT_CACHE_MEGABYTES * MEGABYTE,
         "the deepest and widest"},
        {{"--threads", "3"}, STANDARD_BUILD, 3, DEFAULT_CACHE_MEGABYTES * MEGABYTE, "threads"},
        {{"--cache", "0"}, STANDARD_BUILD, 0, 0, "no cache"},
        {{"--cache", "4096"}, STANDARD_BUILD, 0, 4096 * MEGABYTE, "the largest cache, in bytes"},
    };
    for (const Case& c : cases) {
        SearchOptions options;
        ASSERT_TRUE(readSearchOptions(c.arguments, SearchOptionSet::LEVEL_AND_MACHINE, options))
            << c.shows;
        EXPECT_EQ(options.settings.depth, c.settings.depth) << c.shows;
        EXPECT_EQ(options.settings.breadth, c.settings.breadth) << c.shows;
        // The default number of threads is worked out by a function and not fixed in the table, so
        // 0 stands for it there and is replaced here.
        EXPECT_EQ(options.resources.threads, c.threads == 0 ? defaultThreads() : c.threads)
            << c.shows;
        EXPECT_EQ(options.resources.cacheBytes, c.cacheBytes) << c.shows;
        // None of the options in the cases changes this field, so it must keep its constant
        // throughout.
        EXPECT_EQ(options.resources.cacheFromDepth, CACHE_FROM_DEPTH) << c.shows;
    }
}

// The upper limits are tried at one past the constant, so the cases follow when a constant
// changes. The cache also refuses a negative number and a fraction.
TEST(SearchOptions, ValuesOutsideTheConstantsRangesAreUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        SearchOptionSet set;
    };
    // The last two cases hold values that are fine in themselves: --depth 4 and --breadth 4 fail
    // because the MACHINE set does not offer the level options at all.
    const Case cases[] = {
        {{"--depth", std::to_string(MAX_SEARCH_DEPTH + 1)}, SearchOptionSet::LEVEL_AND_MACHINE},
        {{"--depth", "0"}, SearchOptionSet::LEVEL_AND_MACHINE},
        {{"--breadth", std::to_string(MAX_BREADTH + 1)}, SearchOptionSet::LEVEL_AND_MACHINE},
        {{"--threads", std::to_string(MAX_THREADS + 1)}, SearchOptionSet::LEVEL_AND_MACHINE},
        {{"--cache", std::to_string(MAX_CACHE_MEGABYTES + 1)}, SearchOptionSet::MACHINE},
        {{"--cache", "-1"}, SearchOptionSet::MACHINE},
        {{"--cache", "1.5"}, SearchOptionSet::MACHINE},
        {{"--depth", "4"}, SearchOptionSet::MACHINE},
        {{"--breadth", "4"}, SearchOptionSet::MACHINE},
    };
    for (const Case& c : cases) {
        SearchOptions options;
        EXPECT_FALSE(readSearchOptions(c.arguments, c.set, options))
            << c.arguments[0] << " " << c.arguments[1];
    }
}

// Looks for each option's line as CLI11 lays it out: the type, the permitted range, then the
// default after an equals sign. The expected numbers come from the same constants, so a number
// typed into the help by hand fails once its constant changes.
TEST(SearchOptions, TheHelpTakesItsNumbersFromTheConstants) {
    SearchOptions options{STANDARD_BUILD, {}};
    CLI::App app;
    // No set is named here, and the default one must offer both the level and the machine options,
    // since the help is searched for all four.
    addSearchOptions(app, options);
    const std::string help = app.help();
    for (const std::string& part :
         {"--depth INT:INT in [1 - " + std::to_string(MAX_SEARCH_DEPTH) +
              "]=" + std::to_string(STANDARD_BUILD.depth),
          "--breadth INT:INT in [1 - " + std::to_string(MAX_BREADTH) +
              "]=" + std::to_string(STANDARD_BUILD.breadth),
          "--threads INT:INT in [1 - " + std::to_string(MAX_THREADS) +
              "]=" + std::to_string(defaultThreads()),
          "at most " + std::to_string(DEFAULT_MAX_THREADS) + ")",
          "--cache INT:INT in [0 - " + std::to_string(MAX_CACHE_MEGABYTES) +
              "]=" + std::to_string(DEFAULT_CACHE_MEGABYTES),
          "from depth " + std::to_string(CACHE_FROM_DEPTH) + " on"}) {
        // Each part is searched for on its own, so the wording and order around it may change
        // freely. A failure prints the whole help.
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
    }
}
