#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rules/chess/position.h"

// The strong brain: an alpha-beta chess engine for the rules of chess, beside the minimax
// brain. One StrongBrain lives as long as a game (or an engine session) and keeps its
// transposition table and helper threads from one think to the next.
namespace strong {

// Scores are centipawns from the side to move; a mate is MATE_SCORE less the plies to it.
constexpr int MATE_SCORE = 32000;
// Scores beyond this are mates.
constexpr int MATE_BOUND = MATE_SCORE - 1000;

inline bool isMateScore(int score) {
    return score > MATE_BOUND || score < -MATE_BOUND;
}

// Moves (not plies) to the mate a score stands for: positive when the mover mates, negative
// when it is mated, 0 for a score that is no mate.
int mateInMoves(int score);

// A game clock as UCI and xboard give it, in seconds; movesToGo 0 when the rest of the game
// shares the time.
struct Clock {
    double remaining = 0;
    double increment = 0;
    int movesToGo = 0;
};

// How well the brain plays: elo 0 (or above the top of its table) for full strength; below,
// a shallower search and now and then a near-best root move, chosen by a generator seeded from
// `seed` so that a game can be replayed.
struct Strength {
    int elo = 0;
    std::uint64_t seed = 0;
};

// What one think may spend; 0 means no bound of that kind. With none at all it searches to
// MAX_DEPTH. `clock` is used when `seconds` is 0 and clock.remaining is above 0.
struct StrongLimits {
    int depth = 0;
    std::uint64_t nodes = 0;
    double seconds = 0;
    Clock clock;
    Strength strength;
    // A flag of the caller's that ends the think once set, as stop does; nullptr for none. It
    // is read while the think runs, so a stop raised just before the think began is not lost.
    const std::atomic<bool>* stopWhen = nullptr;
};

constexpr int MAX_DEPTH = 64;

// One finished iteration of the deepening, as a front end's info line shows it.
struct DepthReport {
    int depth = 0;
    int selectiveDepth = 0;
    int score = 0;
    std::uint64_t nodes = 0;
    double milliseconds = 0;
    std::vector<chess::ChessMove> pv;
};

// What a front end hears during a think, on the thinking thread.
struct StrongListener {
    std::function<void(const DepthReport&)> onDepthFinished;
};

// A think's answer: the move (all zero when the side to move has no legal move), its score,
// the deepest finished depth, the nodes of every thread, the time and the expected line.
struct StrongResult {
    chess::ChessMove move{};
    int score = 0;
    int depth = 0;
    int selectiveDepth = 0;
    std::uint64_t nodes = 0;
    double milliseconds = 0;
    std::vector<chess::ChessMove> pv;
    bool stopped = false;
};

// The key of a position as the brain's repetition test and table know it: the pieces, the
// side to move, the castling rights and the en passant square.
std::uint64_t positionKey(const chess::Position& position);

class StrongBrain {
  public:
    // `threads` searching threads (1 to 64) sharing a table of `cacheMegabytes` (at least 1).
    explicit StrongBrain(int threads = 1, int cacheMegabytes = 16);
    ~StrongBrain();
    StrongBrain(const StrongBrain&) = delete;
    StrongBrain& operator=(const StrongBrain&) = delete;

    // Changes the threads or the table; the table is emptied when its size changes.
    void configure(int threads, int cacheMegabytes);
    // Empties the table, as at a new game.
    void clear();

    // The choice for the side to move of `position`. `historyKeys` are the positionKey of the
    // game's earlier positions, oldest first (not the current one), so that the search sees a
    // repetition that the game has set up. On one thread with only a depth (or nodes) bound,
    // the same call gives the same move, score and nodes every time.
    StrongResult think(const chess::Position& position,
                       const std::vector<std::uint64_t>& historyKeys, const StrongLimits& limits,
                       const StrongListener& listener = {});

    // Ends the running think soon, from any thread; the think returns the best move found so
    // far. Ignored when nothing runs.
    void stop();

  private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace strong
