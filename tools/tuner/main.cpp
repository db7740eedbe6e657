// orvant-tune: fits the strong brain's evaluation weights to labelled positions by Texel's
// method, and writes them as the C++ source the engine is built with.
//   orvant-tune DATA... [--out FILE] [--start FILE] [--origin TEXT] [--iterations N]
//               [--learning-rate X] [--pull P] [--validation SHARE] [--seed S]
//               [--hold NAME[.mg|.eg][=VALUE]]... [--min-positions N] [--k K] [--threads N]
//               [--report-every N] [--all-positions]

#include <CLI/CLI.hpp>

#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/out_of_memory.h"
#include "common/version.h"
#include "tools/tuner/adam_fit.h"
#include "tools/tuner/game_split.h"
#include "tools/tuner/held_weights.h"
#include "tools/tuner/labelled_positions.h"
#include "tools/tuner/weights_source.h"

namespace {

using namespace tuner;

// The initial values double as the command line's defaults. A `k` of 0 means that none was given,
// so run fits one.
struct Options {
    std::vector<std::string> data;
    std::string out;
    std::string start;
    std::string origin;
    std::vector<std::string> holds;
    FitSettings fit;
    double validationShare = 0.1;
    int minPositions = 100;
    std::uint64_t seed = 1;
    double k = 0;
    bool allPositions = false;
    std::string commandLine;  // the arguments, each after a space, for the written file
};

// The text takes 20 characters and its terminator, which fits the 32; a longer format needs a
// larger array.
std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}

std::string fixed(double value, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << value;
    return out.str();
}

// A file that cannot be opened leaves `in` failed, hence false. An empty file sets the failure on
// `content` instead, so it returns true with empty text.
bool readFile(const std::string& name, std::string& text) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return static_cast<bool>(in);
}

// The positions of every data file, each game to the training or the validation set.
bool readData(const Options& options, TuningSet& training, TuningSet& validation,
              std::string& summary) {
    // One generator serves all the files in the order given, so the same seed repeats a split only
    // with the same files, order and filter.
    GameSplit split(options.validationShare, options.seed);
    std::ostringstream described;
    for (const std::string& name : options.data) {
        std::ifstream in(name);
        if (!in) {
            std::cerr << "orvant-tune: cannot open " << name << "\n";
            return false;
        }
        // Fresh for each file, so the line numbers in error messages restart at 1.
        ReadCounts counts;
        std::string error;
        bool firstOfFile = true;
        const auto sink = [&](const chess::Position& position,
                              const strong::eval::Features& features, double result) {
            // Rises by one with each half move: move 12 gives 24 with WHITE to move and 25 with
            // BLACK, and move 13 starts at 26. Gaps left by skipped positions do no harm, since
            // GameSplit asks only that the ply rises.
            const int ply = 2 * position.fullMoveNumber + (position.sideToMove == BLACK ? 1 : 0);
            (split.toValidation(ply, result, firstOfFile) ? validation : training)
                .add(features, result);
            // Cleared only by a position that reaches the sink, so a file whose first lines are
            // filtered out still starts a new game at its first kept one.
            firstOfFile = false;
        };
        // One malformed line in one file ends the whole run, before anything is fitted.
        if (!readLabelledPositions(in, name, !options.allPositions, sink, counts, error)) {
            std::cerr << "orvant-tune: " << error << "\n";
            return false;
        }
        std::cout << name << ": " << counts.lines << " lines, " << counts.kept << " kept, "
                  << counts.inCheck << " in check and " << counts.noisy
                  << " with a winning capture or a promotion left out\n";
        // Collected for the written file's comment, while the fuller line above goes to the
        // console.
        described << name << " (" << counts.lines << " lines, " << counts.kept << " kept)\n";
    }
    summary = described.str();
    return true;
}

// Which parameters the fit leaves alone, with the values the command line gives them.
bool holdWeights(const Options& options, const TuningSet& training, FitSettings& fit,
                 Parameters& parameters) {
    for (const std::string& text : options.holds) {
        HeldWeight held;
        std::string error;
        if (!parseHeldWeight(text, held, error)) {
            std::cerr << "orvant-tune: " << error << "\n";
            return false;
        }
        for (const int p : held.parameters) {
            // Without a value the parameter stays at its start. Holds apply in command-line order,
            // so when two name the same parameter the later value wins.
            fit.held[p] = true;
            if (held.hasValue) {
                parameters[p] = held.value;
            }
        }
    }
    // A term met in a handful of positions would be fitted to their few results.
    const std::vector<std::size_t> seen = occurrences(training);
    int rare = 0;
    for (int i = 0; i < strong::eval::WEIGHT_COUNT; ++i) {
        // With the default of 100, a weight seen in 99 positions is held and one seen in 100 is
        // fitted; 0 holds none. The cast needs a minimum that is not negative, which the option's
        // range ensures.
        if (seen[i] < static_cast<std::size_t>(options.minPositions)) {
            // Both halves go together, because occurrences counts a weight's coefficient, which
            // the two share. A value set by `--hold` above is kept, and a weight held there is
            // counted as rare too.
            fit.held[2 * i] = fit.held[2 * i + 1] = true;
            ++rare;
        }
    }
    std::cout << rare << " weights held for being in fewer than " << options.minPositions
              << " training positions\n";
    return true;
}

