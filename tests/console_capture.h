#pragma once

#include <iostream>
#include <regex>
#include <sstream>
#include <string>

// Runs `body` with standard input from `input` and returns what it printed, without any
// colour sequence (there are some when the tests run in a terminal).
template <typename Body>
std::string captureConsole(const std::string& input, Body body) {
    std::istringstream in(input);
    std::ostringstream out;
    std::streambuf* oldIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    body();
    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);
    std::cin.clear();
    return std::regex_replace(out.str(), std::regex("\x1b\\[[0-9;]*[A-Za-z]"), "");
}
