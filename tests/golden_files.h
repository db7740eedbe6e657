#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The reviewed data of tests/golden, read in one place for every test that uses it.

const std::filesystem::path GOLDEN = ORVANT_GOLDEN_DIR;

// The names of the games played to the end there: each has its saved game NAME.xml, its
// transcript NAME.out and its AI timings NAME.timings.
std::vector<std::string> goldenGames();

// How each of those games was played: the program and its whole input.
struct Game {
    const char* name;
    const char* program;
    std::string input;
};

void PrintTo(const Game& game, std::ostream* out);

const std::vector<Game>& playedGames();

// The lines of a results file there, without its comments.
std::vector<std::string> dataLines(const std::string& fileName);

// One recorded result of bench_suite.results: the search of a position at a depth and
// breadth, recorded from the plain search.
struct RecordedSearch {
    int depth = 0;
    int breadth = 0;
    std::string fen;  // placement and side
    std::string best;
    std::int32_t score = 0;
    std::int64_t nodes = 0;
};

std::vector<RecordedSearch> recordedSearches();