// Carries the tuning from start weights to written file and returns the exit status. The order
// matters: the holds need the training set for their counts, K is fitted on parameters that
// already contain the held values, and the starting errors must be taken before fitWeights changes
// the parameters. One K measures the errors before and after, so that they can be compared.
int run(Options& options) {
    strong::eval::Weights start = strong::eval::DEFAULT_WEIGHTS;
    if (!options.start.empty()) {
        std::string text;
        std::string error;
        std::vector<std::string> missing;
        // When readFile fails, readWeightsSource is not called and `error` stays empty, which the
        // message below turns into \"cannot be read\".
        if (!readFile(options.start, text) || !readWeightsSource(text, start, missing, error)) {
            std::cerr << "orvant-tune: " << options.start << ": "
                      << (error.empty() ? "cannot be read" : error) << "\n";
            return 1;
        }
        for (const std::string& name : missing) {
            std::cout << options.start << " has no '" << name
                      << "': it starts at its hand-set value\n";
        }
    }
    TuningSet training;
    TuningSet validation;
    std::string dataSummary;
    if (!readData(options, training, validation, dataSummary)) {
        return 1;
    }
    // Also reached when the filter left out every position or every game was drawn for validation.
    // An empty validation set is allowed: its errors are then reported as 0.
    if (training.size() == 0) {
        std::cerr << "orvant-tune: no position to fit on\n";
        return 1;
    }
    std::cout << training.size() << " training positions, " << validation.size()
              << " for validation\n";
    Parameters parameters = parametersOf(start);
    if (!holdWeights(options, training, options.fit, parameters)) {
        return 1;
    }
    double k = options.k;
    // The option accepts nothing below 1e-6, so 0 can only be the default.
    if (k <= 0) {
        std::vector<double> scores(training.size());
        for (std::size_t i = 0; i < training.size(); ++i) {
            // Only training positions take part, so the validation results have no say in K.
            scores[i] = scoreOf(training, i, parameters);
        }
        k = fitScale(scores, training.result);
    }
    std::cout << "K " << fixed(k, 7) << " (per centipawn)\n";
    const double startTraining = meanSquaredError(training, parameters, k, options.fit.threads);
    const double startValidation = meanSquaredError(validation, parameters, k, options.fit.threads);
    // std::endl flushes each report, so progress shows during a long fit even when the output goes
    // to a pipe.
    fitWeights(training, validation, k, options.fit, parameters, [](const FitProgress& progress) {
        std::cout << "iteration " << progress.iteration << ": training "
                  << fixed(progress.trainingError, 6) << ", validation "
                  << fixed(progress.validationError, 6) << std::endl;
    });
    const strong::eval::Weights fitted = weightsOf(parameters);
    // Rounded and turned back into parameters, so that the final errors belong to the whole
    // numbers that get written: a fitted 81.6 is measured as 82.
    const Parameters rounded = parametersOf(fitted);
    const double endTraining = meanSquaredError(training, rounded, k, options.fit.threads);
    const double endValidation = meanSquaredError(validation, rounded, k, options.fit.threads);
    std::cout << "rounded: training " << fixed(endTraining, 6) << ", validation "
              << fixed(endValidation, 6) << " (validation at the start "
              << fixed(startValidation, 6) << ")\n";
    // Without `--out` the report above is the whole result, and that counts as success.
    if (options.out.empty()) {
        return 0;
    }
    // Records what is needed to repeat the fit: the start, the command, the data with its counts,
    // the seed and K, with the errors before and after.
    std::ostringstream provenance;
    provenance << "The strong brain's evaluation weights, fitted by orvant-tune (Texel's method: "
                  "Adam on the mean squared error of sigmoid(K * score) against the games' "
                  "results) on "
               << utcNow() << ", from "
               << (options.start.empty() ? "the hand-set DEFAULT_WEIGHTS" : options.start)
               << ". Written by the tuner: run it again rather than edit.\n\n"
               << "Command: orvant-tune" << options.commandLine << "\n\n";
    if (!options.origin.empty()) {
        provenance << "Data: " << options.origin << "\n";
    }
    provenance << dataSummary << training.size() << " training positions, " << validation.size()
               << " for validation (whole games, chosen by seed " << options.seed << ").\n\n"
               << "K " << fixed(k, 7) << " per centipawn. Mean squared error on the validation "
               << "positions " << fixed(startValidation, 6) << " before, "
               << fixed(endValidation, 6) << " after; on the training positions "
               << fixed(startTraining, 6) << " before, " << fixed(endTraining, 6) << " after.\n";
    // Binary mode keeps the line ends the same on every platform, so the written source does not
    // differ by where the tuner ran.
    std::ofstream out(options.out, std::ios::binary);
    out << weightsSource(fitted, provenance.str());
    // Closed before the test because buffered text may reach the disk only now; a full disk would
    // otherwise go unnoticed and be reported as written.
    out.close();
    if (!out) {
        std::cerr << "orvant-tune: cannot write " << options.out << "\n";
        return 1;
    }
    std::cout << "written to " << options.out << "\n";
    return 0;
}

}  // namespace

