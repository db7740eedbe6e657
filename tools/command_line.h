#pragma once

#include <CLI/CLI.hpp>

// The tools' shared handling of their command line: true when the program goes on; otherwise
// `status` is what it exits with, 0 after printing the help and 2 after a usage error, which
// CLI11 has reported on standard error.
inline bool parseCommandLine(CLI::App& app, int argc, char** argv, int& status) {
    constexpr int USAGE_ERROR = 2;
    try {
        app.parse(argc, argv);
        return true;
    } catch (const CLI::CallForHelp& help) {
        status = app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        status = USAGE_ERROR;
    }
    return false;
}
