#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Starts a thread that runs `body`; throws std::system_error when the system refuses one, as
// the std::thread constructor does.
using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

// The std::thread constructor.
std::thread startThread(std::function<void()> body);

// Helper threads that live as long as their owner (the computer player's brain) and wait for
// work between searches, so that a search pays for waking its helpers, not for creating them.
// One thread at a time gives the pool work and waits for it.
class ThreadPool {
  public:
    explicit ThreadPool(ThreadStarter starter = startThread);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Starts threads until `count` are waiting, or until the system refuses one; returns how
    // many are there, which may be fewer than `count` (even none).
    int reserve(int count);

    // Has threads 0 to count - 1 run `task` with their number, and returns at once; `task`
    // must outlive the next `wait`. `count` is at most what `reserve` returned.
    void start(int count, const std::function<void(int)>& task);
    // Returns when every thread of the last `start` has finished its task.
    void wait();

  private:
    void serve(int index, std::uint64_t generation);

    ThreadStarter starter;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable workGiven;
    std::condition_variable workDone;
    // Raised by each start; a thread runs a task once for each generation it sees.
    std::uint64_t generation = 0;
    const std::function<void(int)>* task = nullptr;
    int taking = 0;   // threads 0 to taking - 1 run the current task
    int running = 0;  // those of them that have not finished it
    bool stopping = false;
};
