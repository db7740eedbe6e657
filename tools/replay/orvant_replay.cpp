// orvant-replay: checks a saved game of SaveGames/ (or reads a PGN file's first game), replays it
// turn by turn the way the game played it, and shows it with the game's own board view, as FEN,
// as PGN or as a page.
//   orvant-replay FILE          each turn and the board after it, then the final FEN
//   orvant-replay --fen FILE    the position after each turn as FEN, one line a turn
//   orvant-replay --pgn FILE    the game as PGN
//   orvant-replay --html [-o PAGE] FILE
//                               the game as one HTML page to step through
//   --side white|black          the boards seen from that side (by default the human's)
// A file that is not a saved game the game could have written is reported on standard
// error, after whatever came before the fault, with exit status 2.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/out_of_memory.h"
#include "common/printable_name.h"
#include "common/version.h"
#include "console/screen/screen.h"
#include "records/record_folders.h"
#include "records/saved_game_reader.h"
#include "records/text_file.h"
#include "tools/output_error.h"
#include "tools/replay/output_formats.h"
#include "tools/replay/replay_output.h"
#include "tools/write_failures.h"

namespace {

constexpr int EXIT_FAULT = 2;

int reportFault(const std::string& file, const ReadFault& fault) {
    std::cerr << "orvant-replay: " << faultText(printableName(file), fault) << std::endl;
    return EXIT_FAULT;
}

// The page into `path`: a regular file whole or not at all, anything else as it stands.
int writePage(const std::string& page, const std::string& path) {
    int error = 0;
    std::cout.flush();
    if (!writeOutputFile(path, page, error)) {
        std::cerr << "orvant-replay: the page could not be written into " << printableName(path)
                  << ": " << errorText(error) << std::endl;
        return EXIT_FAILURE;
    }
    return 0;
}

// Prints the replay of `file` in `format` (a page into `pagePath` when it is given); a file that
// is no saved game at all prints nothing on standard output, one that fails part-way what came
// before the fault.
int replay(const std::string& file, const OutputFormat& format, const std::string& pagePath,
           int viewSide) {
    const std::string name = std::filesystem::path(file).filename().string();
    std::ostringstream page;
    const std::unique_ptr<ReplayOutput> output =
        format.make(name, pagePath.empty() ? std::cout : page);
    ReadFault fault;
    if (!replayInto(file, *output, fault, viewSide)) {
        return reportFault(file, fault);  // a page only of a whole game
    }
    return pagePath.empty() ? 0 : writePage(page.str(), pagePath);
}

}  // namespace

int main(int argc, char** argv) {
    endCleanlyOnOutOfMemory("orvant-replay");
    reportWriteFailuresAsErrors();
    keepFirstOutputError();
    removeTemporaryOnStopSignals();
    CLI::App app{
        "Checks a saved game of Orvant, replays it and shows it, as FEN, as PGN or as a page."};
    app.name("orvant-replay");
    app.set_version_flag("--version", std::string("orvant-replay ") + ORVANT_VERSION,
                         "print the program's name and version and exit");
    std::string file;
    app.add_option("FILE", file,
                   std::string("a saved game, as the game writes it into ") +
                       record_folders::SAVE_GAMES_FOLDER +
                       ", or a PGN file's first game (a name ending in .pgn)")
        ->required();
    const OutputFormat* format = &OUTPUT_FORMATS[0];
    std::vector<CLI::Option*> flags;
    for (const OutputFormat& each : OUTPUT_FORMATS) {
        if (each.option != nullptr) {
            CLI::Option* flag = app.add_flag_callback(
                each.option, [&format, &each] { format = &each; }, each.help);
            for (CLI::Option* earlier : flags) {
                flag->excludes(earlier);
            }
            flags.push_back(flag);
        }
    }
    std::string pagePath;
    app.add_option("-o,--output", pagePath, "write the HTML page into PAGE, whole or not at all")
        ->type_name("PAGE")
        ->needs(app.get_option("--html"));
    int viewSide = NO_FACTION;
    app.add_option_function<std::string>(
           "--side",
           [&viewSide](const std::string& side) { viewSide = side == "black" ? BLACK : WHITE; },
           "draw the boards from this side, white or black (by default the side the human "
           "played)")
        ->check(CLI::IsMember({"white", "black"}));
    addScreenOptions(app);
    int status = 0;
    if (!parseCommandLine(app, argc, argv, status)) {
        return status;
    }
    if (!pagePath.empty() && isSameFile(pagePath, file)) {
        std::cerr << "orvant-replay: the page would replace the saved game " << printableName(file)
                  << "; name another file with -o" << std::endl;
        return EXIT_FAULT;
    }
    int result = replay(file, *format, pagePath, viewSide);
    restoreConsole();
    // Output that could not be written (a full device, a closed pipe) is an error, not a
    // silent success.
    if (!std::cout.flush()) {
        const int error = firstOutputError();
        std::cerr << "orvant-replay: cannot write the output: "
                  << std::strerror(error != 0 ? error : EIO) << std::endl;
        result = result == 0 ? EXIT_FAILURE : result;
    }
    return result;
}
