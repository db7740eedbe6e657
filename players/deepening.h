#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "players/depth_forecast.h"
#include "players/search_stop.h"
#include "players/stop_alarm.h"
#include "players/thread_pool.h"

// The least a depth costs over the one before it, for a deepening that foretells no more
// (the engine protocol's, whose time is planned rather than bounded).
constexpr double DEEPENING_LEAST_GROWTH = 4.0;

// Told, on the thinking thread, the depth about to be searched.
using DepthStarted = std::function<void(std::int32_t depth)>;

// The deepening that both rule sets' thinks in time share: depth 1, 2, ... up to `maxDepth`,
// until `seconds` have passed on the clock `now`. `searchTo(depth, stop, deadline)` searches to
// `depth`, giving up once `stop` is set or, where `deadline` is given, once the search finds
// that time up itself, and returns false when it gave up; the loop then ends, and so it does
// before a depth that `forecast` does not foretell to finish in the time left (its `fits`), so
// that the move comes at once rather than at the time, while one foretold to finish is begun
// however late.
// The forecast learns each depth's time, and of a depth given up that it needs more than it
// had. At depth 1 both are nullptr, since it always finishes, so that there is a move to play.
// The flag is set by an alarm thread from `starter`; `deadline` is given only where that thread
// was refused.
template <typename SearchTo>
void deepen(std::int32_t maxDepth, double seconds, DepthForecast& forecast,
            const DepthStarted& onDepth, SearchTo&& searchTo,
            const ThreadStarter& starter = startThread,
            SearchDeadline::Read now = SearchDeadline::Clock::now) {
    using Clock = SearchDeadline::Clock;
    const Clock::time_point deadline =
        now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::atomic<bool> timeUp{false};
    const StopAlarm alarm(timeUp, deadline, starter);
    const SearchDeadline watched{deadline, now};
    forecast.beginThink();
    for (std::int32_t depth = 1; depth <= std::max(maxDepth, 1); ++depth) {
        const Clock::time_point depthStart = now();
        if (depth > 1) {
            const double left = std::chrono::duration<double>(deadline - depthStart).count();
            if (left <= 0 || !forecast.fits(depth, left)) {
                return;
            }
        }
        if (onDepth) {
            onDepth(depth);
        }
        const bool bounded = depth > 1;
        if (!searchTo(depth, bounded ? &timeUp : nullptr,
                      bounded && !alarm.running() ? &watched : nullptr)) {
            // Given up at the time (a stop signal ends the game, and its thinks with it): it
            // ran at least until then, which the clock need not be read again to know.
            forecast.givenUp(depth, std::chrono::duration<double>(deadline - depthStart).count());
            return;
        }
        forecast.finished(depth, std::chrono::duration<double>(now() - depthStart).count());
    }
}