// Binds each option to a field of `options`, parses, rebuilds the command line as text and hands
// over to run, whose result is the exit status.
int main(int argc, char** argv) {
    CLI::App app{
        "Fits the strong brain's evaluation weights to positions labelled with their game's "
        "result (lines FEN;RESULT, RESULT 1.0, 0.5 or 0.0 from WHITE's side) by Texel's method, "
        "and writes them as C++ source",
        "orvant-tune"};
    Options options;
    // Where the validation error was lowest on Stockfish self-play data of about 40 000
    // positions; without it the piece-square weights fit the few thousand games' results.
    options.fit.pull = 0.0003;
    // The defaults must be set before the options are added: capture_default_str copies the value
    // a field has at that moment into the help.
    options.fit.threads = 4;
    app.add_option("DATA", options.data, "the files of labelled positions")
        ->required()
        ->check(fileName());
    app.add_option("--out", options.out,
                   "the C++ source to write the fitted weights to "
                   "(players/strong/tuned_weights.cpp); none: only the report")
        ->check(fileName());
    app.add_option("--start", options.start,
                   "a weights file this program wrote, to start from instead of the hand-set "
                   "weights")
        ->check(fileName());
    app.add_option("--origin", options.origin,
                   "where the data came from, for the written file's comment");
    app.add_option("--iterations", options.fit.iterations, "the gradient steps")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--learning-rate", options.fit.learningRate, "Adam's step size, in centipawns")
        ->check(CLI::Range(1e-6, 1000.0))
        ->capture_default_str();
    app.add_option("--report-every", options.fit.reportEvery,
                   "the iterations between two reports of the errors")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--pull", options.fit.pull,
                   "how strongly the weights are pulled toward their start: PULL times the sum "
                   "of the squared changes in pawns joins the error")
        ->check(CLI::Range(0.0, 1000.0))
        ->capture_default_str();
    app.add_option("--validation", options.validationShare,
                   "the share of the games held out to measure the fit on")
        ->check(CLI::Range(0.0, 0.9))
        ->capture_default_str();
    // The names are checked only in holdWeights, once the data is read, so a misspelt one ends the
    // run at that point and not while parsing.
    app.add_option("--hold", options.holds,
                   "a weight the fit leaves alone: NAME, NAME.mg, NAME.eg or PREFIX*, "
                   "optionally =VALUE (as --hold 'material pawn.mg=100'); names as "
                   "the written file has them");
    app.add_option("--min-positions", options.minPositions,
                   "hold the weights whose term is in fewer training positions")
        ->check(CLI::Range(0, 100000000))
        ->capture_default_str();
    // Shows no default, since leaving it out means fitting K. The lower bound keeps 0 free to mean
    // that.
    app.add_option("--k", options.k, "the scale K per centipawn, instead of fitting it")
        ->check(CLI::Range(1e-6, 1.0));
    app.add_option("--seed", options.seed, "chooses the validation games")->capture_default_str();
    app.add_option("--threads", options.fit.threads, "the threads that share each iteration")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_flag("--all-positions", options.allPositions,
                 "keep positions in check and with a winning capture or a promotion");
    app.set_version_flag("--version", std::string("orvant-tune ") + ORVANT_VERSION,
                         "print the program's name and version and exit");
    int status = 0;
    if (!parseCommandLine(app, argc, argv, status)) {
        return status;
    }
    // Starts at 1 to leave out the program's name, which run writes itself. Arguments with a
    // space, a quote or a `*` are put in single quotes, so `material pawn.mg=100` stays one
    // argument and `king*` is not expanded when the command is pasted into a shell.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool plain = argument.find_first_of(" '\"*") == std::string::npos;
        options.commandLine += " " + (plain ? argument : "'" + argument + "'");
    }
    // Called before run, whose tuning sets grow with the data.
    endCleanlyOnOutOfMemory("orvant-tune");
    return run(options);
}
