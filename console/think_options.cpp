/*
 * Adds the options that write the time limit, depth and line display into SearchSettings while the
 * command line is read.
 */
#include "console/think_options.h"

#include <string>

void addThinkOptions(CLI::App& app, SearchSettings& settings) {
    // The callback holds references, so app and settings must outlive the parsing. The range check
    // comes first, so out-of-range seconds do not reach settings. With --depth 6 given, depth
    // stays as that option left it; without it, TIMED_DEPTH replaces it.
    app.add_option_function<double>(
           "--time",
           [&app, &settings](double seconds) {
               settings.thinkSeconds = seconds;
               // Callbacks run once the whole line is read, so --depth is known by now.
               if (app.count("--depth") == 0) {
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
    app.add_flag("--show-line", settings.showLine,
                 "after each computer move, show the line of play it expects");
}
