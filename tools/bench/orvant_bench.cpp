// orvant-bench: self-checks of the rules and the search on FEN positions read from standard
// input, one result line per position.
//   orvant-bench moves          the candidates of the side to move, in generation order
//   orvant-bench perft N        the number of legal move sequences of length N
//   orvant-bench think [--depth D] [--breadth B] [--threads N] [--cache MB] [--time S]
//                               the computer's choice for the side to move, its score, the
//                               nodes it searched (with --time: by deepening, and the depth
//                               reached) and the milliseconds it took; then totals
//   orvant-bench think --brain strong --rules standard [--depth D] [--time S] [--threads N]
//                     [--cache MB]
//                               the same with the strong brain, with its depth, selective
//                               depth and nodes per second
//   orvant-bench [bench]        the built-in suite in both builds' configurations, then perft
// With --rules standard the positions are read and played by the rules of chess.

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/out_of_memory.h"
#include "common/trimmed_text.h"
#include "common/version.h"
#include "players/engine.h"
#include "players/search_options.h"
#include "players/search_settings.h"
#include "players/strong/strong_brain.h"
#include "rules/sets/with_rules.h"
#include "tools/bench/bench_suite.h"
#include "tools/output_error.h"
#include "tools/write_failures.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int MAX_PERFT_DEPTH = 12;

// How a run over the positions of standard input has ended so far: 0 to go on, else the exit
// status of a result that could not be written, a position refused, or the input unreadable.
int positionsStatus(bool written, bool read) {
    if (!written) {
        return EXIT_FAILURE;
    }
    if (!read) {
        return EXIT_USAGE;
    }
    if (std::ferror(stdin)) {
        std::cerr << "orvant-bench: cannot read the positions: " << std::strerror(errno) << "\n";
        return EXIT_USAGE;
    }
    return 0;
}

// The bench's perft line counts these.
struct PerftCase {
    const char* fen;
    int depth;
};
constexpr PerftCase BENCH_PERFT[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 5},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 4},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w", 5},
    {"r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R3K2R b", 4},
    {"rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w", 5},
    {"4k3/8/8/8/8/8/8/K3K2K w", 5},
};

// Under the rules of chess: the usual perft positions, searched by the bench and counted by
// its perft line at these depths.
constexpr PerftCase CHESS_BENCH_PERFT[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4},
};

// A position of the input, read by the run's rules.
template <typename Rules>
struct NumberedPosition {
    int lineNumber;
    std::string text;  // as given, without surrounding blanks
    typename Rules::Position position;
};

// No FEN record comes near this; a longer line (endless input such as /dev/zero) is refused
// rather than read without bound.
constexpr std::size_t MAX_LINE_BYTES = std::size_t{16} << 20;

// Reads one line into `line`, at most MAX_LINE_BYTES of it; false at the end of input or when
// the stream fails. `tooLong` tells of a line that did not end within the bound.
bool readBoundedLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* source = in.rdbuf();
    for (int c = source->sbumpc(); c != std::char_traits<char>::eof(); c = source->sbumpc()) {
        if (c == '\n') {
            return true;
        }
        if (line.size() == MAX_LINE_BYTES) {
            tooLong = true;
            return true;
        }
        line += static_cast<char>(c);
    }
    in.setstate(std::ios::eofbit);
    return !line.empty();
}

// Hands each position to `visit` as soon as its line is read, so that results stream and
// memory stays flat however long the input. False after reporting a malformed line, or when
// `visit` returns false.
template <typename Rules, typename Visit>
bool forEachPosition(std::istream& in, Visit&& visit) {
    std::string line;
    bool tooLong = false;
    for (int lineNumber = 1; readBoundedLine(in, line, tooLong); ++lineNumber) {
        if (tooLong) {
            std::cerr << "orvant-bench: line " << lineNumber << " is longer than "
                      << (MAX_LINE_BYTES >> 20) << " MB, which no position is\n";
            return false;
        }
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        NumberedPosition<Rules> entry{lineNumber, text, {}};
        std::string error;
        if (!Rules::readFen(line, entry.position, error)) {
            std::cerr << "orvant-bench: line " << lineNumber << ": " << error << "\n";
            return false;
        }
        if (!visit(entry)) {
            return false;
        }
    }
    return true;
}

// A failed write of the results (a full device, a closed pipe) is an error, not a silent end.
bool resultsWritten() {
    if (std::cout.flush()) {
        return true;
    }
    const int error = firstOutputError();
    std::cerr << "orvant-bench: cannot write the results: "
              << std::strerror(error != 0 ? error : EIO) << "\n";
    return false;
}

