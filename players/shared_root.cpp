/*
 * Lets helper threads count finished candidates while the thinking thread sleeps until there is
 * news.
 */
#include "players/shared_root.h"

void FinishedCount::addOne() {
    {
        const std::lock_guard<std::mutex> hold(lock);
        ++done;
    }
    changed.notify_one();
}

void FinishedCount::reportUntil(int total, const RootProgress& progress) {
    std::unique_lock<std::mutex> hold(lock);
    for (int reported = 0; reported != total;) {
        changed.wait(hold, [&] { return done != reported; });
        reported = done;
        if (progress) {
            // Released during the callback so that a slow report never blocks helpers in addOne.
            hold.unlock();
            progress(reported, total);
            hold.lock();
        }
    }
}
