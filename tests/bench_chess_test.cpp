/*
 * Runs the orvant-bench program with arguments and FEN lines on its input, then compares exit
 * status, output and error text with fixed expectations. Each test goes through one helper that
 * starts a fresh run, so no state passes between tests. Node counts depend on the search and times
 * on the machine, so those outputs are matched by pattern, while moves, perft counts and mate
 * scores are matched exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

#include "tests/run_program.h"

// orvant-bench under the rules of chess: coordinate notation, all six FEN fields, and input
// those rules cannot reach refused with its line number.
namespace {

// The folder is a local object, so it outlives the run and goes away only after the result has
// been collected.
ProgramRun bench(const std::vector<std::string>& args, const std::string& input) {
    const ScratchFolder folder("bench_standard");
    return runProgram(folder, ORVANT_BENCH, args, input);
}

}  // namespace

TEST(BenchChess, MovesInCoordinateNotationWithCastlingAndPromotions) {
    // Two output lines answer three input lines, since the comment line yields none. Castling
    // shows as the king's two-square moves e1g1 and e1c1 after its single steps, and the pawn on
    // a2 gives eight names: four for a1 and four for taking on b1.
    const ProgramRun run = bench({"moves", "--rules", "standard"},
                                 "# castling both ways, then a pawn that promotes by capture\n"
                                 "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1\n"
                                 "4k3/8/8/8/8/8/p7/1N2K3 b - -\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g1 h1f1 e1e2 e1d1 e1f1 e1d2 e1f2 e1g1 e1c1 "
              "a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1\n"
              "e8e7 e8f8 e8d8 e8f7 e8d7 a2a1q a2a1r a2a1b a2a1n a2b1q a2b1r a2b1b a2b1n\n");
}

TEST(BenchChess, LegalMovesOnlyUnderEitherRules) {
    struct Case {
        const char* shows;
        std::vector<std::string> args;
        const char* input;
        const char* expected;
    };
    // The rook on f2 attacks f1, so e1g1 is missing although the right K is given. The king may go
    // to d1 or take the unguarded rook, while d2, e2 and f1 stay attacked. The default rules have
    // no castling, which is why both cases expect the same line.
    const Case cases[] = {
        {"no castling through an attacked square",
         {"moves", "--legal", "--rules", "standard"},
         "4k3/8/8/8/8/8/5r2/4K2R w K - 0 1\n",
         "h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g1 h1f1 e1d1 e1f2\n"},
        {"the default rules' legal moves",
         {"moves", "--legal"},
         "8/8/8/8/8/8/5r2/4K2R w\n",
         "h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g1 h1f1 e1d1 e1f2\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = bench(c.args, c.input);
        EXPECT_EQ(run.status, 0) << c.shows << ": " << run.err;
        EXPECT_EQ(run.out, c.expected) << c.shows;
    }
}

TEST(BenchChess, PerftPrintsOneCountPerPosition) {
    // The first position leaves out the two move counters, which the program accepts. The counts
    // come back in input order.
    const ProgramRun run =
        bench({"perft", "3", "--rules", "standard"},
              "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -\n"
              "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8\n"
              "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "97862\n62379\n9467\n");
}

TEST(BenchChess, UnreachablePositionsAreRefusedWithTheirLine) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        const char* message;
        // Complete answers printed before the refusal, counted as newlines in the output.
        int linesBefore;
    };
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n";
    const Case cases[] = {
        {{"perft", "1", "--rules", "standard"},
         start + "4k3/8/8/8/8/8/8/4K3 w K - 0 1\n",
         "line 2: castling right K needs its king on e1 and its rook on h1",
         1},
        {{"moves", "--rules", "standard"},
         "# x\n" + start + "4k3/8/8/8/4P3/8/4N3/4K3 b - e3 0 1\n",
         "line 3: en passant square e3 was not passed over by a double step of WHITE's pawn",
         1},
        {{"moves", "--rules", "standard"},
         "4k3/8/8/8/8/8/8/4K3 w\n",
         "line 1: missing castling rights",
         0},
        {{"perft", "1", "--rules", "chess"}, start, "--rules: chess not in {orvant,standard}", 0},
    };
    for (const Case& c : cases) {
        const ProgramRun run = bench(c.args, c.input);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.linesBefore) << c.message;
    }
}

TEST(BenchChess, ThinkFindsMateAndNamesPromotions) {
    // The first position is a back-rank mate, the king shut in by its own pawns. In the second
    // Black is stalemated, so there is no move to name and no node is searched. The third must
    // name the promotion piece, the final q.
    const ProgramRun run = bench({"think", "--rules", "standard", "--depth", "2"},
                                 "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\n"
                                 "7k/8/6Q1/8/8/8/8/K7 b - - 0 1\n"
                                 "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::regex expected(
        "best=a1a8 score=31900 nodes=[0-9]+ ms=[0-9]+\n"
        "best=0000 score=0 nodes=0 ms=[0-9]+\n"
        "best=b7b8q score=10 nodes=[0-9]+ ms=[0-9]+\n"
        "total nodes=[0-9]+ ms=[0-9]+ nps=[0-9]+\n");
    EXPECT_TRUE(std::regex_match(run.out, expected)) << run.out;
}

TEST(BenchChess, BenchRunsTheChessSuiteInBothConfigurations) {
    // The expected perft total is the sum of the six published counts: 4865609 + 4085603 + 674624
    // + 422333 + 2103487 + 3894594 = 16046250.
    const ProgramRun run = bench({"bench", "--rules", "standard", "--threads", "2"}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    int positions = 0;
    int totals = 0;
    while (std::getline(lines, line)) {
        // A match adds 1. The anchor keeps the two patterns apart, since a total line starts with
        // a word and not with the depth.
        positions += std::regex_search(line, std::regex("^[34]/[0-9]+ .* best=[a-h][1-8]"));
        totals += std::regex_search(line, std::regex("^total [34]/[0-9]+ nodes=[0-9]+ "));
    }
    EXPECT_EQ(positions, 12) << run.out;
    EXPECT_EQ(totals, 2) << run.out;
    // The perft line counts the usual perft positions: the start to 5, Kiwipete to 4, position
    // 3 to 5 and the others to 4.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\nperft nodes=16046250 ms="))) << run.out;
}
