#include "tests/golden_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

std::vector<std::string> goldenGames() {
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDEN)) {
        if (entry.path().extension() == ".xml") {
            games.push_back(entry.path().stem().string());
        }
    }
    std::sort(games.begin(), games.end());
    EXPECT_GE(games.size(), 8u) << GOLDEN;
    return games;
}

std::vector<std::string> dataLines(const std::string& fileName) {
    std::ifstream in(GOLDEN / fileName);
    EXPECT_TRUE(in) << fileName;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<RecordedSearch> recordedSearches() {
    std::vector<RecordedSearch> searches;
    for (const std::string& line : dataLines("bench_suite.results")) {
        std::istringstream fields(line);
        RecordedSearch search;
        std::string placement;
        std::string side;
        fields >> search.depth >> search.breadth >> placement >> side >> search.best >>
            search.score >> search.nodes;
        EXPECT_TRUE(fields) << "a malformed recorded result: " << line;
        search.fen = placement + " " + side;
        searches.push_back(search);
    }
    return searches;
}
