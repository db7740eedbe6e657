/*
 * Runs the real orvant-bench program on small inputs and compares its exit status, standard output
 * and standard error with fixed or recorded results. The tests share one helper that starts a new
 * process per call, so no run depends on an earlier one. Results are expected on standard output
 * and complaints on standard error. The suite test takes its expected totals from the recorded
 * searches, so those records and the tool's search have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "common/version.h"
#include "players/search_settings.h"
#include "tests/golden_files.h"
#include "tests/run_program.h"

namespace {

const std::string BENCH = ORVANT_BENCH;
const std::string START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// The text in args is split into separate arguments, so "perft 3" arrives as two and "" stands for
// a start with no command.
ProgramRun bench(const std::string& args, const std::string& input) {
    const ScratchFolder folder("bench");
    const ProgramRun run = runProgram(folder, BENCH, splitWords(args), input);
    return run;
}

}  // namespace

TEST(BenchTool, MovesListsCandidatesInGenerationOrderOneLinePerPosition) {
    // The comment and the blank line give no output line, while a side without pieces gives an
    // empty one, so output lines still pair up with positions.
    const ProgramRun run = bench("moves", "# comment\n\n" + START + " b KQkq - 0 1\n" +
                                              "7k/5Q2/6K1/8/8/8/8/8 w\n" + "8/8/8/8/8/8/8/K7 b\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "g8h6 g8f6 b8c6 b8a6 h7h6 h7h5 g7g6 g7g5 f7f6 f7f5 e7e6 e7e5 d7d6 d7d5 c7c6 c7c5 "
              "b7b6 b7b5 a7a6 a7a5\n"
              "f7e8 f7e6 f7d5 f7c4 f7b3 f7a2 f7g8 f7f8 f7f6 f7f5 f7f4 f7f3 f7f2 f7f1 f7e7 f7d7 "
              "f7c7 f7b7 f7a7 f7g7 f7h7 g6g7 g6g5 g6f6 g6h6 g6f5 g6h5 g6h7\n"
              "\n");
}

// Perft counts only the sequences of exactly the given length: 8902 of three moves, the same for
// either side because the position is symmetrical.
TEST(BenchTool, PerftCountsTheInitialPosition) {
    const ProgramRun run = bench("perft 3", START + " w\n" + START + " b\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "8902\n8902\n");
}

TEST(BenchTool, ThinkReportsEachPositionThenTotals) {
    const ProgramRun run =
        bench("think --breadth 30 --depth 3", START + " b\n7k/6Q1/5K2/8/8/8/8/8 b\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The second position is checkmate, so it reports 0000 and adds no nodes, and the total must
    // equal the first position's count. Times vary between runs and are matched as digits.
    const std::regex expected(
        "best=a7a5 score=0 nodes=([0-9]+) ms=[0-9]+\n"
        "best=0000 score=-31900 nodes=0 ms=[0-9]+\n"
        "total nodes=([0-9]+) ms=[0-9]+ nps=[0-9]+\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(run.out, match, expected)) << run.out;
    EXPECT_EQ(match[1], match[2]) << "the total sums the positions' nodes";
}

TEST(BenchTool, MalformedInputIsReportedWithItsLineAndStatusTwo) {
    struct Case {
        const char* args;
        std::string input;
        const char* message;
        int linesBefore;  // results of the positions before the fault, already printed
    };
    // Far longer than the 500 bytes allowed for a message, so quoting the field whole would fail
    // the size check.
    const std::string longSide(3000000, 'q');
    const Case cases[] = {
        {"moves", "# header\n" + START + " w\n8/8/8/8 w\n", "line 3: piece placement has fewer", 1},
        {"moves", START + "\n", "line 1: missing side to move", 0},
        {"perft 2", "8/8/8/3z4/8/8/8/8 w\n", "line 1: unknown piece letter 'z' on rank 5", 0},
        {"perft 2", "8/8/8/8/8/8/8/8p w\n", "line 1: rank 1 does not describe exactly 8", 0},
        {"perft two", START + " w\n", "N: two is not a whole number", 0},
        {"think --depth 4x", START + " w\n", "--depth: 4x is not a whole number", 0},
        {"perft -1", START + " w\n", "N: Value -1 not in range 0 to 12", 0},
        {"perft", START + " w\n", "N is required", 0},
        {"think --depth 9", START + " w\n", "--depth: Value 9 not in range 1 to 8", 0},
        {"think --depth 0", START + " w\n", "--depth: Value 0 not in range 1 to 8", 0},
        {"think --threads 0", START + " w\n", "--threads: Value 0 not in range 1 to 64", 0},
        {"think --breadth 0", START + " w\n", "--breadth: Value 0 not in range 1 to 1000", 0},
        {"think --breadth", START + " w\n", "--breadth: 1 required", 0},
        {"think --fast", START + " w\n", "not expected: --fast", 0},
        {"think", "8/8/8/8/8/8/8/8 q\n", "line 1: side to move 'q' is not w or b", 0},
        {"think", "8/8/8/8/8/8/8/8 \x1b[2J\xe9\n",
         "line 1: side to move '\\x1b[2J\\xe9' is not w or b", 0},
        {"moves", "8/8/8/8/8/8/8/8 " + longSide + "\n",
         "line 1: side to move 'qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq'... is not w or b", 0},
        {"dance", "", "not expected: dance", 0},
        {"bench 3", "", "not expected: 3", 0},
    };
    for (const Case& c : cases) {
        const ProgramRun run = bench(c.args, c.input);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos)
            << c.args << ": " << run.err.substr(0, 200);
        EXPECT_LT(run.err.size(), 500u) << c.args << ": a message quotes a cut field";
        // Counting line ends shows that the results before the fault are kept and that none follow
        // it.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.linesBefore) << c.args;
    }
}

TEST(BenchTool, BenchRunsTheSuiteInBothConfigurationsWithTheRecordedSignature) {
    // The recorded results give each configuration's total.
    std::map<std::string, std::int64_t> expectedTotals;
    // How many recorded searches use each configuration, keyed like the totals as depth/breadth.
    std::map<std::string, int> expectedLines;
    for (const RecordedSearch& search : recordedSearches()) {
        const std::string config =
            std::to_string(search.depth) + "/" + std::to_string(search.breadth);
        expectedTotals[config] += search.nodes;
        ++expectedLines[config];
    }
    // A start without arguments must do the same as the bench command.
    for (const std::string& args : {std::string("bench"), std::string("")}) {
        const ProgramRun run = bench(args, "");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string out = "\n" + run.out;  // every line then follows a line end
        for (const SearchSettings& build : BOTH_BUILDS) {
            const std::string config =
                std::to_string(build.depth) + "/" + std::to_string(build.breadth);
            // The pattern begins with a line end but stops before the next one, leaving it for the
            // following match; taking it in would skip neighbouring lines.
            const std::regex line("\n" + config +
                                  " [1-8a-zA-Z/]+ [wb] best=([a-h1-8]{4}|0000) score=-?[0-9]+ "
                                  "nodes=[0-9]+ ms=[0-9]+\\.[0-9]{3} nps=[0-9]+");
            const auto lines = std::distance(std::sregex_iterator(out.begin(), out.end(), line),
                                             std::sregex_iterator());
            EXPECT_EQ(lines, expectedLines[config]) << config << "\n" << run.out;
            // The text runs on to " ms=" so that a longer number with the same first digits does
            // not pass.
            const std::string total =
                "\ntotal " + config + " nodes=" + std::to_string(expectedTotals[config]) + " ms=";
            EXPECT_NE(run.out.find(total), std::string::npos) << total << "\n" << run.out;
        }
        // The bench's perft positions, whose figures perft.results records, add up to this.
        EXPECT_TRUE(std::regex_search(
            run.out, std::regex("\nperft nodes=17967303 ms=[0-9.]+ nps=[0-9]+\n$")))
            << run.out;
    }
}

TEST(BenchTool, VersionIsTheProjects) {
    const ProgramRun run = bench("--version", "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("orvant-bench ") + ORVANT_VERSION + "\n");
}

TEST(BenchTool, HelpNamesEveryCommand) {
    // Each help text is searched for a word of its own: a command in the general one, an option in
    // that of think.
    for (const char* args : {"--help", "think --help"}) {
        const ProgramRun run = bench(args, "");
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_NE(run.out.find(std::string(args) == "--help" ? "perft" : "--breadth"),
                  std::string::npos)
            << run.out;
    }
}
