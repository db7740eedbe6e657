/*
 * Registers the command-line options of the search with CLI11 and writes what is typed into the
 * caller's settings and resources. Plain values are bound directly, while those needing a
 * conversion or a look at other options go through handlers. Bindings and handlers hold
 * references, so the app and the filled structs must outlive the parse. A handler runs only when
 * its option is given; otherwise the value set beforehand stands.
 */
#include "players/search_options.h"

#include <string>

#include "common/command_line.h"

namespace {

// Kept in 64 bits because the largest cache, 4096 megabytes, is 4294967296 bytes and would
// overflow a 32-bit product.
constexpr std::int64_t BYTES_PER_MEGABYTE = 1024 * 1024;

}  // namespace

void addRulesOption(CLI::App& app, RuleSet& rules) {
    app.add_option_function<std::string>(
           "--rules",
           [&rules](const std::string& name) {
               // The IsMember check has passed before this runs, so any name other than standard
               // can only be orvant.
               rules = name == "standard" ? RuleSet::CHESS : RuleSet::ORVANT;
           },
           "orvant: the game's own rules; standard: the rules of chess, with castling, en "
           "passant, promotion, check, mate and draws")
        ->check(CLI::IsMember({"orvant", "standard"}))
        ->default_str("orvant");
}

void addSearchOptions(CLI::App& app, SearchOptions& options, SearchOptionSet set) {
    addRulesOption(app, options.settings.rules);
    if (set == SearchOptionSet::LEVEL_AND_MACHINE) {
        app.add_option("--depth", options.settings.depth, "how many plies the computer looks ahead")
            ->check(wholeNumber())
            ->check(CLI::Range(1, MAX_SEARCH_DEPTH))
            ->capture_default_str();
        app.add_option("--breadth", options.settings.breadth,
                       "the computer's breadth factor: at most depth x breadth candidates where "
                       "it moves, depth x depth x breadth where you do")
            ->check(wholeNumber())
            ->check(CLI::Range(1, MAX_BREADTH))
            ->capture_default_str();
    }
    // Offered only together with the level, because the handler asks the app for --depth, and
    // CLI11 throws when asked to count an option that was never registered.
    if (set == SearchOptionSet::LEVEL_AND_MACHINE) {
        SearchSettings& settings = options.settings;
        app.add_option_function<double>(
               "--time",
               [&app, &settings](double seconds) {
                   settings.thinkSeconds = seconds;
                   // Callbacks run once the whole line is read, so --depth is known by now.
                   if (app.count("--depth") == 0) {
                       // So --time 5 alone deepens up to 8 plies, whereas --time 5 --depth 6 stops
                       // at 6.
                       settings.depth = TIMED_DEPTH;
                   }
               },
               "think by deepening for at most this many seconds a move (" +
                   CLI::detail::to_string(MIN_THINK_SECONDS) + " to " +
                   CLI::detail::to_string(MAX_THINK_SECONDS) +
                   "), playing the deepest search that finished; up to --depth, " +
                   std::to_string(TIMED_DEPTH) + " when not given")
            ->type_name("SECONDS")
            ->check(CLI::Range(MIN_THINK_SECONDS, MAX_THINK_SECONDS));
    }
    SearchResources& resources = options.resources;
    // Set before the option is added, since capture_default_str copies the current value into the
    // help. On 32 usable processors this gives 16, though --threads accepts up to 64.
    resources.threads = defaultThreads();
    app.add_option("--threads", resources.threads,
                   "the threads the computer thinks on (by default as many as the processors it "
                   "may run on, at most " +
                       std::to_string(DEFAULT_MAX_THREADS) + ")")
        ->check(wholeNumber())
        ->check(CLI::Range(1, MAX_THREADS))
        ->capture_default_str();
    // The default, 128 megabytes or 134217728 bytes, is stored directly: default_str below only
    // changes the help text and does not run the handler.
    resources.cacheBytes = DEFAULT_CACHE_MEGABYTES * BYTES_PER_MEGABYTE;
    app.add_option_function<std::int64_t>(
           "--cache",
           [&resources](std::int64_t megabytes) {
               resources.cacheBytes = megabytes * BYTES_PER_MEGABYTE;
           },
           "megabytes the computer may keep subtrees in from depth " +
               std::to_string(CACHE_FROM_DEPTH) + " on; 0 keeps none")
        ->check(wholeNumber())
        ->check(CLI::Range(std::int64_t{0}, MAX_CACHE_MEGABYTES))
        ->default_str(std::to_string(DEFAULT_CACHE_MEGABYTES));
}

// Callbacks run in the order the options are added, once the whole line is read, so each sees
// the options before it settled.
void addBrainOptions(CLI::App& app, SearchSettings& settings) {
    app.add_option_function<std::string>(
           "--brain",
           [&app, &settings](const std::string& name) {
               settings.brain = name == "strong" ? BrainChoice::STRONG : BrainChoice::MINIMAX;
               // Tells a typed depth from one that merely stands in settings.depth, such as the 8
               // that --time fills in.
               settings.depthGiven = app.count("--depth") > 0;
               // Needs --breadth to be registered on the same app, so addSearchOptions must have
               // been called with the level included. The minimax brain passes with or without it.
               if (settings.brain == BrainChoice::STRONG && app.count("--breadth") > 0) {
                   throw CLI::ValidationError(
                       "--breadth", "the strong brain has no breadth factor: it is the minimax's");
               }
           },
           "minimax: the computer's own search over material; strong: an alpha-beta search "
           "with an evaluation of chess, for the rules of chess (thinks " +
               CLI::detail::to_string(STRONG_DEFAULT_SECONDS) +
               " s a move unless given --time or --depth)")
        ->check(CLI::IsMember({"minimax", "strong"}))
        ->default_str("minimax");
    // The handlers below copy this lambda, as the local one is gone by the time the line is
    // parsed. It reads settings.brain, so --brain has to stay registered ahead of its users; the
    // typed order does not matter, and --elo 1500 --brain strong is accepted.
    const auto strongOnly = [&settings](const char* option) {
        if (settings.brain != BrainChoice::STRONG) {
            throw CLI::ValidationError(option, "it sets the strong brain: add --brain strong");
        }
    };
    app.add_option_function<std::int32_t>(
           "--elo",
           [&settings, strongOnly](std::int32_t elo) {
               strongOnly("--elo");
               // The accepted range starts at 600, so the 0 that means full strength comes only
               // from leaving the option out.
               settings.elo = elo;
           },
           "the strong brain's playing strength on the Elo scale (" + std::to_string(MIN_ELO) +
               " to " + std::to_string(MAX_ELO) + "); full strength when not given")
        ->check(wholeNumber())
        ->check(CLI::Range(MIN_ELO, MAX_ELO));
    app.add_option_function<std::uint64_t>(
           "--seed",
           [&settings, strongOnly](std::uint64_t seed) {
               strongOnly("--seed");
               settings.seed = seed;
               // Needed because 0 is both a seed that may be typed and the value the field starts
               // with.
               settings.seedGiven = true;
           },
           "the seed of the strong brain's choices below full strength, so that a game can be "
           "played again; by default a new one each game, which the AI timings name")
        ->check(wholeNumber())
        ->check(CLI::NonNegativeNumber);
}
