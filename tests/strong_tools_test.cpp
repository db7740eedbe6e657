/*
 * Runs the built bench and engine as whole programs with arguments and input text, and judges them
 * by exit status, output and error text. The bench takes one FEN record a line and the engine a
 * scripted UCI session. Figures that vary with the machine, such as times and speeds, are matched
 * by pattern or masked, while moves are compared exactly where the position forces one best
 * answer. Bad arguments must end a program with status 2, whereas bad UCI options are only
 * reported on "info string" lines and leave the engine running.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_program.h"

// The strong brain in the programs: orvant-bench think --brain strong, refused where it cannot
// play, and orvant-engine's Brain option over UCI with its strength and the game's moves.
namespace {

ProgramRun bench(const std::vector<std::string>& args, const std::string& input) {
    // The folder is a local, so it outlives the run: it is destroyed only after the result has
    // been built.
    const ScratchFolder folder("bench_strong");
    return runProgram(folder, ORVANT_BENCH, args, input);
}

ProgramRun engine(const std::string& input) {
    const ScratchFolder folder("engine_strong");
    return runProgram(folder, ORVANT_ENGINE, {}, input);
}

TEST(StrongTools, BenchThinksWithTheStrongBrainAndPrintsItsFigures) {
    const ProgramRun run = bench({"think", "--brain", "strong", "--rules", "standard", "--depth",
                                  "6", "--threads", "1", "--cache", "4"},
                                 "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\n"
                                 "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\n"
                                 "r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // regex_match must cover the whole output, so one line for each position in input order, then
    // the total, and nothing else may be printed. Rd8 mates at once, and its depth may be anything
    // from 1 to 6. In the second position Black is stalemated, hence the null move 0000 with no
    // depth or nodes. In the third, Nc7+ forks king and rook; the score pattern has no minus sign,
    // so a negative score fails.
    const std::regex expected(
        "best=d1d8 score=mate1 depth=[1-6] seldepth=[0-9]+ nodes=[0-9]+ ms=[0-9]+ nps=[0-9]+\n"
        "best=0000 score=0 depth=0 seldepth=0 nodes=0 ms=[0-9]+ nps=[0-9]+\n"
        "best=b5c7 score=[0-9]+ depth=6 seldepth=[0-9]+ nodes=[0-9]+ ms=[0-9]+ nps=[0-9]+\n"
        "total nodes=[0-9]+ ms=[0-9]+ nps=[0-9]+\n");
    EXPECT_TRUE(std::regex_match(run.out, expected)) << run.out;
}

TEST(StrongTools, BenchRefusesWhatTheStrongBrainCannotDo) {
    struct Case {
        const char* shows;
        std::vector<std::string> args;
        const char* message;
    };
    // The first case gives no --rules, so the bench's default rules are what is refused. Each
    // message is only a fragment that the error text must contain. The last case also writes the
    // option as --brain=strong, so both spellings are exercised.
    const Case cases[] = {
        {"the game's own rules", {"think", "--brain", "strong"}, "rules of chess only"},
        {"a breadth factor",
         {"think", "--brain", "strong", "--rules", "standard", "--breadth", "5"},
         "has none"},
        {"an unknown brain", {"think", "--brain", "weak"}, "--brain"},
        {"a depth beyond the strong brain's deepest",
         {"think", "--brain=strong", "--rules", "standard", "--depth", "65"},
         "--depth"},
    };
    for (const Case& c : cases) {
        // Every case gets the same playable position, so a refusal can come only from the
        // arguments; the empty output checked below shows that no result was printed first.
        const ProgramRun run = bench(c.args, "4k3/8/8/8/8/8/8/4K2R w K - 0 1\n");
        EXPECT_EQ(run.status, 2) << c.shows;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.shows << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.shows;
    }
}

TEST(StrongTools, TheMinimaxStaysTheBenchsDefaultBrain) {
    const std::string input = "r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1\n";
    const ProgramRun plain = bench({"think", "--rules", "standard", "--depth", "3"}, input);
    const ProgramRun named =
        bench({"think", "--brain", "minimax", "--rules", "standard", "--depth", "3"}, input);
    EXPECT_EQ(plain.status, 0) << plain.err;
    // Times and speeds differ from run to run, so they are cut out; the move, score and node
    // counts left must be identical in both runs.
    const std::regex masked(" ms=[0-9]+| nps=[0-9]+");
    EXPECT_EQ(std::regex_replace(plain.out, masked, ""), std::regex_replace(named.out, masked, ""));
    // Here nodes= follows the score directly, whereas the strong brain's lines have depth= and
    // seldepth= between them, so this form tells the two brains apart.
    EXPECT_TRUE(std::regex_search(plain.out,
                                  std::regex("^best=[a-h][1-8][a-h][1-8] score=-?[0-9]+ nodes=")))
        << plain.out;
}

// The lines of the engine's answer that begin with `start`.
std::vector<std::string> linesStarting(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so the same
        // text further along does not count.
        if (line.rfind(start, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(StrongTools, TheEngineThinksWithTheStrongBrainOverUci) {
    struct Case {
        const char* shows;
        const char* session;  // after choosing the strong brain on one thread
        const char* answer;   // the bestmove's move, or "" for any legal-looking one
    };
    const Case cases[] = {
        {"go depth finds the back-rank mate",
         "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo depth 5\n", "d1d8"},
        {"go nodes finds the fork",
         "position fen r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1\ngo nodes 20000\n", "b5c7"},
        {"go movetime after the game's moves",
         "position startpos moves e2e4 e7e5\ngo movetime 100\n", ""},
        {"go with the clocks",
         "position startpos\ngo wtime 2000 btime 2000 winc 10 binc 10 movestogo 20\n", ""},
        {"a limited strength with its seed",
         "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 1200\n"
         "setoption name Seed value 42\nposition startpos\ngo depth 3\n",
         ""},
    };
    for (const Case& c : cases) {
        // No session sends quit, so the engine must still give its answer and leave with status 0
        // when its input ends.
        const ProgramRun run =
            engine(std::string(
                       "uci\nsetoption name Brain value strong\nsetoption name Threads value 1\n") +
                   c.session);
        EXPECT_EQ(run.status, 0) << c.shows << ": " << run.err;
        const std::vector<std::string> answers = linesStarting(run.out, "bestmove");
        // Exactly one answer is required, and a failure ends the test here, before answers[0] is
        // read.
        ASSERT_EQ(answers.size(), 1u) << c.shows << ": " << run.out;
        EXPECT_TRUE(std::regex_search(answers[0], std::regex("^bestmove [a-h][1-8][a-h][1-8]")))
            << c.shows << ": " << answers[0];
        if (*c.answer != '\0') {
            // "bestmove " is nine characters long, so the four from index 9 are the move:
            // "bestmove d1d8" gives "d1d8".
            EXPECT_EQ(answers[0].substr(9, 4), c.answer) << c.shows;
        }
        // The depth 1 line must appear however the search was limited. The "mate 1" form is needed
        // for the back-rank case, where a single move already mates.
        EXPECT_TRUE(std::regex_search(
            run.out, std::regex("info depth 1 seldepth [0-9]+ score (cp -?[0-9]+|mate 1) nodes "
                                "[0-9]+ nps [0-9]+ time [0-9]+ pv [a-h][1-8][a-h][1-8]")))
            << c.shows << ": " << run.out;
        // Refused options are answered with "info string", so having none shows that every option
        // set in the session was accepted.
        EXPECT_EQ(linesStarting(run.out, "info string").size(), 0u) << c.shows << ": " << run.out;
    }
}

TEST(StrongTools, TheEnginesCommandLineMakesTheStrongBrainTheDefault) {
    const ScratchFolder folder("engine_strong");
    // The session never sets Brain, so the strong brain can come only from the command line, and
    // the uci answer must list it as the default.
    const ProgramRun run =
        runProgram(folder, ORVANT_ENGINE, {"--brain", "strong"},
                   "uci\nsetoption name Threads value 1\n"
                   "position fen r3k3/8/8/1N6/8/8/8/4K3 w - - 0 1\ngo depth 6\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("option name Brain type combo default strong var minimax var strong\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("info depth 6 seldepth [0-9]+ score cp ")))
        << run.out;
    EXPECT_EQ(linesStarting(run.out, "bestmove").size(), 1u) << run.out;
    EXPECT_NE(run.out.find("bestmove b5c7"), std::string::npos) << run.out;
    const ProgramRun refused = runProgram(folder, ORVANT_ENGINE, {"--brain", "weak"}, "");
    EXPECT_EQ(refused.status, 2);
}

TEST(StrongTools, TheEngineRefusesStrengthOptionsOutOfRange) {
    // Three values are bad: 100 is below the 800 minimum, "maybe" is neither true nor false, and
    // -1 is negative. Exactly three complaints, in the order sent, also show that choosing the
    // strong brain drew none.
    const ProgramRun run = engine(
        "uci\nsetoption name Brain value strong\nsetoption name UCI_Elo value 100\n"
        "setoption name UCI_LimitStrength value maybe\nsetoption name Seed value -1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> said = linesStarting(run.out, "info string");
    ASSERT_EQ(said.size(), 3u) << run.out;
    EXPECT_NE(said[0].find("UCI_Elo takes a whole number from 800 to 2400"), std::string::npos);
    EXPECT_NE(said[1].find("UCI_LimitStrength takes true or false"), std::string::npos);
    EXPECT_NE(said[2].find("Seed takes a whole number"), std::string::npos);
}

}  // namespace
