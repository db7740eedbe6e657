#pragma once

#include <cstdint>

#include "rules/sets/rule_set.h"

// Which search the computer thinks with: the minimax over material, or the strong brain's
// alpha-beta, which plays the rules of chess.
enum class BrainChoice { MINIMAX, STRONG };

// The computer's search constants: how deep it looks and its breadth factor; the rules it
// plays by, the game's own unless asked; and how the game asks it to think: within a time (0:
// no bound, each think goes to `depth`), and whether it tells the line it expects. The strong
// brain reads the depth only when it was given, plays at `elo` (0: full strength) and draws
// its choices below full strength from `seed`.
struct SearchSettings {
    std::int32_t depth;
    std::int32_t breadth;
    RuleSet rules = RuleSet::ORVANT;
    double thinkSeconds = 0;
    bool showLine = false;
    BrainChoice brain = BrainChoice::MINIMAX;
    bool depthGiven = false;
    std::int32_t elo = 0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
};

// The bounds of a think in time, and how deep it may go when not told.
constexpr double MIN_THINK_SECONDS = 0.1;
constexpr double MAX_THINK_SECONDS = 3600;
constexpr std::int32_t TIMED_DEPTH = 8;

// What the strong brain thinks a move when neither a time nor a depth is given, and the
// strengths --elo may ask of it.
constexpr double STRONG_DEFAULT_SECONDS = 1;
constexpr std::int32_t MIN_ELO = 600;
constexpr std::int32_t MAX_ELO = 2600;

// The two builds' constants, which the game programs, the bench and the tests all take from
// here. The builds differ in nothing else.
namespace standard_build {
constexpr std::int32_t AI_DEPTH = 4;
constexpr std::int32_t SEARCH_BREADTH = 25;
}  // namespace standard_build
namespace second_build {
constexpr std::int32_t AI_DEPTH = 3;
constexpr std::int32_t SEARCH_BREADTH = 30;
}  // namespace second_build

constexpr SearchSettings STANDARD_BUILD{standard_build::AI_DEPTH, standard_build::SEARCH_BREADTH};
constexpr SearchSettings SECOND_BUILD{second_build::AI_DEPTH, second_build::SEARCH_BREADTH};
constexpr SearchSettings BOTH_BUILDS[] = {STANDARD_BUILD, SECOND_BUILD};

// The deepest search and the widest breadth factor a player or the bench may ask for.
constexpr std::int32_t MAX_SEARCH_DEPTH = 8;
constexpr std::int32_t MAX_BREADTH = 1000;

// The search keeps subtrees in its cache from this root depth on; below it the repeats are too
// few to pay for the look-ups.
constexpr std::int32_t CACHE_FROM_DEPTH = 5;

// How a search may use the machine: threads for the root's candidates and memory for its
// cache of subtrees. Neither changes a result, only how soon it comes.
struct SearchResources {
    int threads = 1;
    std::int64_t cacheBytes = 0;  // 0: no cache
    // The root depth from which the cache is used; the tests lower it to try the cache on
    // small trees.
    std::int32_t cacheFromDepth = CACHE_FROM_DEPTH;
};

// The most threads and cache a search is given.
constexpr int MAX_THREADS = 64;
constexpr std::int64_t MAX_CACHE_MEGABYTES = 4096;
// What the game and the bench take when not told: a thread for every processor they may run on
// up to 16, and a cache that keeps the game under 256 MB at the deepest search.
constexpr int DEFAULT_MAX_THREADS = 16;
constexpr std::int64_t DEFAULT_CACHE_MEGABYTES = 128;

// The default threads: the processors this process may run on (see usableProcessors), at most
// DEFAULT_MAX_THREADS, at least 1.
int defaultThreads();
