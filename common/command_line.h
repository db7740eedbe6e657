#pragma once

#include <CLI/CLI.hpp>

// The programs' shared handling of their command line: true when the program goes on;
// otherwise `status` is what it exits with, 0 after printing the help or the version and 2
// after a usage error, which CLI11 has reported on standard error with a hint to --help.
inline bool parseCommandLine(CLI::App& app, int argc, char** argv, int& status) {
    constexpr int USAGE_ERROR = 2;
    try {
        app.parse(argc, argv);
        return true;
    } catch (const CLI::ParseError& error) {
        status = app.exit(error) == 0 ? 0 : USAGE_ERROR;
    }
    return false;
}