// The candidates in generation order, or only those that are legal.
template <typename Rules>
void printMoves(const typename Rules::Position& position, bool legalOnly) {
    const char* separator = "";
    for (const typename Rules::Move& move : Rules::candidates(position)) {
        if (!legalOnly || Rules::isLegal(position, move)) {
            std::cout << separator << Rules::coordinateName(move);
            separator = " ";
        }
    }
    std::cout << "\n";
}

struct ThinkTotals {
    std::int64_t nodes = 0;
    std::int64_t microseconds = 0;
};

using Clock = std::chrono::steady_clock;

std::int64_t microsecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

std::int64_t perSecond(std::int64_t count, std::int64_t microseconds) {
    return count * 1000000 / (microseconds > 0 ? microseconds : 1);
}

std::string milliseconds(std::int64_t microseconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << static_cast<double>(microseconds) / 1000.0;
    return text.str();
}

struct ThinkResult {
    std::string best;
    std::int32_t score;
    std::int64_t nodes;
    std::int32_t depth;
    std::int64_t microseconds;
};

// One engine for all the positions of a run, as the game keeps one for all its moves, so that
// a cache is made once. It prints nothing, so standard output holds only results.
template <typename Rules>
Engine<Rules>& engine() {
    static Engine<Rules> kept;
    return kept;
}

// The computer's choice for the side to move, within `limits` (with a time: by deepening, as
// the game's --time).
template <typename Rules>
ThinkResult runThink(const typename Rules::Position& position, const SearchLimits& limits,
                     ThinkTotals& totals) {
    Engine<Rules>& kept = engine<Rules>();
    std::ostream& quiet = std::cerr;  // what a board of the plain search makes tryMove say
    kept.core.console = &quiet;
    if (limits.seconds <= 0) {
        kept.prepare(position, limits);
    }
    const Clock::time_point start = Clock::now();
    const SearchResult<Rules> found = kept.think(position, limits);
    const ThinkResult result{Rules::coordinateName(found.bestMove), found.score, found.nodeCount,
                             found.depth, microsecondsSince(start)};
    totals.nodes += result.nodes;
    totals.microseconds += result.microseconds;
    return result;
}

template <typename Rules>
void printThink(const typename Rules::Position& position, const SearchLimits& limits,
                ThinkTotals& totals) {
    const ThinkResult result = runThink<Rules>(position, limits, totals);
    std::cout << "best=" << result.best << " score=" << result.score << " nodes=" << result.nodes;
    if (limits.seconds > 0) {
        std::cout << " depth=" << result.depth;
    }
    std::cout << " ms=" << result.microseconds / 1000 << std::endl;
}

void printThinkTotals(const ThinkTotals& totals) {
    std::cout << "total nodes=" << totals.nodes << " ms=" << totals.microseconds / 1000
              << " nps=" << perSecond(totals.nodes, totals.microseconds) << std::endl;
}

// What the bench runs under each rule set: the suite searched in both configurations, and the
// positions and depths its perft line counts. Under the rules of chess the suite is the perft
// positions.
struct BenchCases {
    std::string suite;
    std::vector<PerftCase> perft;
};

BenchCases benchCases(OrvantRules) {
    return {BENCH_SUITE, std::vector<PerftCase>(std::begin(BENCH_PERFT), std::end(BENCH_PERFT))};
}

BenchCases benchCases(ChessRules) {
    BenchCases cases{
        "", std::vector<PerftCase>(std::begin(CHESS_BENCH_PERFT), std::end(CHESS_BENCH_PERFT))};
    for (const PerftCase& perftCase : cases.perft) {
        cases.suite += std::string(perftCase.fen) + "\n";
    }
    return cases;
}

// The suite in each configuration, one line a position, a total line a configuration (its
// node count is the search's signature), then the perft line.
template <typename Rules>
void runBench(const std::vector<NumberedPosition<Rules>>& suite,
              const std::vector<PerftCase>& perftCases, const SearchResources& resources) {
    for (const SearchSettings& config : BOTH_BUILDS) {
        const std::string name =
            std::to_string(config.depth) + "/" + std::to_string(config.breadth);
        ThinkTotals totals;
        for (const NumberedPosition<Rules>& entry : suite) {
            const ThinkResult result = runThink<Rules>(
                entry.position, SearchLimits{config.depth, config.breadth, 0, resources}, totals);
            std::cout << name << " " << entry.text << " best=" << result.best
                      << " score=" << result.score << " nodes=" << result.nodes
                      << " ms=" << milliseconds(result.microseconds)
                      << " nps=" << perSecond(result.nodes, result.microseconds) << std::endl;
        }
        std::cout << "total " << name << " nodes=" << totals.nodes
                  << " ms=" << milliseconds(totals.microseconds)
                  << " nps=" << perSecond(totals.nodes, totals.microseconds) << std::endl;
    }
    std::uint64_t nodes = 0;
    const Clock::time_point start = Clock::now();
    for (const PerftCase& perftCase : perftCases) {
        typename Rules::Position position;
        std::string error;
        Rules::readFen(perftCase.fen, position, error);
        nodes += Rules::perft(position, perftCase.depth);
    }
    const std::int64_t elapsed = microsecondsSince(start);
    std::cout << "perft nodes=" << nodes << " ms=" << milliseconds(elapsed)
              << " nps=" << perSecond(static_cast<std::int64_t>(nodes), elapsed) << std::endl;
}

