#include "players/depth_forecast.h"

#include <algorithm>
#include <cmath>

namespace {

bool kept(std::int32_t depth) {
    return depth >= 1 && depth <= DepthForecast::DEEPEST;
}

bool measured(double seconds) {
    return seconds >= DepthForecast::LEAST_MEASURED_SECONDS;
}

}  // namespace

void DepthForecast::beginThink() {
    times.fill(0);
}

// A growth seen is averaged (geometrically) with the one kept, so that one odd move does not
// undo what the others taught. Its finishing shows what it needs, so a give-up's floor goes.
void DepthForecast::finished(std::int32_t depth, double seconds) {
    if (!kept(depth)) {
        return;
    }
    times[depth] = seconds;
    lastSeconds[depth] = seconds;
    floors[depth] = 0;
    givenUpSinceFinished[depth] = 0;
    if (depth >= 2 && measured(times[depth - 1])) {
        const double growth = seconds / times[depth - 1];
        double& known = byDepth[depth];
        known = known > 0 ? std::sqrt(known * growth) : growth;
    }
}

void DepthForecast::givenUp(std::int32_t depth, double seconds) {
    if (kept(depth)) {
        lastSeconds[depth] = GIVEN_UP_GROWTH * seconds;
    }
    if (kept(depth) && depth >= 2 && measured(times[depth - 1])) {
        floors[depth] = GIVEN_UP_GROWTH * seconds / times[depth - 1];
        ++givenUpSinceFinished[depth];
    }
}

double DepthForecast::seconds(std::int32_t depth) const {
    if (!kept(depth) || depth < 2) {
        return 0;
    }
    // A depth before answered too quickly to measure was answered from the cache, which says
    // nothing of how long this one, searched afresh, takes: its own last time says more.
    if (!measured(times[depth - 1])) {
        return lastSeconds[depth];
    }
    return times[depth - 1] * growth(depth);
}

double DepthForecast::growth(std::int32_t depth) const {
    double foretold = FIRST_GUESS;
    if (byDepth[depth] > 0) {
        foretold = byDepth[depth];
    } else if (depth >= 4 && measured(times[depth - 3]) && times[depth - 2] > 0) {
        // This think's growth at the depth of the same parity below.
        foretold = times[depth - 2] / times[depth - 3];
    }
    double floor = floors[depth];
    if (byDepth[depth] > 0 && givenUpSinceFinished[depth] < 2) {
        floor = std::min(floor, FLOOR_OVER_KNOWN * byDepth[depth]);
    }
    return std::max(foretold, floor);
}
