#pragma once

#include <string>
#include <vector>

#include "tools/engine/engine_state.h"
#include "tools/engine/thinker.h"

// The UCI reader: a table of commands and their handlers over the engine's state. Every line
// is answered as UCI says, and whatever the engine cannot take is said on an `info string`
// line; nothing read ends it but `quit` or the end of input.
class UciSession {
  public:
    // `strongBrain`: the Brain option starts as strong instead of minimax.
    UciSession(LineWriter& out, const EngineCeilings& ceilings, bool strongBrain = false);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Acts on one command line; false once it was `quit`.
    bool handle(const std::string& line);
    // The end of input: a think with a bound runs to it and a held one (go infinite) is
    // stopped, either answering with its bestmove.
    void finish();

    using Words = std::vector<std::string>;
    void uci(const Words& words);
    void isReady(const Words& words);
    void setOption(const Words& words);
    void newGame(const Words& words);
    void position(const Words& words);
    void go(const Words& words);
    void stop(const Words& words);
    void ponderHit(const Words& words);
    void ignore(const Words& words);

    // What go asks, before it is made a plan.
    struct GoRequest {
        std::int64_t depth = 0, nodes = 0, moveTime = 0, movesToGo = 0;
        // Indexed by side (WHITE, BLACK); the clock of a side not told is below zero.
        std::int64_t time[3] = {-1, -1, -1}, increment[3] = {0, 0, 0};
        bool infinite = false;
    };

  private:
    void say(const std::string& text);
    // The strong brain's limits for a go of `side`, and its strength from the options.
    strong::StrongLimits strongLimitsOf(const GoRequest& request, int side, int minimaxDepth) const;
    void startThink(const ThinkPlan& plan);
    void depthFinished(const DepthReport& report);
    void thinkFinished(const ThinkOutcome& outcome);

    LineWriter& out;
    const EngineCeilings ceilings;
    EngineOptions options;
    GameLine game;
    bool clearHashAsked = false;
    Thinker thinker;
};

// The UCI score of a search score: "cp" in hundredths of a pawn (the search counts a pawn as 1),
// or "mate" in moves.
std::string uciScore(const DepthReport& report);
