// orvant-engine: Orvant's computer for chess programs, speaking UCI and the xboard protocol on
// its standard streams.
//   orvant-engine [--rules standard] [--brain minimax|strong]

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "common/command_line.h"
#include "common/out_of_memory.h"
#include "common/version.h"
#include "tools/engine/protocol.h"
#include "tools/write_failures.h"

// Reads the command line, sets up handling for memory and write failures, then hands standard
// input and output to runEngine until the session ends. The options are checked while parsing, so
// an unknown rules or brain name never reaches the session.
int main(int argc, char** argv) {
    CLI::App app{
        "Orvant's computer for chess programs: UCI (send uci) or the xboard protocol (send "
        "xboard) on standard input, answered line by line on standard output",
        "orvant-engine"};
    std::string rules = "standard";
    app.add_option("--rules", rules, "the rules it plays by: standard, the rules of chess")
        ->check(CLI::IsMember({"standard"}))
        ->capture_default_str();
    std::string brain = "minimax";
    app.add_option("--brain", brain,
                   "minimax: the game's own search; strong: the strong brain, an alpha-beta "
                   "chess engine (the Brain option then starts as strong, under UCI and "
                   "xboard alike)")
        ->check(CLI::IsMember({"minimax", "strong"}))
        ->capture_default_str();
    app.set_version_flag("--version", std::string("orvant-engine ") + ORVANT_VERSION,
                         "print the program's name and version and exit");
    int status = 0;
    // On false no input has been read and no session begun, so returning here leaves nothing to
    // undo.
    if (!parseCommandLine(app, argc, argv, status)) {
        return status;
    }
    endCleanlyOnOutOfMemory("orvant-engine");
    reportWriteFailuresAsErrors();
    // The empty braces give the default EngineCeilings; brain can only be minimax or strong here,
    // so one comparison settles it.
    runEngine(std::cin, std::cout, {}, brain == "strong");
    return 0;
}
