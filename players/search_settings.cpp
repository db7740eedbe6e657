#include "players/search_settings.h"

#include <algorithm>
#include <thread>

int defaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, DEFAULT_MAX_THREADS);
}
