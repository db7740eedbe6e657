#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "players/search_settings.h"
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
    int threads = MAX_THREADS;
    std::int64_t hashMegabytes = MAX_CACHE_MEGABYTES;
    // 0: none; otherwise no think lasts longer.
    double seconds = 0;
};

// The options both protocols set (UCI's setoption, xboard's option, memory and cores).
struct EngineOptions {
    int threads = 1;
    std::int64_t hashMegabytes = DEFAULT_CACHE_MEGABYTES;
    // The deepest the minimax brain goes when a think is not told its depth.
    std::int32_t depth = TIMED_DEPTH;
    std::int32_t breadth = standard_build::SEARCH_BREADTH;
};

// The options a session starts with: the game's defaults within the ceilings.
EngineOptions defaultOptions(const EngineCeilings& ceilings);

// The only brain there is yet; the option keeps its name for the ones to come.
constexpr const char* MINIMAX_BRAIN = "minimax";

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
