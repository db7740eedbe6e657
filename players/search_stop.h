#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// A request that every search thread give up its think at once, for a stop signal: setting it
// is a lock-free store, safe in a signal handler, and the search polls it with a relaxed load
// at nodes of two plies or more, which costs nothing it can measure. A think that sees it
// unwinds with a meaningless result, which its caller drops.
namespace search_stop {

inline std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets it");

inline void requestStop() {
    requested.store(true, std::memory_order_relaxed);
}

inline bool stopRequested() {
    return requested.load(std::memory_order_relaxed);
}

// For a program that thinks again after a stop (the game never does: a stop ends it).
inline void clearStop() {
    requested.store(false, std::memory_order_relaxed);
}

}  // namespace search_stop

// A think's deadline that the search looks at itself, where no alarm thread could be started
// to set its stop flag at the time: the clock is read at every READ_EVERY-th poll of the flag,
// so that it costs little beside the nodes of two plies or more that poll.
struct SearchDeadline {
    using Clock = std::chrono::steady_clock;
    using Read = Clock::time_point (*)();
    static constexpr std::uint32_t READ_EVERY = 256;

    Clock::time_point at;
    Read now = Clock::now;

    // Counts a poll in the poller's own `polls` and says whether the time is found up.
    bool passed(std::uint32_t& polls) const { return ++polls % READ_EVERY == 0 && now() >= at; }
};

// Whether a think bounded by `stop` and `deadline` (either may be nullptr) is to end now, a stop
// signal included: what a fill of its cache gives up at. Reads the clock, so not for nodes.
inline bool thinkEnds(const std::atomic<bool>* stop, const SearchDeadline* deadline) {
    return search_stop::stopRequested() ||
           (stop != nullptr && stop->load(std::memory_order_relaxed)) ||
           (deadline != nullptr && deadline->now() >= deadline->at);
}
