#include "players/depth_forecast.h"

#include <algorithm>
#include <cmath>

namespace {

bool kept(std::int32_t depth) {
    return depth >= 1 && depth <= DepthForecast::DEEPEST;
}

}  // namespace

void DepthForecast::beginThink() {
    times.fill(0);
}

void DepthForecast::finished(std::int32_t depth, double seconds) {
    if (!kept(depth)) {
        return;
    }
    times[depth] = seconds;
    if (depth >= 2 && times[depth - 1] >= LEAST_MEASURED_SECONDS) {
        learn(depth, seconds / times[depth - 1], false);
    }
}

void DepthForecast::givenUp(std::int32_t depth, double seconds) {
    if (kept(depth) && depth >= 2 && times[depth - 1] >= LEAST_MEASURED_SECONDS) {
        learn(depth, GIVEN_UP_GROWTH * seconds / times[depth - 1], true);
    }
}

double DepthForecast::seconds(std::int32_t depth) const {
    if (!kept(depth) || depth < 2) {
        return 0;
    }
    return times[depth - 1] * growth(depth);
}

double DepthForecast::growth(std::int32_t depth) const {
    if (byDepth[depth] > 0) {
        return byDepth[depth];
    }
    // This think's growth at the depth of the same parity below.
    if (depth >= 4 && times[depth - 3] >= LEAST_MEASURED_SECONDS && times[depth - 2] > 0) {
        return times[depth - 2] / times[depth - 3];
    }
    const double parity = byParity[depth % 2];
    return parity > 0 ? parity : FIRST_GUESS;
}

// A growth seen is averaged (geometrically) with the one kept, so that one odd move does not
// undo what the others taught; a depth given up gives a growth it is taken to have at least,
// which is kept unless more is known already.
void DepthForecast::learn(std::int32_t depth, double growth, bool atLeast) {
    const auto blend = [growth, atLeast](double& known) {
        if (atLeast) {
            known = std::max(known, growth);
        } else {
            known = known > 0 ? std::sqrt(known * growth) : growth;
        }
    };
    blend(byDepth[depth]);
    blend(byParity[depth % 2]);
}
