/*
 * Turns search settings and cache size into the brain's limits and table size.
 */
#include "players/strong/settings_limits.h"

#include <algorithm>

namespace strong {

StrongLimits limitsOf(const SearchSettings& settings) {
    StrongLimits limits;
    if (settings.depthGiven) {
        limits.depth = settings.depth;
    }
    limits.seconds = settings.thinkSeconds;
    // A given depth of 0 counts as none, so without a time it gets the default seconds too.
    if (limits.seconds <= 0 && limits.depth == 0) {
        limits.seconds = STRONG_DEFAULT_SECONDS;
    }
    limits.strength = Strength{settings.elo, settings.seed};
    return limits;
}

int tableMegabytesOf(const SearchResources& resources) {
    constexpr std::int64_t BYTES_PER_MEGABYTE = 1024 * 1024;
    // Rounds down: 1572864 bytes give 1.
    return static_cast<int>(std::max<std::int64_t>(1, resources.cacheBytes / BYTES_PER_MEGABYTE));
}

}  // namespace strong
