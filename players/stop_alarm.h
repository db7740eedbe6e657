#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Sets `flag` at `deadline` from a thread of its own, unless it is cancelled first (by its
// end); the search only polls the flag, so that its nodes never read the clock.
class StopAlarm {
  public:
    StopAlarm(std::atomic<bool>& flag, std::chrono::steady_clock::time_point deadline);
    StopAlarm(const StopAlarm&) = delete;
    StopAlarm& operator=(const StopAlarm&) = delete;
    ~StopAlarm();

  private:
    std::mutex lock;
    std::condition_variable woken;
    bool cancelled = false;
    std::thread waiter;
};
