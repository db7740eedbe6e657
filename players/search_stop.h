#pragma once

#include <atomic>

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
