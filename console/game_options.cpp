#include "console/game_options.h"

#include "common/command_line.h"
#include "common/version.h"
#include "console/screen_mode_options.h"
#include "console/screen_options.h"
#include "console/think_options.h"

namespace {

const char* const FOOTER =
    "Keys: type each square as a letter and a digit, such as e2 and then e4. A line that\n"
    "starts with x ends the game; one that starts with l gives up the turn, and from then\n"
    "on every refused entry gives up the turn instead of asking again.\n"
    "\n"
    "Records: when the game ends it writes its moves into SaveGames/ and the computer's\n"
    "thinking into AITimings/AITimings.txt, in the folder it was started in. It does not\n"
    "make the folders: make them once with mkdir SaveGames AITimings.";

}  // namespace

bool readGameOptions(int argc, char** argv, const char* name, const SearchSettings& defaults,
                     GameOptions& options, int& status) {
    options.settings = defaults;
    options.resources.threads = defaultThreads();
    std::int64_t cacheMegabytes = DEFAULT_CACHE_MEGABYTES;
    CLI::App app{"Chess on the text console: you play WHITE against the computer."};
    app.name(name);
    app.footer(FOOTER);
    app.set_version_flag("--version", std::string(name) + " " + ORVANT_VERSION,
                         "print the program's name and version and exit");
    app.add_option("--depth", options.settings.depth, "how many plies the computer looks ahead")
        ->check(wholeNumber())
        ->check(CLI::Range(1, MAX_GAME_DEPTH))
        ->capture_default_str();
    app.add_option("--breadth", options.settings.breadth,
                   "the computer's breadth factor: at most depth x breadth candidates where it "
                   "moves, depth x depth x breadth where you do")
        ->check(wholeNumber())
        ->check(CLI::Range(1, MAX_BREADTH))
        ->capture_default_str();
    app.add_option("--threads", options.resources.threads,
                   "the cores the computer thinks on (by default this machine's, at most 16)")
        ->check(wholeNumber())
        ->check(CLI::Range(1, MAX_THREADS))
        ->capture_default_str();
    app.add_option("--cache", cacheMegabytes,
                   "megabytes the computer may keep subtrees in from depth 5 on; 0 keeps none")
        ->check(wholeNumber())
        ->check(CLI::Range(std::int64_t{0}, MAX_CACHE_MEGABYTES))
        ->capture_default_str();
    app.add_option("--resume", options.resumeFile,
                   "go on with a saved game: its moves are played again and the game goes on "
                   "from there, saved under a new name at the end (the refusal count and an "
                   "earlier l start afresh)")
        ->type_name("FILE");
    addScreenOptions(app, options.style);
    addThinkOptions(app, options.settings);
    addScreenModeOption(app, options.style);
    if (!parseCommandLine(app, argc, argv, status)) {
        return false;
    }
    options.resources.cacheBytes = cacheMegabytes * 1024 * 1024;
    return true;
}
