#include "tools/engine/thinker.h"

#include <chrono>
#include <optional>
#include <utility>

#include "players/deepening.h"
#include "players/evaluation.h"
#include "players/stop_alarm.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

bool isMateScore(std::int32_t score) {
    return score == SCORE_HIGH || score == SCORE_LOW;
}

namespace {

// The strong brain's mates carry their distance in the score.
bool isStrongMate(const DepthReport& report) {
    return report.fromStrongBrain && strong::isMateScore(report.score);
}

}  // namespace

// The search scores a node without a legal examined candidate as a mate, whatever its depth, so
// the distance is read off the expected line, which ends where that side has no move: after an
// odd number of plies the mover mates, after an even number it is mated. A line cut short by a
// stop gives the distance the depth allows at most.
int mateDistance(const DepthReport& report) {
    if (report.fromStrongBrain) {
        return isStrongMate(report) ? strong::mateInMoves(report.score) : 0;
    }
    if (!isMateScore(report.score)) {
        return 0;
    }
    const bool complete = report.line.size() > 1 || report.depth <= 1;
    const int plies = complete ? static_cast<int>(report.line.size()) : report.depth;
    return report.score == SCORE_HIGH ? (plies + 1) / 2 : -(plies / 2);
}

Thinker::Thinker() : engine(std::make_unique<Engine<ChessRules>>()) {
    engine->core.console = &quiet;
}

Thinker::~Thinker() {
    cancel();
}

void Thinker::start(const ChessRules::Position& position, const ThinkPlan& plan, DepthHeard heard,
                    Finished finished) {
    cancel();
    stopping = false;
    cancelled = false;
    {
        const std::lock_guard<std::mutex> held(lock);
        holdingOutcome = plan.holdUntilStop;
        stopReceived = false;
    }
    running = true;
    thread =
        std::thread(&Thinker::run, this, position, plan, std::move(heard), std::move(finished));
}

void Thinker::stop() {
    stopping = true;
    const std::lock_guard<std::mutex> held(lock);
    stopReceived = true;
    released.notify_all();
}

void Thinker::cancel() {
    cancelled = true;
    stop();
    join();
}

void Thinker::join() {
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
        thread.join();
    }
}

bool Thinker::holding() const {
    const std::lock_guard<std::mutex> held(lock);
    return running.load() && holdingOutcome;
}

void Thinker::clearCache() {
    cancel();
    engine = std::make_unique<Engine<ChessRules>>();
    engine->core.console = &quiet;
    if (strongBrain) {
        strongBrain->clear();
    }
}

void Thinker::prepareStrong(int threads, int cacheMegabytes) {
    if (busy()) {
        return;
    }
    join();
    if (!strongBrain) {
        strongBrain = std::make_unique<strong::StrongBrain>(threads, cacheMegabytes);
    } else {
        strongBrain->configure(threads, cacheMegabytes);
    }
}

void Thinker::runStrong(const ChessRules::Position& position, const ThinkPlan& plan,
                        const DepthHeard& heard, ThinkOutcome& outcome) {
    const int megabytes = static_cast<int>(plan.resources.cacheBytes >> 20);
    if (!strongBrain) {
        strongBrain = std::make_unique<strong::StrongBrain>(plan.resources.threads, megabytes);
    } else {
        strongBrain->configure(plan.resources.threads, megabytes);
    }
    strong::StrongLimits limits = plan.strongLimits;
    limits.stopWhen = &stopping;
    double lastMilliseconds = 0;
    strong::StrongListener listener;
    listener.onDepthFinished = [&](const strong::DepthReport& finished) {
        DepthReport report;
        report.depth = finished.depth;
        report.score = finished.score;
        report.nodes = static_cast<std::int64_t>(finished.nodes);
        report.milliseconds = static_cast<std::int64_t>(finished.milliseconds);
        report.depthMilliseconds =
            static_cast<std::int64_t>(finished.milliseconds - lastMilliseconds);
        lastMilliseconds = finished.milliseconds;
        report.line = finished.pv;
        report.fromStrongBrain = true;
        report.selectiveDepth = finished.selectiveDepth;
        outcome.deepest = report;
        if (heard) {
            heard(report);
        }
    };
    const strong::StrongResult found =
        strongBrain->think(position, plan.historyKeys, limits, listener);
    outcome.move = found.move;
    // The move played and its line, which a stopped depth may have changed since the report.
    outcome.deepest.fromStrongBrain = true;
    outcome.deepest.line = found.pv;
    if (outcome.deepest.line.empty() || !(outcome.deepest.line.front() == found.move)) {
        outcome.deepest.line.assign(1, found.move);
    }
}

