#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/engine/engine_state.h"
#include "tools/engine/thinker.h"

// The xboard protocol's reader: a table of commands and their handlers over the engine's state.
// The engine plays the side `go` gave it unless in force mode, answers `move ...` and ends the
// game with its result line; a move it cannot take is an `Illegal move`, anything else it
// cannot take an `Error (...)`. The thinking thread plays its move under the same lock that each
// command is handled under, so the board never changes under a command.
class XboardSession {
  public:
    // `strongBrain`: the strong brain plays and analyses instead of the minimax.
    XboardSession(LineWriter& out, const EngineCeilings& ceilings, bool strongBrain = false);
    ~XboardSession();
    XboardSession(const XboardSession&) = delete;
    XboardSession& operator=(const XboardSession&) = delete;

    // Acts on one command line; false once it was `quit`.
    bool handle(const std::string& line);
    // The end of input: the engine's own think runs to its end and plays; analysis stops.
    void finish();

    using Words = std::vector<std::string>;
    void protover(const Words& words);
    void newGame(const Words& words);
    void force(const Words& words);
    void go(const Words& words);
    void userMove(const Words& words);
    void moveNow(const Words& words);
    void level(const Words& words);
    void searchTime(const Words& words);
    void searchDepth(const Words& words);
    void time(const Words& words);
    void setBoard(const Words& words);
    void undo(const Words& words);
    void remove(const Words& words);
    void post(const Words& words);
    void noPost(const Words& words);
    void analyze(const Words& words);
    void exitAnalysis(const Words& words);
    void status(const Words& words);
    void memory(const Words& words);
    void cores(const Words& words);
    void option(const Words& words);
    void result(const Words& words);
    void ping(const Words& words);
    void variant(const Words& words);
    void ignore(const Words& words);

  private:
    void error(const std::string& kind, const std::string& command);
    // Ends any think without its move, the command's lock let go meanwhile so that a move being
    // played can finish.
    void settle();
    // Plays `text` for the side to move; false, said, when it is no legal move.
    bool playFor(const std::string& text);
    // Says the result when the game has ended; true then.
    bool saidEnding();
    void thinkIfOnMove();
    void startAnalysis();
    void afterChange();
    void depthFinished(const DepthReport& report);
    void thinkFinished(const ThinkOutcome& outcome, std::uint64_t startedAt);
    ThinkPlan basePlan() const;
    // The strong brain's limits for the engine's move, from st, sd, level and time.
    strong::StrongLimits strongLimits() const;

    LineWriter& out;
    const EngineCeilings ceilings;
    EngineOptions options;
    // Begun with the strong brain, so that its Brain option offers both brains.
    const bool strongOffered;
    GameLine game;
    // Counts the changes of the board, so that a think begun before one plays nothing.
    std::uint64_t generation = 0;
    bool forceMode = false;
    int engineSide = BLACK;
    bool posting = false;
    bool analyzing = false;
    std::int32_t depthLimit = 0;  // sd; 0: none
    double secondsPerMove = 0;    // st; 0: none
    std::int64_t movesPerSession = 0;
    double incrementSeconds = 0;
    double clockSeconds = -1;  // time; below 0: not told
    DepthReport lastReport;

    std::mutex lock;
    std::unique_lock<std::mutex>* held = nullptr;
    Thinker thinker;
};
