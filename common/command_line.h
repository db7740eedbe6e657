#pragma once

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>
#include <string>

#include "common/printable_name.h"

// The programs' shared handling of their command line: true when the program goes on;
// otherwise `status` is what it exits with, 0 after printing the help or the version and 2
// after a usage error, which CLI11 has reported on standard error with a hint to --help. The
// report quotes what was typed, so each of its lines is printed as a name is.
inline bool parseCommandLine(CLI::App& app, int argc, char** argv, int& status) {
    constexpr int USAGE_ERROR = 2;
    try {
        app.parse(argc, argv);
        return true;
    } catch (const CLI::ParseError& error) {
        std::ostringstream report;
        status = app.exit(error, std::cout, report) == 0 ? 0 : USAGE_ERROR;
        std::istringstream lines(report.str());
        for (std::string line; std::getline(lines, line);) {
            std::cerr << printableName(line) << "\n";
        }
        std::cerr.flush();
    }
    return false;
}

// A file name as an option's value: an empty one names no file.
inline CLI::Validator fileName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "an empty name names no file" : "";
        },
        "", "FILE");
}

// A whole number as an option's value: anything else is reported as not a number, before a
// range check would call it out of range.
inline CLI::Validator wholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
            if (digits == text.size()) {
                return text + " is not a whole number";
            }
            for (; digits < text.size(); ++digits) {
                if (text[digits] < '0' || text[digits] > '9') {
                    return text + " is not a whole number";
                }
            }
            return "";
        },
        "", "WHOLE_NUMBER");
}
