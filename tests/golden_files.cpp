/*
 * Reads the recorded data under GOLDEN into plain values for the tests and lists the games that
 * were played to make it. recordedSearches parses the lines that dataLines has filtered. A missing
 * file or malformed line is a non-fatal test failure, so callers still get whatever was read.
 */
#include "tests/golden_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

std::vector<std::string> goldenGames() {
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDEN)) {
        if (entry.path().extension() == ".xml") {
            games.push_back(entry.path().stem().string());
        }
    }
    // A directory is listed in no specified order; sorting makes the order the same everywhere.
    std::sort(games.begin(), games.end());
    // Without a lower bound, an emptied folder would let a loop over the games pass with nothing
    // checked.
    EXPECT_GE(games.size(), 8u) << GOLDEN;
    return games;
}

namespace {

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// The king walks to d4, where the computer's pawn on c6 guards d5.
const std::string KING_TO_D4 = "e2\ne4\ne1\ne2\ne2\ne3\ne3\nd4\n";

}  // namespace

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the struct's
// bytes.
void PrintTo(const Game& game, std::ostream* out) {
    *out << game.name;
}

// Built on the first call and shared afterwards, so the reference stays valid between calls.
const std::vector<Game>& playedGames() {
    static const std::vector<Game> games = {
        {"x_after_one_move", ORVANT_GAME, "e2\ne4\nx\n"},
        {"second_build", ORVANT_GAME_D3, "e2\ne4\nx\n"},
        // Under "l" a mistyped square ends the turn and is recorded as typed: the empty line
        // gives rank -48, a byte above 127 counts as a negative character code.
        {"l_at_the_first_prompt", ORVANT_GAME, "l\n\na\xe9\nz9\nx\n"},
        {"refused_entries", ORVANT_GAME, "e7\ne4\ne9\n\ni2\nX\nL\nb1\nb3\nb1\nb2\nb1\nc3\ne2\nx\n"},
        {"overlong_line", ORVANT_GAME, "e2" + std::string(120, '4') + "\ne4\nx\n"},
        {"refusal_limit", ORVANT_GAME, KING_TO_D4 + repeat("d4\nd5\n", 21) + "e4\ne5\n"},
        {"king_captured", ORVANT_GAME, KING_TO_D4 + "l\nl\nl\n"},
        {"end_of_input", ORVANT_GAME, "e2\n"},
    };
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
        // One check after the last field is enough: a failed extraction leaves the stream failed.
        // Further fields on the line go unnoticed.
        EXPECT_TRUE(fields) << "a malformed recorded result: " << line;
        search.fen = placement + " " + side;
        searches.push_back(search);
    }
    return searches;
}
