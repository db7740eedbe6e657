#include "players/iterative_think.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Sets `flag` at `deadline` from a thread of its own, unless it is cancelled first; the
// search only polls the flag, so that its nodes never read the clock.
class StopAlarm {
  public:
    StopAlarm(std::atomic<bool>& flag, Clock::time_point deadline) {
        try {
            waiter = std::thread([this, &flag, deadline] {
                std::unique_lock<std::mutex> hold(lock);
                if (!woken.wait_until(hold, deadline, [this] { return cancelled; })) {
                    flag.store(true, std::memory_order_relaxed);
                }
            });
        } catch (const std::system_error&) {
            // Without the thread, the time is only looked at between depths.
        }
    }
    StopAlarm(const StopAlarm&) = delete;
    StopAlarm& operator=(const StopAlarm&) = delete;
    ~StopAlarm() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            cancelled = true;
        }
        woken.notify_all();
        if (waiter.joinable()) {
            waiter.join();
        }
    }

  private:
    std::mutex lock;
    std::condition_variable woken;
    bool cancelled = false;
    std::thread waiter;
};

// A depth costs at least this many times the one before it (ten times and more in
// middlegames). A next depth is not begun when even this little growth would not fit the time
// left: the ratio of the last two depths would stop more often, since odd and even depths grow
// by very different factors.
constexpr double LEAST_GROWTH = 4.0;

}  // namespace

DeepeningResult deepenWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                             const DepthStarted& onDepth) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::atomic<bool> timeUp{false};
    const StopAlarm alarm(timeUp, deadline);
    const std::atomic<bool>* const callersStop = brain.stop;
    DeepeningResult found;
    double lastCost = 0;
    for (std::int32_t depth = 1; depth <= std::max(maxDepth, 1); ++depth) {
        const Clock::time_point depthStart = Clock::now();
        if (depth > 1) {
            const double left = std::chrono::duration<double>(deadline - depthStart).count();
            if (left <= 0 || lastCost * LEAST_GROWTH > left) {
                break;
            }
        }
        if (onDepth) {
            onDepth(depth);
        }
        brain.stop = depth > 1 ? &timeUp : nullptr;
        const Move previous = brain.bestMove;
        const std::int32_t score = brain.search(depth);
        brain.stop = callersStop;
        if (brain.stopped) {
            brain.bestMove = previous;
            brain.nodeCount = found.nodeCount;
            break;
        }
        found = DeepeningResult{brain.bestMove, score, brain.nodeCount, depth};
        lastCost = std::chrono::duration<double>(Clock::now() - depthStart).count();
    }
    brain.stopped = false;
    return found;
}

DeepeningResult thinkWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                            const DepthStarted& onDepth) {
    const std::int64_t start = std::time(nullptr);
    *brain.console << "Computer:Thinking......" << std::endl;
    const DeepeningResult found = deepenWithin(brain, maxDepth, seconds, onDepth);
    const std::int64_t elapsed = std::time(nullptr) - start;
    *brain.console << thinkDoneLine(found.depth, elapsed, found.score) << std::endl;
    return found;
}
