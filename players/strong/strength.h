#pragma once

#include <cstdint>

// The brain's levels below full strength, as a small table that calibration can adjust: at
// each rating a node and depth bound for the search, and how often and within what margin it
// plays a near-best root move instead of the best, as a player of that rating misjudges.
namespace strong {

struct StrengthLevel {
    int elo;
    int depth;
    std::uint64_t nodes;
    int marginCentipawns;
    double mistakeChance;
};

// Lowest first; a rating above the last plays at full strength.
constexpr StrengthLevel STRENGTH_LEVELS[] = {
    {800, 2, 1000, 220, 0.35},    {1000, 3, 1500, 200, 0.33},    {1200, 3, 2000, 180, 0.30},
    {1400, 4, 6000, 140, 0.22},   {1600, 5, 20000, 100, 0.15},   {1800, 7, 100000, 60, 0.09},
    {2000, 11, 500000, 35, 0.04}, {2200, 64, 1500000, 10, 0.01}, {2400, 64, 6000000, 10, 0.0},
};

constexpr int TOP_LEVEL_ELO = 2400;

// The level for a rating: the highest row at or below it (the lowest row below the table);
// nullptr for full strength (0, or above the table's top).
const StrengthLevel* strengthLevelFor(int elo);

}  // namespace strong