// What `think --brain strong` reads: its own depth range (the strong brain goes far deeper
// than the minimax), a time, and the machine.
struct StrongThinkOptions {
    int depth = 0;  // 0: not given
    double seconds = 0;
    int threads = 1;
    int cacheMegabytes = static_cast<int>(DEFAULT_CACHE_MEGABYTES);
};

// The strong brain searches to this depth when given neither a depth nor a time.
constexpr int STRONG_DEFAULT_DEPTH = 10;

// The strong brain's score: centipawns, or the moves to a mate (negative when mated).
std::string strongScore(int score) {
    if (strong::isMateScore(score)) {
        const int moves = strong::mateInMoves(score);
        return moves > 0 ? "mate" + std::to_string(moves) : "-mate" + std::to_string(-moves);
    }
    return std::to_string(score);
}

// The strong brain's choice for each position of standard input, its table emptied before
// each so that a line's result does not depend on the lines before it.
int runStrongThink(const StrongThinkOptions& options) {
    strong::StrongBrain brain(options.threads, options.cacheMegabytes);
    strong::StrongLimits limits;
    limits.depth = options.depth > 0     ? options.depth
                   : options.seconds > 0 ? 0
                                         : STRONG_DEFAULT_DEPTH;
    limits.seconds = options.seconds;
    ThinkTotals totals;
    bool written = true;
    const bool read =
        forEachPosition<ChessRules>(std::cin, [&](const NumberedPosition<ChessRules>& entry) {
            brain.clear();
            const Clock::time_point start = Clock::now();
            const strong::StrongResult found = brain.think(entry.position, {}, limits);
            const std::int64_t microseconds = microsecondsSince(start);
            totals.nodes += static_cast<std::int64_t>(found.nodes);
            totals.microseconds += microseconds;
            std::cout << "best=" << ChessRules::coordinateName(found.move)
                      << " score=" << strongScore(found.score) << " depth=" << found.depth
                      << " seldepth=" << found.selectiveDepth << " nodes=" << found.nodes
                      << " ms=" << microseconds / 1000
                      << " nps=" << perSecond(static_cast<std::int64_t>(found.nodes), microseconds)
                      << std::endl;
            written = resultsWritten();
            return written;
        });
    if (const int status = positionsStatus(written, read); status != 0) {
        return status;
    }
    printThinkTotals(totals);
    return resultsWritten() ? 0 : EXIT_FAILURE;
}

// The think command's options under the strong brain, with the ranges the minimax's share.
void addStrongThinkOptions(CLI::App& think, StrongThinkOptions& options, RuleSet& rules,
                           std::int32_t& breadth) {
    addRulesOption(think, rules);
    think.add_option("--depth", options.depth, "how many plies the strong brain looks ahead")
        ->check(wholeNumber())
        ->check(CLI::Range(1, strong::MAX_DEPTH));
    // Read only to be refused: the strong brain has no breadth factor.
    think.add_option("--breadth", breadth, "not for the strong brain");
    think.add_option("--time", options.seconds, "think by deepening for this many seconds")
        ->type_name("SECONDS")
        ->check(CLI::Range(MIN_THINK_SECONDS, MAX_THINK_SECONDS));
    options.threads = defaultThreads();
    think.add_option("--threads", options.threads, "the threads the strong brain thinks on")
        ->check(wholeNumber())
        ->check(CLI::Range(1, MAX_THREADS))
        ->capture_default_str();
    think.add_option("--cache", options.cacheMegabytes, "megabytes of the strong brain's table")
        ->check(wholeNumber())
        ->check(CLI::Range(1, static_cast<int>(MAX_CACHE_MEGABYTES)))
        ->capture_default_str();
}

// True when the command line asks for the strong brain, which takes other options than the
// minimax; the option itself is then read (and checked) by the parser as usual.
bool asksForStrongBrain(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--brain=strong" ||
            (argument == "--brain" && i + 1 < argc && std::string(argv[i + 1]) == "strong")) {
            return true;
        }
    }
    return false;
}

