// orvant-replay: checks a saved game of SaveGames/, replays it turn by turn the way the game
// played it, and shows it with the game's own board view, as FEN, as PGN or as a page.
//   orvant-replay FILE          each turn and the board after it, then the final FEN
//   orvant-replay --fen FILE    the position after each turn as FEN, one line a turn
//   orvant-replay --pgn FILE    the game as PGN
//   orvant-replay --html [-o PAGE] FILE
//                               the game as one HTML page to step through
// A file that is not a saved game the game could have written is reported on standard
// error, after whatever came before the fault, with exit status 2.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/out_of_memory.h"
#include "common/printable_name.h"
#include "common/version.h"
#include "console/board_view.h"
#include "console/screen_options.h"
#include "console/terminal.h"
#include "records/html_page.h"
#include "records/pgn.h"
#include "records/replay.h"
#include "records/saved_game_reader.h"
#include "records/text_file.h"
#include "rules/fen.h"
#include "rules/names.h"
#include "tools/output_error.h"
#include "tools/write_failures.h"

namespace {

constexpr int EXIT_FAULT = 2;

enum class Output { TURNS, FEN, PGN, HTML };

int reportFault(const std::string& file, const ReadFault& fault) {
    std::cerr << "orvant-replay: " << faultText(printableName(file), fault) << std::endl;
    return EXIT_FAULT;
}

void showTurn(const ReplayPosition& after, const RecordedTurn& turn, int side, bool played) {
    std::cout << "Turn " << turn.moveIndex << ": " << sideName(side) << " ";
    if (played) {
        std::cout << turn.coordinates << " " << turn.piece << std::endl;
    } else {
        std::cout << "gave up the turn with " << turn.coordinates << std::endl;
    }
    drawBoard(after.board);
}

// The page on standard output, or into `path`: a regular file whole or not at all, anything
// else as it stands.
int writePage(const std::string& page, const std::string& path) {
    if (path.empty()) {
        std::cout << page;
        return 0;
    }
    int error = 0;
    std::cout.flush();
    if (!writeOutputFile(path, page, error)) {
        std::cerr << "orvant-replay: the page could not be written into " << printableName(path)
                  << ": " << errorText(error) << std::endl;
        return EXIT_FAILURE;
    }
    return 0;
}

// Prints the replay of `file` as `output` (a page into `pagePath` when it is given); a file that is
// no saved game at all prints nothing on standard output, one that fails part-way what came before
// the fault.
int replay(const std::string& file, Output output, const std::string& pagePath) {
    ReplayPosition position;
    ReadFault fault;
    const std::string name = std::filesystem::path(file).filename().string();
    PgnWriter pgn(name);
    HtmlPage page(name);
    bool started = false;
    const bool whole = replaySavedGame(
        file, position, fault,
        [&](const ReplayPosition& before, const RecordedTurn& turn, bool played,
            const ReplayPosition& after) {
            if (output == Output::TURNS) {
                showTurn(after, turn, before.sideToMove, played);
            } else if (output == Output::FEN) {
                std::cout << fenOf(after) << std::endl;
            } else if (output == Output::PGN) {
                pgn.addTurn(before, turn, played);
            } else {
                page.addTurn(before, turn, played, after);
            }
        },
        [&] {
            started = true;
            if (output == Output::TURNS) {
                std::cout << "Start" << std::endl;
                drawBoard(startingPosition().board);
            }
        });
    if (started && output == Output::PGN) {
        std::cout << pgn.text(position);
    } else if (started && output == Output::TURNS) {
        std::cout << "Final position: " << fenOf(position) << std::endl;
    }
    if (!whole) {
        return reportFault(file, fault);  // a page only of a whole game
    }
    if (output == Output::HTML) {
        return writePage(page.text(position), pagePath);
    }
    return 0;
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
    bool fen = false;
    bool pgn = false;
    app.add_option("FILE", file, "a saved game, as the game writes it into SaveGames/")->required();
    CLI::Option* fenOption =
        app.add_flag("--fen", fen, "print the position after each turn as FEN, a line a turn");
    CLI::Option* pgnOption =
        app.add_flag("--pgn", pgn, "print the game as PGN")->excludes(fenOption);
    bool html = false;
    std::string pagePath;
    CLI::Option* htmlOption =
        app.add_flag("--html", html,
                     "print the game as one self-contained HTML page to step through")
            ->excludes(fenOption)
            ->excludes(pgnOption);
    app.add_option("-o,--output", pagePath, "write the HTML page into PAGE, whole or not at all")
        ->type_name("PAGE")
        ->needs(htmlOption);
    addScreenOptions(app, screenStyle);
    int status = 0;
    if (!parseCommandLine(app, argc, argv, status)) {
        return status;
    }
    const Output output = fen    ? Output::FEN
                          : pgn  ? Output::PGN
                          : html ? Output::HTML
                                 : Output::TURNS;
    if (!pagePath.empty() && isSameFile(pagePath, file)) {
        std::cerr << "orvant-replay: the page would replace the saved game " << printableName(file)
                  << "; name another file with -o" << std::endl;
        return EXIT_FAULT;
    }
    int result = replay(file, output, pagePath);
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
