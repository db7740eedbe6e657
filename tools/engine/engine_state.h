#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "players/search_settings.h"
#include "players/strong/strength.h"
#include "players/strong/strong_brain.h"
#include "rules/chess/ending.h"
#include "rules/sets/chess_rules.h"

// What both protocols of orvant-engine share: the lines they write, the options a front end may
// set, the game they are told, and the words of a command line.

// Writes whole lines to the front end, each flushed at once, from the reader and the thinking
// thread alike.
class LineWriter {
  public:
    explicit LineWriter(std::ostream& out) : out(out) {}
    void line(const std::string& text);

  private:
    std::ostream& out;
    std::mutex lock;
};

// The most a front end may ask of the machine and the search: the program's own ceilings, which
// the fuzzer lowers so that no input it makes can run for long or take much memory.
struct EngineCeilings {
    std::int32_t depth = MAX_SEARCH_DEPTH;
    // The strong brain's deepest.
    int strongDepth = strong::MAX_DEPTH;
    int threads = MAX_THREADS;
    std::int64_t hashMegabytes = MAX_CACHE_MEGABYTES;
    // 0: none; otherwise no think lasts longer.
    double seconds = 0;
};

// The brains a front end may choose: the minimax search, and the strong brain (under xboard,
// offered when the session began with it).
constexpr const char* MINIMAX_BRAIN = "minimax";
constexpr const char* STRONG_BRAIN = "strong";

// The options both protocols set (UCI's setoption, xboard's option, memory and cores).
struct EngineOptions {
    int threads = 1;
    std::int64_t hashMegabytes = DEFAULT_CACHE_MEGABYTES;
    // The deepest the minimax brain goes when a think is not told its depth.
    std::int32_t depth = TIMED_DEPTH;
    std::int32_t breadth = standard_build::SEARCH_BREADTH;
    bool strongBrain = false;
    // UCI_LimitStrength, UCI_Elo and Seed: the strong brain's level and its generator's seed.
    bool limitStrength = false;
    int elo = strong::TOP_LEVEL_ELO;
    std::uint64_t seed = 0;
};

// The options a session starts with: the game's defaults within the ceilings.
EngineOptions defaultOptions(const EngineCeilings& ceilings);

// How the program names itself to a front end.
std::string engineName();
constexpr const char* ENGINE_AUTHOR = "the Orvant developers";

// The game a front end has set up: the position it began from and the one after each move since,
// for taking moves back and for repetition. `taken` is false after a position the engine refused,
// so that nothing is searched or played on a board the front end does not have.
class GameLine {
  public:
    using Position = ChessRules::Position;
    using Move = ChessRules::Move;

    GameLine() { reset(ChessRules::initialPosition()); }
    void reset(const Position& start);
    const Position& current() const { return positions.back(); }
    std::size_t movesPlayed() const { return positions.size() - 1; }
    // The legal move of the current position named in coordinates ("e2e4", "e7e8q"); false,
    // with `why`, for anything else.
    bool findMove(const std::string& name, Move& move, std::string& why) const;
    void play(const Move& move);
    // Takes the last move back; false when none is left.
    bool takeBack();
    // How the game stands at the current position: mate, a draw the rules declare, or going on.
    chess::Ending ending() const;
    // The strong brain's keys of the positions before the current one, oldest first.
    std::vector<std::uint64_t> earlierKeys() const;

    bool taken = true;

  private:
    std::vector<Position> positions;
};

// The words of a command line, split at blanks (spaces, tabs, a CR from a Windows front end).
std::vector<std::string> wordsOf(const std::string& line);

// The words from `first` on, joined by single spaces.
std::string joinedFrom(const std::vector<std::string>& words, std::size_t first);

// A whole number in `text` within [low, high]; false for anything else.
bool readWholeNumber(const std::string& text, std::int64_t low, std::int64_t high,
                     std::int64_t& number);

// A decimal number of at least 0 (xboard's times and increments); false for anything else.
bool readNonNegative(const std::string& text, double& number);
