#pragma once

#include <cstdint>

// The computer's search constants: how deep it looks and its breadth factor.
struct SearchSettings {
    std::int32_t depth;
    std::int32_t breadth;
};

// The two builds' constants, which the game programs, the bench and the tests all take from
// here. The builds differ in nothing else.
namespace standard_build {
constexpr std::int32_t AI_DEPTH = 4;
constexpr std::int32_t SEARCH_BREADTH = 25;
}  // namespace standard_build
namespace second_build {
constexpr std::int32_t AI_DEPTH = 3;
constexpr std::int32_t SEARCH_BREADTH = 30;
}  // namespace second_build

constexpr SearchSettings STANDARD_BUILD{standard_build::AI_DEPTH, standard_build::SEARCH_BREADTH};
constexpr SearchSettings SECOND_BUILD{second_build::AI_DEPTH, second_build::SEARCH_BREADTH};
constexpr SearchSettings BOTH_BUILDS[] = {STANDARD_BUILD, SECOND_BUILD};
