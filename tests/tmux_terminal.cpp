#include "tests/tmux_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "tests/run_program.h"

// Gives "" both when the pipe cannot be opened and when the command prints nothing; the exit
// status is dropped, so callers judge by the text alone.
std::string shellOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, read);
        }
        // Waits for the shell to end, which keeps successive tmux commands in order.
        pclose(pipe);
    }
    return output;
}

namespace {

// Applies the codes of one select-graphic-rendition sequence, such as "0;91;40"; no code at
// all is a reset, as 0 is.
void applyCodes(const std::string& codes, Cell& look) {
    if (codes.empty()) {
        look = Cell{};
        return;
    }
    std::stringstream each(codes);
    for (std::string code; std::getline(each, code, ';');) {
        // An empty code between semicolons counts as 0. For "0;91;40" the look is reset, then gets
        // foreground 91 and background 40.
        const int value = code.empty() ? 0 : std::stoi(code);
        if (value == 0) {
            look = Cell{};
        } else if (value == 7) {
            look.inverse = true;
        } else if (value == 27) {
            look.inverse = false;
        } else if ((value >= 30 && value <= 39) || (value >= 90 && value <= 97)) {
            look.foreground = value;
        } else if ((value >= 40 && value <= 49) || (value >= 100 && value <= 107)) {
            look.background = value;
        }
    }
}

}  // namespace

Screen cellsOf(const std::string& capture) {
    // Starts with one row, so an empty capture is one empty row, and a newline at the very end
    // adds another.
    Screen rows(1);
    Cell look;
    for (std::size_t i = 0; i < capture.size();) {
        const unsigned char c = static_cast<unsigned char>(capture[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
            // Looks for the letter that ends the sequence. Only `m` changes the look; the others
            // are skipped whole, and a sequence cut off by the end of the capture ends the
            // reading.
            const std::size_t end = capture.find_first_of("mABCDHJK", i + 2);
            if (end == std::string::npos) {
                break;
            }
            if (capture[end] == 'm') {
                applyCodes(capture.substr(i + 2, end - i - 2), look);
            }
            i = end + 1;
        } else {
            // The first byte tells the length of a UTF-8 character: 0xE2 lies between 0xE0 and
            // 0xF0, so three bytes make one cell.
            const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            Cell cell = look;
            cell.text = capture.substr(i, length);
            rows.back().push_back(cell);
            i += length;
        }
    }
    return rows;
}

std::string plainText(const std::string& capture) {
    const Screen screen = cellsOf(capture);
    std::string text;
    for (std::size_t row = 0; row < screen.size(); ++row) {
        text += (row == 0 ? "" : "\n") + rowText(screen[row]);
    }
    return text;
}

std::string rowText(const std::vector<Cell>& row) {
    std::string text;
    for (const Cell& cell : row) {
        text += cell.text;
    }
    return text;
}

std::string rowText(const Screen& screen, std::size_t row) {
    return row < screen.size() ? rowText(screen[row]) : std::string();
}

TmuxTerminal::TmuxTerminal(const std::string& name)
    : socket_((std::filesystem::temp_directory_path() /
               ("orvant-tmux-" + name + "-" + std::to_string(processId())))
                  .string()),
      tmux_("tmux -S '" + socket_ + "'") {}

namespace {

// Whether a process is left in the session a pane's first process leads: the shell may have
// gone while the game it started still writes its records.
bool sessionLeft(pid_t leader) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos &&
            getsid(static_cast<pid_t>(std::stol(name))) == leader) {
            return true;
        }
    }
    return false;
}

// Waits, for up to about ten seconds each, until the programs of the panes `pids` (their
// first processes, as list-panes gives them) have all exited.
void waitForPanes(const std::string& pids) {
    std::istringstream each(pids);
    for (pid_t pid = 0; each >> pid;) {
        for (int tick = 0; tick < 200 && sessionLeft(pid); ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

}  // namespace

TmuxTerminal::~TmuxTerminal() {
    const std::string pids = shellOutput(tmux_ + " list-panes -a -F '#{pane_pid}' 2> /dev/null");
    shellOutput(tmux_ + " kill-server 2> /dev/null");
    waitForPanes(pids);
    std::error_code ignored;
    std::filesystem::remove(socket_, ignored);
}

void TmuxTerminal::start(int columns, int rows, const std::string& command) {
    // The server stays up between sessions: one that exits as its last session ends may still
    // take the next session's start and then go with it.
    shellOutput(tmux_ + " new-session -d -x " + std::to_string(columns) + " -y " +
                std::to_string(rows) + " -s " + session_ + " \"" + command +
                "\" \\; set-option -g exit-empty off");
}

void TmuxTerminal::endSession() {
    const std::string pids =
        shellOutput(tmux_ + " list-panes -t " + session_ + " -F '#{pane_pid}' 2> /dev/null");
    shellOutput(tmux_ + " kill-session -t " + session_ + " 2> /dev/null");
    // A game hung up on writes its records; the next session's game must not meet them.
    waitForPanes(pids);
    session_ += "-next";
}

std::string TmuxTerminal::capture(const std::string& options) const {
    return shellOutput(tmux_ + " capture-pane -p " + options + " -t " + session_);
}

void TmuxTerminal::type(const std::string& line) const {
    // The line stands between single quotes for the shell, so it cannot contain one itself.
    shellOutput(tmux_ + " send-keys -t " + session_ + " -l '" + line + "'");
    shellOutput(tmux_ + " send-keys -t " + session_ + " Enter");
}

int TmuxTerminal::scrolledBackLines() const {
    // `std::stoi` throws when tmux prints no number, for example when the session is gone.
    return std::stoi(shellOutput(tmux_ + " display -p -t " + session_ + " '#{history_size}'"));
}
