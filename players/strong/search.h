#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "players/strong/move_order.h"
#include "players/strong/search_position.h"
#include "players/strong/strong_brain.h"
#include "players/strong/transposition_table.h"

// The strong brain's search: principal variation search in iterative deepening with
// aspiration windows, over a transposition table that every thread shares (Lazy SMP: the
// helpers search the same root, a depth apart, and meet through the table).
namespace strong {

constexpr int INFINITE_SCORE = MATE_SCORE + 1;
constexpr int MAX_PLY = MoveHistory::MAX_PLY;

// What the threads of one think share: the table, the stop flag, the node count of all
// threads and the bounds that raise the flag.
struct SharedSearch {
    using Clock = std::chrono::steady_clock;
    TranspositionTable table;
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> nodes{0};
    std::uint64_t nodeLimit = 0;  // 0: none
    const std::atomic<bool>* callerStop = nullptr;
    bool timed = false;
    Clock::time_point start;
    Clock::time_point hardDeadline;
};

// One finished (or, when stopped, part-searched) iteration of the root.
struct Iteration {
    Move move = NO_MOVE;
    int score = 0;
    int depth = 0;
    int selectiveDepth = 0;
    std::vector<Move> pv;
};

// The search of one thread: its position stack, killers and history, and node count.
class SearchThread {
  public:
    SearchThread(SharedSearch& shared, int index);

    // The root and the game's earlier positions' keys, oldest first.
    void setRoot(const SearchPosition& root, const std::vector<std::uint64_t>& history);
    void clearHistory() { moveHistory.clear(); }
    // Before a think of the same game: what the last think learnt counts half.
    void ageHistory() { moveHistory.age(); }

    // Deepens from depth 1 up to `maxDepth`, calling `finished` after each whole depth (its
    // false ends the deepening); returns the last whole depth, or the part of a stopped one
    // whose best move had been searched through.
    Iteration deepen(int maxDepth, const std::function<bool(const Iteration&)>& finished);

    // Each root move's score from a full-window search to `depth`, for a weakened choice.
    std::vector<std::pair<Move, int>> scoreRootMoves(int depth);

    std::uint64_t nodes = 0;
    // `nodes` as the other threads may read it while this one searches, a little behind.
    std::atomic<std::uint64_t> publishedNodes{0};

  private:
    int searchRoot(int depth, int alpha, int beta, Iteration& iteration);
    int search(const SearchPosition& s, int alpha, int beta, int depth, int ply, bool nullAllowed);
    int quiesce(const SearchPosition& s, int alpha, int beta, int ply);
    // The static evaluation `raw` with what the search has learnt of these pawns added.
    int correctedEval(const SearchPosition& s, int raw, std::uint64_t pawns) const;
    bool isRepetition(const SearchPosition& s, int ply) const;
    void countNode();
    bool stopped() const { return shared.stop.load(std::memory_order_relaxed); }
    // Raises the stop flag when a bound is reached or the caller asks; true once it is up.
    bool checkBounds();
    void updatePv(int ply, Move move);

    SharedSearch& shared;
    int index;
    SearchPosition root;
    MoveList rootMoves;
    std::vector<int> rootOrder;  // previous depth's scores of rootMoves, for ordering
    // Keys of the game's positions and then of the search path: keys[historyLength + ply].
    std::vector<std::uint64_t> keys;
    int historyLength = 0;
    int selectiveDepth = 0;
    std::uint64_t unreported = 0;
    MoveHistory moveHistory;
    // The move that led to each ply (NO_MOVE for a pass) and the static evaluation there, for
    // the counter moves and for telling whether the side to move is doing better than a move
    // ago.
    Move moveAt[MAX_PLY + 2] = {};
    // The piece-square (MoveHistory::pieceSquare) of the move that led to each ply, 0 for a
    // pass or the root, for the continuation history.
    int pieceSquareAt[MAX_PLY + 2] = {};
    // The move a node leaves out (the table's move, to test whether it alone holds the score),
    // NO_MOVE in an ordinary search.
    Move excludedAt[MAX_PLY + 2] = {};
    int rootDepth = 0;
    int evalAt[MAX_PLY + 2] = {};
    Move pv[MAX_PLY + 1][MAX_PLY + 1] = {};
    int pvLength[MAX_PLY + 1] = {};
};

// A mate score as the table keeps it (distance from the node) and back (distance from the
// root).
inline int scoreToTable(int score, int ply) {
    return score > MATE_BOUND ? score + ply : score < -MATE_BOUND ? score - ply : score;
}
inline int scoreFromTable(int score, int ply) {
    return score > MATE_BOUND ? score - ply : score < -MATE_BOUND ? score + ply : score;
}

}  // namespace strong
