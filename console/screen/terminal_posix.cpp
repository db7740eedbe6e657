// The console on POSIX terminals: ANSI escape sequences, and plain text with no sequence at
// all when standard output is a pipe or a file.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <iostream>
#include <string>

#include "console/screen/screen_style.h"
#include "console/screen/terminal.h"
#include "players/search_stop.h"

namespace {

bool isTerminal() {
    static const bool terminal = isatty(STDOUT_FILENO) == 1;
    return terminal;
}

volatile std::sig_atomic_t stopped = 0;

// Only async-signal-safe calls. The flag ends the game at its next prompt, however much input
// the stream has buffered, and a think in progress at once; standard input becomes /dev/null, so
// that a read in progress, which SA_RESTART starts again, finds the end of input at once. The
// descriptor is replaced, not closed, and it is the game's own input: openClosedStandardStreams
// made sure of that.
extern "C" void endInput(int) {
    const int saved = errno;
    stopped = 1;
    search_stop::requestStop();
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
    // Writes and reads the signal interrupts start again, so that no message after it is
    // lost; the read then finds /dev/null.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
    // A reader that went away or a file size limit is a write error, reported as such.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool stopSignalled() {
    return stopped != 0;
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

void writeOnRow(int column, int row, const std::string& text) {
    if (isTerminal()) {
        // ESC 7 and ESC 8 save and restore the cursor, its place and its colours.
        std::cout << '\x1b' << '7' << "\x1b[" << row + 1 << ";" << column + 1 << "H" << text
                  << "\x1b[K" << '\x1b' << '8' << std::flush;
    }
}

bool consoleWindowSize(int& columns, int& rows) {
    winsize size{};
    if (!isTerminal() || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return false;
    }
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

void clearToLineEnd() {
    if (isTerminal()) {
        std::cout << "\x1b[K";
    }
}

void clearToScreenEnd() {
    if (isTerminal()) {
        std::cout << "\x1b[J";
    }
}

void setInverse(bool on) {
    if (isTerminal()) {
        std::cout << (on ? "\x1b[7m" : "\x1b[27m");
    }
}

void writeUnicode(const std::string& text) {
    std::cout << text;
}

bool showsUnicode() {
    std::string locale = "C";
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    for (char& c : locale) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The codeset follows the dot: "en_US.UTF-8", "C.utf8"; an "@modifier" may follow it.
    const std::size_t dot = locale.find('.');
    const std::string codeset =
        dot == std::string::npos ? "" : locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
    return codeset == "utf-8" || codeset == "utf8";
}

void restoreConsole() {
    if (isTerminal() && screenStyle.colours) {
        std::cout << "\x1b[0m" << std::flush;
    }
}

void waitForKey() {
    // The terminal delivers a line at a time, so the key that ends the wait is Enter. Reading
    // standard input ourselves starts no shell; at the end of input, or after a stop signal,
    // there is nothing to wait for.
    if (stopSignalled()) {
        return;
    }
    std::string rest;
    std::getline(std::cin, rest);
}
