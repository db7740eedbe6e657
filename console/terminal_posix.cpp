// The console on POSIX terminals: ANSI escape sequences, and plain text with no sequence at
// all when standard output is a pipe or a file.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <iostream>
#include <string>

#include "console/screen_style.h"
#include "console/terminal.h"

namespace {

bool isTerminal() {
    static const bool terminal = isatty(STDOUT_FILENO) == 1;
    return terminal;
}

// Only async-signal-safe calls: standard input becomes /dev/null, so a read in progress returns
// (the handler is installed without SA_RESTART) and every later one finds the end of input.
// The descriptor is replaced, not closed, so that no file opened later can take its number.
extern "C" void endInput(int) {
    const int saved = errno;
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        close(nothing);
    }
    errno = saved;
}

}  // namespace

void endInputOnStopSignals() {
    struct sigaction action {};
    action.sa_handler = endInput;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = 0;
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
}

void clearScreen() {
    consoleWidth = 0;
    consoleHeight = 0;
    if (!isTerminal()) {
        return;
    }
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
        consoleWidth = size.ws_col;
        consoleHeight = size.ws_row;
    }
    std::cout << "\x1b[2J\x1b[H" << std::flush;
}

void setColour(int code) {
    if (isTerminal() && screenStyle.colours && code >= 0 &&
        code < static_cast<int>(COLOUR_ATTRIBUTES.size())) {
        std::cout << ansiColourSequence(COLOUR_ATTRIBUTES[code]);
    }
}

void moveCursor(int column, int row) {
    if (isTerminal()) {
        std::cout << "\x1b[" << row + 1 << ";" << column + 1 << "H";
    }
}

void writeOnLineAbove(int column, const std::string& text) {
    if (isTerminal()) {
        std::cout << "\x1b[1A\x1b[" << column + 1 << "G" << text << "\x1b[K\x1b[1B\r" << std::flush;
    }
}

void restoreConsole() {
    if (isTerminal() && screenStyle.colours) {
        std::cout << "\x1b[0m" << std::flush;
    }
}

void waitForKey() {
    // The terminal delivers a line at a time, so the key that ends the wait is Enter. Reading
    // standard input ourselves starts no shell; at the end of input there is nothing to wait for.
    std::string rest;
    std::getline(std::cin, rest);
}