void Thinker::run(ChessRules::Position position, ThinkPlan plan, DepthHeard heard,
                  Finished finished) {
    const Clock::time_point start = Clock::now();
    ThinkOutcome outcome;
    outcome.inCheck = ChessRules::isInCheck(position);
    const std::vector<ChessRules::Move> legal = ChessRules::legalMoves(position);
    if (!legal.empty() && plan.strongBrain) {
        runStrong(position, plan, heard, outcome);
        outcome.hasMove = true;
        if (!ChessRules::isFound(outcome.move)) {
            outcome.move = legal.front();
            outcome.firstLegal = true;
        }
    } else if (!legal.empty()) {
        std::optional<StopAlarm> alarm;
        if (plan.stopSeconds > 0) {
            alarm.emplace(stopping, start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(plan.stopSeconds)));
        }
        // The cache's memory is had before the clock matters rather than inside a depth.
        engine->prepare(position, SearchLimits{plan.maxDepth, plan.breadth, 0, plan.resources});
        double lastCost = 0;
        for (std::int32_t depth = 1; depth <= plan.maxDepth; ++depth) {
            if (depth > 1) {
                const double left = plan.plannedSeconds - secondsSince(start);
                if (stopping || (plan.plannedSeconds > 0 &&
                                 (left <= 0 || lastCost * DEEPENING_LEAST_GROWTH > left))) {
                    break;
                }
            }
            // Depth 1 is never stopped, so that a think always has a move to play.
            engine->stop = depth == 1 ? nullptr : &stopping;
            const Clock::time_point depthStart = Clock::now();
            const SearchLimits limits{depth, plan.breadth, 0, plan.resources};
            const SearchResult<ChessRules> found = engine->think(position, limits);
            if (engine->stopped || (depth > 1 && plan.nodes > 0 && found.nodeCount > plan.nodes)) {
                break;
            }
            lastCost = secondsSince(depthStart);
            DepthReport report{depth, found.score, found.nodeCount, 0, 0, {}};
            if (ChessRules::isFound(found.bestMove)) {
                report.line = engine->expectedLine(position, limits, depth, found.bestMove);
                // A line whose re-searches a stop cut short means nothing past its first move.
                if (depth > 1 && stopping) {
                    report.line.assign(1, found.bestMove);
                }
            }
            report.milliseconds = millisecondsSince(start);
            report.depthMilliseconds = millisecondsSince(depthStart);
            outcome.deepest = report;
            if (heard) {
                heard(report);
            }
        }
        outcome.hasMove = true;
        if (outcome.deepest.line.empty()) {
            outcome.move = legal.front();
            outcome.firstLegal = true;
        } else {
            outcome.move = outcome.deepest.line.front();
        }
    }
    {
        std::unique_lock<std::mutex> held(lock);
        released.wait(held, [this] { return !holdingOutcome || stopReceived; });
        holdingOutcome = false;
    }
    if (cancelled) {
        running = false;
        return;
    }
    // No longer busy once the outcome is being told, so that a front end may ask for the next
    // think as soon as it reads this one's answer; that start waits for this thread.
    running = false;
    if (finished) {
        finished(outcome);
    }
}
