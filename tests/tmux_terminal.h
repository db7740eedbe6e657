#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A program in a real pseudo-terminal: a tmux server of the test's own, and tmux's copy of
// the screen read back cell by cell.

// What a shell command printed on its standard output.
std::string shellOutput(const std::string& command);

// One character cell of a `capture-pane -e` copy: its text (one UTF-8 character), its ANSI
// foreground and background (39 and 49 for the terminal's own) and whether it is in inverse.
struct Cell {
    std::string text;
    int foreground = 39;
    int background = 49;
    bool inverse = false;

    bool coloured() const { return foreground != 39 || background != 49; }
};

using Screen = std::vector<std::vector<Cell>>;

// The rows of a `capture-pane -e` copy; attributes carry on across lines until changed.
Screen cellsOf(const std::string& capture);

// A `capture-pane -e` copy without its attributes, as the player reads it.
std::string plainText(const std::string& capture);

// The text of one row; of a row the screen does not have, "".
std::string rowText(const std::vector<Cell>& row);
std::string rowText(const Screen& screen, std::size_t row);

// A tmux server named after the test and the process, so that tests in parallel processes do
// not meet, running one session at a time.
class TmuxTerminal {
  public:
    explicit TmuxTerminal(const std::string& name);
    // Ends the server and waits for the programs its panes ran: a game writes its records
    // when tmux hangs up on it, so its scratch folder can be removed only after that. Then
    // removes the server's socket, which tmux leaves behind.
    ~TmuxTerminal();
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    // Runs the shell line `command` in a new session of `columns` x `rows`.
    void start(int columns, int rows, const std::string& command);
    // Ends the session and waits for its programs, as the destructor does; the next session
    // takes a new name, since the one just killed may linger on a busy machine.
    void endSession();

    // tmux's copy of the screen: `options` as capture-pane takes them (-e for attributes,
    // -S - for the scroll-back too).
    std::string capture(const std::string& options = "-e") const;
    // The copy as soon as `ready` holds for it, or after about `seconds`.
    template <typename Ready>
    std::string waitFor(Ready ready, int seconds = 10, const std::string& options = "-e") const {
        std::string screen;
        for (int attempt = 0; attempt < seconds * 20; ++attempt) {
            screen = capture(options);
            if (ready(screen)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return screen;
    }
    // Types `line` and Enter; -l sends the text as it is (f3 is a key name otherwise), so
    // Enter goes on its own.
    void type(const std::string& line) const;
    // How many lines have scrolled out of the screen.
    int scrolledBackLines() const;
    // Where the server listens: a socket of the test's own in the system's temporary folder,
    // rather than in a folder of tmux's that would outlive the test.
    const std::string& socketPath() const { return socket_; }

  private:
    std::string socket_;
    std::string tmux_;
    std::string session_ = "game";
};