// Runs `mode` on every position of standard input, streaming the results.
template <typename Rules>
int runOnInput(const std::string& mode, bool legalOnly, const SearchLimits& limits) {
    ThinkTotals totals;
    bool written = true;
    const bool read = forEachPosition<Rules>(std::cin, [&](const NumberedPosition<Rules>& entry) {
        if (mode == "moves") {
            printMoves<Rules>(entry.position, legalOnly);
        } else if (mode == "perft") {
            std::cout << Rules::perft(entry.position, limits.depth) << "\n";
        } else {
            printThink<Rules>(entry.position, limits, totals);
        }
        written = resultsWritten();
        return written;
    });
    if (const int status = positionsStatus(written, read); status != 0) {
        return status;
    }
    if (mode == "think") {
        printThinkTotals(totals);
    }
    return resultsWritten() ? 0 : EXIT_FAILURE;
}

template <typename Rules>
int runBuiltInBench(const SearchResources& resources) {
    const BenchCases cases = benchCases(Rules{});
    std::istringstream suiteText(cases.suite);
    std::vector<NumberedPosition<Rules>> suite;
    if (!forEachPosition<Rules>(suiteText, [&suite](const NumberedPosition<Rules>& entry) {
            suite.push_back(entry);
            return true;
        })) {
        return EXIT_USAGE;
    }
    runBench<Rules>(suite, cases.perft, resources);
    return resultsWritten() ? 0 : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    endCleanlyOnOutOfMemory("orvant-bench");
    reportWriteFailuresAsErrors();
    keepFirstOutputError();
    CLI::App app{"Self-checks of Orvant's rules and search. Without a command it runs the bench."};
    app.name("orvant-bench");
    app.require_subcommand(0, 1);
    CLI::App* bench = app.add_subcommand(
        "bench", "the built-in suite in both builds' configurations, then perft");
    bool legalOnly = false;
    CLI::App* moves = app.add_subcommand("moves",
                                         "the candidates of the side to move of each FEN line of "
                                         "standard input, in the order the search examines them");
    moves->add_flag("--legal", legalOnly, "only the candidates that are legal");
    int perftDepth = 0;
    CLI::App* perftCommand = app.add_subcommand(
        "perft",
        "the number of legal move sequences of length N from each FEN line of standard "
        "input");
    perftCommand->add_option("N", perftDepth, "the length of the sequences")
        ->required()
        ->check(wholeNumber())
        ->check(CLI::Range(0, MAX_PERFT_DEPTH));
    SearchOptions search{STANDARD_BUILD, {}};
    addSearchOptions(*bench, search, SearchOptionSet::MACHINE);
    CLI::App* think = app.add_subcommand(
        "think", "the computer's choice for the side to move of each FEN line of standard input");
    std::string brain = "minimax";
    think
        ->add_option("--brain", brain,
                     "minimax: the game's own search; strong: the strong brain, an alpha-beta "
                     "chess engine for --rules standard")
        ->check(CLI::IsMember({"minimax", "strong"}))
        ->capture_default_str();
    const bool strongBrain = asksForStrongBrain(argc, argv);
    StrongThinkOptions strongOptions;
    if (strongBrain) {
        addStrongThinkOptions(*think, strongOptions, search.settings.rules,
                              search.settings.breadth);
    } else {
        addSearchOptions(*think, search);
    }
    // Positions and moves are read and counted by the rules the search plays by.
    addRulesOption(*moves, search.settings.rules);
    addRulesOption(*perftCommand, search.settings.rules);
    app.set_version_flag("--version", std::string("orvant-bench ") + ORVANT_VERSION,
                         "print the program's name and version and exit");
    int status = 0;
    if (!parseCommandLine(app, argc, argv, status)) {
        return status;
    }
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    const std::string mode = chosen.empty() ? "bench" : chosen[0]->get_name();
    if (strongBrain && mode == "think") {
        if (search.settings.rules != RuleSet::CHESS) {
            std::cerr << "orvant-bench: --brain strong plays the rules of chess only: add "
                         "--rules standard\n";
            return EXIT_USAGE;
        }
        if (think->count("--breadth") > 0) {
            std::cerr << "orvant-bench: --breadth is the minimax's breadth factor; the strong "
                         "brain has none\n";
            return EXIT_USAGE;
        }
        return runStrongThink(strongOptions);
    }
    const SearchLimits limits{mode == "perft" ? perftDepth : search.settings.depth,
                              search.settings.breadth, search.settings.thinkSeconds,
                              search.resources};
    // The one place that asks which rules the run plays by.
    return withRules(search.settings.rules, [&](auto rules) {
        using Rules = decltype(rules);
        return mode == "bench" ? runBuiltInBench<Rules>(search.resources)
                               : runOnInput<Rules>(mode, legalOnly, limits);
    });
}
