/*
 * Runs one think as an iterative deepening on the calling thread, with helper threads searching
 * the same root through a shared table. think merges the caller's limits with the strength
 * level's, resets the shared flags, prepares every thread and only then starts the helpers. When
 * the main thread's deepening ends, the stop flag ends the helpers too, and a weakened level may
 * then swap the best move for a near one. configure and clear change the state that think uses, so
 * neither may run during a think.
 */
#include "players/strong/strong_brain.h"

#include <algorithm>
#include <random>

#include "players/strong/search.h"
#include "players/strong/strength.h"
#include "players/strong/time_manager.h"
#include "players/thread_pool.h"

namespace strong {

namespace {

using SteadyClock = SharedSearch::Clock;

double millisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::vector<chess::ChessMove> chessLine(const std::vector<Move>& line) {
    std::vector<chess::ChessMove> moves;
    for (const Move move : line) {
        moves.push_back(toChessMove(move));
    }
    return moves;
}

// A near-best root move in place of the best, as a weaker player would choose now and then:
// with the level's chance, one of the moves within its margin of the best, never worse.
Move weakenedChoice(const std::vector<std::pair<Move, int>>& scored, Move best,
                    const StrengthLevel& level, std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (scored.empty() || chance(generator) >= level.mistakeChance) {
        return best;
    }
    int top = scored.front().second;
    for (const auto& [move, score] : scored) {
        top = std::max(top, score);
    }
    std::vector<Move> near;
    for (const auto& [move, score] : scored) {
        // With a margin of 35 and a top score of 50, moves scoring 15 or more qualify. A mate
        // score at the top leaves the list empty, so the best move stands.
        if (move != best && score >= top - level.marginCentipawns && !isMateScore(top)) {
            near.push_back(move);
        }
    }
    if (near.empty()) {
        return best;
    }
    std::uniform_int_distribution<std::size_t> pick(0, near.size() - 1);
    return near[pick(generator)];
}

}  // namespace

// MATE_SCORE less the score is the plies left: 31997 is 3 plies, and (3 + 1) / 2 gives 2 moves. A
// mated side has an even count, so -31996 is 4 plies and gives -2.
int mateInMoves(int score) {
    if (score > MATE_BOUND) {
        return (MATE_SCORE - score + 1) / 2;
    }
    if (score < -MATE_BOUND) {
        return -((MATE_SCORE + score) / 2);
    }
    return 0;
}

// A position that cannot be loaded gets key 0.
std::uint64_t positionKey(const chess::Position& position) {
    SearchPosition s;
    return loadPosition(position, s) ? s.key : 0;
}

// threads is declared last so that it is destroyed first, before the shared data its searches were
// built on.
struct StrongBrain::State {
    SharedSearch shared;
    ThreadPool pool;
    std::vector<std::unique_ptr<SearchThread>> threads;
};

StrongBrain::StrongBrain(int threads, int cacheMegabytes) : state(std::make_unique<State>()) {
    configure(threads, cacheMegabytes);
}

StrongBrain::~StrongBrain() = default;

void StrongBrain::configure(int threads, int cacheMegabytes) {
    const std::size_t megabytes = static_cast<std::size_t>(std::max(cacheMegabytes, 1));
    // Resizing empties the table, so an unchanged size must skip it to keep what earlier thinks
    // stored.
    if (state->shared.table.megabytes() != megabytes) {
        state->shared.table.resize(megabytes);
    }
    threads = std::clamp(threads, 1, 64);
    // The pool may give fewer helpers than asked; the think then runs on those there are.
    const int helpers = state->pool.reserve(threads - 1);
    threads = std::min(threads, helpers + 1);
    while (static_cast<int>(state->threads.size()) < threads) {
        const int index = static_cast<int>(state->threads.size());
        state->threads.push_back(std::make_unique<SearchThread>(state->shared, index));
    }
    // The loop above has made at least this many, so this only drops surplus threads and never
    // adds null ones.
    state->threads.resize(threads);
}

void StrongBrain::clear() {
    state->shared.table.clear();
    for (auto& thread : state->threads) {
        thread->clearHistory();
    }
}

void StrongBrain::stop() {
    state->shared.stop.store(true, std::memory_order_relaxed);
}

StrongResult StrongBrain::think(const chess::Position& position,
                                const std::vector<std::uint64_t>& historyKeys,
                                const StrongLimits& limits, const StrongListener& listener) {
    StrongResult result;
    SharedSearch& shared = state->shared;
    shared.start = SteadyClock::now();
    SearchPosition root;
    if (!loadPosition(position, root)) {
        return result;
    }
    const StrengthLevel* level = strengthLevelFor(limits.strength.elo);
    int maxDepth = limits.depth > 0 ? std::min(limits.depth, MAX_DEPTH) : MAX_DEPTH;
    std::uint64_t nodeLimit = limits.nodes;
    if (level != nullptr) {
        maxDepth = std::min(maxDepth, level->depth);
        // A limit of 0 means none, so a plain minimum would drop the level's bound. At elo 1500
        // the 1400 row applies: 10000 nodes asked become 6000.
        nodeLimit = nodeLimit == 0 ? level->nodes : std::min(nodeLimit, level->nodes);
    }
    TimeBounds bounds;
    if (limits.seconds > 0) {
        bounds = boundsForMoveTime(limits.seconds);
    } else if (limits.clock.remaining > 0) {
        bounds = boundsForClock(limits.clock);
    }
    shared.stop.store(false, std::memory_order_relaxed);
    shared.nodes.store(0, std::memory_order_relaxed);
    shared.nodeLimit = nodeLimit;
    shared.callerStop = limits.stopWhen;
    shared.timed = bounds.hard > 0;
    shared.hardDeadline = shared.start + std::chrono::duration_cast<SteadyClock::duration>(
                                             std::chrono::duration<double>(bounds.hard));
    shared.table.newSearch();
    for (auto& thread : state->threads) {
        thread->ageHistory();
        thread->setRoot(root, historyKeys);
    }
    SearchThread& main = *state->threads.front();
    const int helpers = static_cast<int>(state->threads.size()) - 1;
    // Index 0 is threads[1], since threads[0] is the main thread. The lambda refers to locals
    // here, so the pool must finish before think returns.
    const std::function<void(int)> helper = [&](int index) {
        state->threads[index + 1]->deepen(maxDepth, nullptr);
    };
    if (helpers > 0) {
        state->pool.start(helpers, helper);
    }
    const auto finished = [&](const Iteration& iteration) {
        // This thread's own count, exact, and the helpers' as they last published them.
        std::uint64_t nodes = main.nodes;
        for (std::size_t i = 1; i < state->threads.size(); ++i) {
            nodes += state->threads[i]->publishedNodes.load(std::memory_order_relaxed);
        }
        if (listener.onDepthFinished) {
            listener.onDepthFinished(
                DepthReport{iteration.depth, iteration.selectiveDepth, iteration.score, nodes,
                            millisecondsSince(shared.start), chessLine(iteration.pv)});
        }
        // The soft bound is in seconds: a fixed time of 1 second gives 0.8415, so no depth begins
        // after 841.5 ms.
        return bounds.soft <= 0 || millisecondsSince(shared.start) < bounds.soft * 1000;
    };
    const Iteration best = main.deepen(maxDepth, finished);
    // Read before the next line sets the flag, or every think would look stopped.
    result.stopped = shared.stop.load(std::memory_order_relaxed);
    shared.stop.store(true, std::memory_order_relaxed);
    if (helpers > 0) {
        state->pool.wait();
    }
    Move chosen = best.move;
    if (level != nullptr && chosen != NO_MOVE && best.depth > 0 &&
        !(shared.timed && SteadyClock::now() >= shared.hardDeadline)) {
        // The flag was raised to end the helpers and the node budget may be spent, so both are
        // lifted for this extra search; the deadline stays.
        shared.stop.store(false, std::memory_order_relaxed);
        shared.nodeLimit = 0;
        const auto scored = main.scoreRootMoves(best.depth);
        chosen = weakenedChoice(scored, best.move, *level, limits.strength.seed ^ root.key);
    }
    if (chosen != NO_MOVE) {
        result.move = toChessMove(chosen);
        result.pv = chessLine(best.pv);
        if (chosen != best.move || result.pv.empty()) {
            result.pv = {result.move};
        }
    } else if (best.move == NO_MOVE) {
        result.score = inCheck(root) ? -MATE_SCORE : 0;
    }
    // The score stays the best move's even when a weaker one is played.
    result.score = chosen != NO_MOVE ? best.score : result.score;
    result.depth = best.depth;
    result.selectiveDepth = best.selectiveDepth;
    for (auto& thread : state->threads) {
        result.nodes += thread->nodes;
    }
    result.milliseconds = millisecondsSince(shared.start);
    return result;
}

}  // namespace strong
