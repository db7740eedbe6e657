#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "players/engine.h"
#include "players/strong/strong_brain.h"
#include "rules/sets/chess_rules.h"

// The think of orvant-engine on a thread of its own, so that the command reader goes on reading
// (stop, isready, ping) while it searches. Both protocols start it with a plan made from their
// own limits and hear each finished depth and the outcome through callbacks, on the thinking
// thread.

// How long and how deep one think goes. It searches depth 1, 2, ... up to `maxDepth`, each a
// whole search of its own with the engine face, so that each depth's move, score and node count
// are those of a search to that depth alone (what orvant-bench think prints).
struct ThinkPlan {
    std::int32_t maxDepth = 1;
    std::int32_t breadth = 1;
    SearchResources resources;
    // 0: no bound; otherwise the deepest depth whose node count is within it is played (depth 1
    // always, so that there is a move).
    std::int64_t nodes = 0;
    // 0: none; otherwise the depth being searched is stopped and dropped at this time.
    double stopSeconds = 0;
    // 0: none; otherwise no depth is begun that the last one's time shows cannot finish in it.
    double plannedSeconds = 0;
    // The outcome waits for stop even once the search has ended (UCI's go infinite, analysis).
    bool holdUntilStop = false;
    // The strong brain thinks instead of the minimax, within `strongLimits` (its depth, nodes,
    // time or clock, and strength), with the game's earlier positions' keys for repetition;
    // maxDepth, breadth, nodes and the seconds above are then not read.
    bool strongBrain = false;
    strong::StrongLimits strongLimits;
    std::vector<std::uint64_t> historyKeys;
};

// One finished depth, as the protocols' thinking lines show it.
struct DepthReport {
    std::int32_t depth = 0;
    std::int32_t score = 0;
    std::int64_t nodes = 0;
    std::int64_t milliseconds = 0;  // since the think began
    std::int64_t depthMilliseconds = 0;
    std::vector<ChessRules::Move> line;  // the expected line, the move first
    // The strong brain's reports: its score is in centipawns, its mates in moves, and it has a
    // selective depth.
    bool fromStrongBrain = false;
    std::int32_t selectiveDepth = 0;
};

// What a think ends with: the move to play (none only when the side to move has no legal move),
// the deepest finished depth's report, and whether the move had to be the first legal one.
struct ThinkOutcome {
    bool hasMove = false;
    ChessRules::Move move{};
    DepthReport deepest;
    // No finished depth gave a move though there are legal ones: the move is the first legal
    // one. (The search goes on past its breadth to the first legal candidate, so this is a
    // safety net only.)
    bool firstLegal = false;
    // Whether the side to move of the searched position is in check: with no move, mated.
    bool inCheck = false;
};

// A mate score's distance in moves as UCI's "mate" gives it, from the side that moves: positive
// when it mates, negative when it is mated; 0 for a score that is no mate.
int mateDistance(const DepthReport& report);
bool isMateScore(std::int32_t score);

class Thinker {
  public:
    using DepthHeard = std::function<void(const DepthReport&)>;
    using Finished = std::function<void(const ThinkOutcome&)>;

    Thinker();
    ~Thinker();
    Thinker(const Thinker&) = delete;
    Thinker& operator=(const Thinker&) = delete;

    // Begins a think of `position`; one that is still running is cancelled first.
    void start(const ChessRules::Position& position, const ThinkPlan& plan, DepthHeard heard,
               Finished finished);
    // Ends the think soon: the deepest finished depth is its outcome, told as usual.
    void stop();
    // Stops the think and waits for its thread; its outcome is not told unless it already was.
    void cancel();
    // Waits until the think has told its outcome.
    void join();
    // True from start until the outcome is being told.
    bool busy() const { return running.load(); }
    // True once stop was asked of the running think.
    bool stopAsked() const { return stopping.load(); }
    // True while the running think holds its outcome until stop.
    bool holding() const;
    // Drops the search's cache of subtrees (a fresh engine), before the next think.
    void clearCache();
    // Makes the strong brain and its table ready for a think with these resources, so that
    // none of that is done in a move's time; only between thinks.
    void prepareStrong(int threads, int cacheMegabytes);

  private:
    void run(ChessRules::Position position, ThinkPlan plan, DepthHeard heard, Finished finished);
    // The strong brain's think of the run, which fills `outcome`.
    void runStrong(const ChessRules::Position& position, const ThinkPlan& plan,
                   const DepthHeard& heard, ThinkOutcome& outcome);

    std::unique_ptr<Engine<ChessRules>> engine;
    // Made at the first think that asks for it, then kept with its table, as the engine is.
    std::unique_ptr<strong::StrongBrain> strongBrain;
    std::ostream quiet{nullptr};
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> running{false};
    mutable std::mutex lock;
    std::condition_variable released;
    bool holdingOutcome = false;
    bool stopReceived = false;
};
