#include "console/build_settings.h"

namespace {

constexpr std::int32_t AI_DEPTH = 4;
constexpr std::int32_t SEARCH_BREADTH = 25;

}  // namespace

const SearchSettings buildSettings{AI_DEPTH, SEARCH_BREADTH};
