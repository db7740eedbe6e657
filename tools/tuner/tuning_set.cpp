/*
 * Packs positions into flat arrays that grow in step, and counts from them how often each weight
 * occurs.
 */
#include "tools/tuner/tuning_set.h"

namespace tuner {

void TuningSet::add(const strong::eval::Features& features, double whiteResult) {
    for (int index = 0; index < strong::eval::WEIGHT_COUNT; ++index) {
        const int coefficient = features.coefficient[index];
        if (coefficient != 0) {
            terms.push_back(
                Term{static_cast<std::uint16_t>(index), static_cast<std::int16_t>(coefficient)});
        }
    }
    // Pushed after the terms, it marks their end and the next position's start: 30 terms, then 25,
    // give 0, 30, 55.
    firstTerm.push_back(static_cast<std::uint32_t>(terms.size()));
    phase.push_back(static_cast<std::uint8_t>(features.phase));
    endgameScale.push_back(static_cast<std::uint8_t>(features.endgameScale));
    result.push_back(static_cast<float>(whiteResult));
}

std::vector<std::size_t> occurrences(const TuningSet& set) {
    std::vector<std::size_t> count(strong::eval::WEIGHT_COUNT, 0);
    for (const Term& term : set.terms) {
        // add stores at most one term per weight and position, so counting terms counts positions.
        ++count[term.index];
    }
    return count;
}

}  // namespace tuner
