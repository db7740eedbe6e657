/*
 * Hands numbered tasks to waiting threads. reserve adds threads, start publishes a task under the
 * lock and raises the generation, and each thread in serve compares that with the last generation
 * it saw. The last one to finish wakes wait. Each start needs its wait before the next start or
 * reserve, as they share the same fields.
 */
#include "players/thread_pool.h"

#include <system_error>
#include <utility>

std::thread startThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

ThreadPool::ThreadPool(ThreadStarter threadStarter) : starter(std::move(threadStarter)) {}

ThreadPool::~ThreadPool() {
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    workGiven.notify_all();
    // A thread still inside a task finishes it before it sees `stopping`, so the join can last
    // that long.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

int ThreadPool::reserve(int count) {
    while (static_cast<int>(threads.size()) < count) {
        const int index = static_cast<int>(threads.size());
        // Taken here, between tasks, so that the new thread waits for the next one.
        const std::uint64_t current = generation;
        try {
            threads.push_back(starter([this, index, current] { serve(index, current); }));
        } catch (const std::system_error&) {
            break;  // the threads that did start do the work
        }
    }
    return static_cast<int>(threads.size());
}

void ThreadPool::start(int count, const std::function<void(int)>& work) {
    {
        const std::lock_guard<std::mutex> hold(lock);
        task = &work;
        taking = count;
        running = count;
        ++generation;
    }
    workGiven.notify_all();
}

void ThreadPool::wait() {
    std::unique_lock<std::mutex> hold(lock);
    // Tests the count first, so it returns at once when the tasks are already done.
    workDone.wait(hold, [this] { return running == 0; });
    task = nullptr;
}

void ThreadPool::serve(int index, std::uint64_t seen) {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        workGiven.wait(hold, [&] { return stopping || generation != seen; });
        if (stopping) {
            return;
        }
        // Noted before the index test, so that a thread left out of this task sleeps again instead
        // of spinning on the same generation.
        seen = generation;
        if (index >= taking) {
            continue;
        }
        const std::function<void(int)>& work = *task;
        // Released while working, so that the tasks run side by side.
        hold.unlock();
        work(index);
        hold.lock();
        if (--running == 0) {
            workDone.notify_all();
        }
    }
}
