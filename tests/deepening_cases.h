#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The thinks in time both rule sets' deepening is held to, and what each must show of the
// depths it began and finished.

struct DeepeningCase {
    const char* shows;
    double seconds;
    std::int32_t maxDepth;
};

inline const DeepeningCase DEEPENING_CASES[] = {
    {"no time at all still finishes depth 1", 1e-9, 8},
    {"a short time stops a depth half-way", 0.02, 8},
    {"a longer one goes deeper", 0.15, 8},
    {"a low depth bound is kept to", 60, 3},
};

// Depths are begun in turn from 1, at most one more than `reached` finished, which is at least
// 1 and within the bound (all of it where the time is ample). False where nothing was
// finished to compare.
inline bool depthsBegunInTurn(const DeepeningCase& c, const std::vector<std::int32_t>& started,
                              std::int32_t reached, const std::string& where) {
    EXPECT_GE(reached, 1) << where;
    EXPECT_LE(reached, c.maxDepth) << where;
    if (c.maxDepth == 3) {
        EXPECT_EQ(reached, 3) << where;
    }
    EXPECT_FALSE(started.empty()) << where;
    for (std::size_t i = 0; i < started.size(); ++i) {
        EXPECT_EQ(started[i], static_cast<std::int32_t>(i + 1)) << where;
    }
    if (!started.empty()) {
        EXPECT_LE(started.back(), reached + 1) << where;
    }
    return reached >= 1 && !started.empty();
}
