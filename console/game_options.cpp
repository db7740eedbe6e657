#include "console/game_options.h"

#include <string>

#include "common/command_line.h"
#include "common/version.h"
#include "console/play_options.h"
#include "console/screen/screen_options.h"
#include "console/screen_mode_options.h"
#include "players/search_options.h"
#include "records/record_folders.h"

namespace {

const char* const KEYS =
    "Keys: type each square as a letter and a digit, such as e2 and then e4. A line that\n"
    "starts with x ends the game; one that starts with l gives up the turn, and from then\n"
    "on every refused entry gives up the turn instead of asking again.";

// The keys, then where the records go.
std::string footer() {
    using namespace record_folders;
    // The sum starts from a std::string because two character pointers cannot be added. The folder
    // names come from the constants, so the help text follows when they change.
    return std::string(KEYS) + "\n\nRecords: when the game ends it writes its moves into " +
           SAVE_GAMES_FOLDER + " and the computer's\nthinking into " + AI_TIMINGS_FOLDER +
           AI_TIMINGS_FILE + ", in the folder it was started in. It does not\nmake the folders: " +
           "make them once with " + makeFoldersCommand() + ".";
}

}  // namespace

bool readGameOptions(int argc, char** argv, const char* name, const SearchSettings& defaults,
                     GameOptions& options, int& status) {
    SearchOptions search{defaults, {}};
    CLI::App app{"Chess on the text console: you play WHITE against the computer."};
    app.name(name);
    app.footer(footer());
    app.set_version_flag("--version", std::string(name) + " " + ORVANT_VERSION,
                         "print the program's name and version and exit");
    addSearchOptions(app, search);
    addBrainOptions(app, search.settings);
    app.add_option("--resume", options.resumeFile,
                   "go on with a saved game: its moves are played again and the game goes on "
                   "from there, under the rules it was played by, saved under a new name at the "
                   "end (the refusal count and an earlier l start afresh); a FILE ending in .pgn "
                   "is a PGN file's first game, under the rules of chess")
        ->check(fileName())
        ->type_name("FILE");
    app.add_option("--fen", options.startFen,
                   "start from this position, a FEN record: under --rules standard all six "
                   "fields, else the placement and the side to move, which moves first")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text.empty() ? "an empty record names no position" : "";
            },
            "", "FEN"))
        ->type_name("FEN");
    addScreenOptions(app, options.style);
    addPlayOptions(app, options.play);
    addScreenModeOption(app, options.style);
    app.add_flag("--show-line", search.settings.showLine,
                 "after each computer move, show the line of play it expects");
    // A resumed game starts where its record does; said as any other usage error. Neither option
    // takes an empty value, so each is given when it is not empty. (The final callback is the
    // screen options'.)
    app.parse_complete_callback([&options] {
        if (!options.startFen.empty() && !options.resumeFile.empty()) {
            throw CLI::ValidationError("--fen",
                                       "a resumed game starts where its record does, so "
                                       "--fen cannot go with --resume");
        }
    });
    // The clock gives each think its time, so a time of its own would contradict it; a depth
    // still bounds the deepening, which otherwise goes as deep as a think in time does.
    app.get_option("--clock")->excludes("--time");
    if (!parseCommandLine(app, argc, argv, status)) {
        return false;
    }
    options.depthChosen = app.count("--depth") > 0;
    if (options.play.clock.on() && !options.depthChosen) {
        search.settings.depth = TIMED_DEPTH;
    }
    options.settings = search.settings;
    options.resources = search.resources;
    return true;
}
