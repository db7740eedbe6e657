/*
 * Sleeps on a condition variable until the deadline passes or the destructor cancels, and sets the
 * caller's flag only in the first case.
 */
#include "players/stop_alarm.h"

#include <system_error>

StopAlarm::StopAlarm(std::atomic<bool>& flag, std::chrono::steady_clock::time_point deadline,
                     const ThreadStarter& starter) {
    try {
        waiter = starter([this, &flag, deadline] {
            std::unique_lock<std::mutex> hold(lock);
            if (!woken.wait_until(hold, deadline, [this] { return cancelled; })) {
                flag.store(true, std::memory_order_relaxed);
            }
        });
    } catch (const std::system_error&) {
        // Without the thread, the search reads the clock itself (running() is false).
    }
}

StopAlarm::~StopAlarm() {
    {
        // Set under the lock, so the waiter cannot miss it between testing the predicate and
        // falling asleep.
        const std::lock_guard<std::mutex> hold(lock);
        cancelled = true;
    }
    woken.notify_all();
    if (waiter.joinable()) {
        waiter.join();
    }
}
