/*
 * Clamps the usable processor count to 1..16, so 40 give 16.
 */
#include "players/search_settings.h"

#include <algorithm>

#include "players/processors.h"

int defaultThreads() {
    return std::clamp(usableProcessors(), 1, DEFAULT_MAX_THREADS);
}
