#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "players/thread_pool.h"

// Sets `flag` at `deadline` from a thread of its own, unless it is cancelled first (by its
// end); the search then only polls the flag, so that its nodes never read the clock.
class StopAlarm {
  public:
    StopAlarm(std::atomic<bool>& flag, std::chrono::steady_clock::time_point deadline,
              const ThreadStarter& starter = startThread);
    StopAlarm(const StopAlarm&) = delete;
    StopAlarm& operator=(const StopAlarm&) = delete;
    ~StopAlarm();

    // False when the system refused its thread: nothing sets the flag then, and the search must
    // read the clock itself (SearchDeadline).
    bool running() const { return waiter.joinable(); }

  private:
    std::mutex lock;
    std::condition_variable woken;
    bool cancelled = false;
    std::thread waiter;
};
