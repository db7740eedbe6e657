#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "players/strong/evaluation.h"

// Labelled positions as the tuner fits them: each position's non-zero evaluation coefficients
// (taken once, so that an iteration is a walk over a few dozen numbers a position), its phase,
// its endgame scale and the game's result from WHITE's side.
namespace tuner {

struct Term {
    std::uint16_t index;
    std::int16_t coefficient;
};

struct TuningSet {
    std::vector<Term> terms;
    std::vector<std::uint32_t> firstTerm{0};  // position i's terms: [firstTerm[i], firstTerm[i+1])
    std::vector<std::uint8_t> phase;
    std::vector<std::uint8_t> endgameScale;  // out of strong::eval::FULL_SCALE
    std::vector<float> result;

    std::size_t size() const { return result.size(); }
    void add(const strong::eval::Features& features, double whiteResult);
};

// In how many positions of the set each weight's coefficient is not zero.
std::vector<std::size_t> occurrences(const TuningSet& set);

}  // namespace tuner
