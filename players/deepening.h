#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "players/search_stop.h"
#include "players/stop_alarm.h"
#include "players/thread_pool.h"

// A depth costs at least this many times the one before it (ten times and more in
// middlegames). A next depth is not begun when even this little growth would not fit the time
// left: the ratio of the last two depths would stop more often, since odd and even depths grow
// by very different factors.
constexpr double DEEPENING_LEAST_GROWTH = 4.0;

// Told, on the thinking thread, the depth about to be searched.
using DepthStarted = std::function<void(std::int32_t depth)>;

// The deepening that both rule sets' thinks in time share: depth 1, 2, ... up to `maxDepth`,
// until `seconds` have passed on the clock `now`. `searchTo(depth, stop, deadline)` searches to
// `depth`, giving up once `stop` is set or, where `deadline` is given, once the search finds
// that time up itself, and returns false when it gave up; the loop then ends, and so it does
// before a depth that the time of the last one shows cannot finish in the time left. At depth 1
// both are nullptr, since it always finishes, so that there is a move to play. The flag is set
// by an alarm thread from `starter`; `deadline` is given only where that thread was refused.
template <typename SearchTo>
void deepen(std::int32_t maxDepth, double seconds, const DepthStarted& onDepth, SearchTo&& searchTo,
            const ThreadStarter& starter = startThread,
            SearchDeadline::Read now = SearchDeadline::Clock::now) {
    using Clock = SearchDeadline::Clock;
    const Clock::time_point deadline =
        now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::atomic<bool> timeUp{false};
    const StopAlarm alarm(timeUp, deadline, starter);
    const SearchDeadline watched{deadline, now};
    double lastCost = 0;
    for (std::int32_t depth = 1; depth <= std::max(maxDepth, 1); ++depth) {
        const Clock::time_point depthStart = now();
        if (depth > 1) {
            const double left = std::chrono::duration<double>(deadline - depthStart).count();
            if (left <= 0 || lastCost * DEEPENING_LEAST_GROWTH > left) {
                return;
            }
        }
        if (onDepth) {
            onDepth(depth);
        }
        const bool bounded = depth > 1;
        if (!searchTo(depth, bounded ? &timeUp : nullptr,
                      bounded && !alarm.running() ? &watched : nullptr)) {
            return;
        }
        lastCost = std::chrono::duration<double>(now() - depthStart).count();
    }
}
