#pragma once

#include <vector>

#include "players/strong/evaluation.h"
#include "tools/tuner/tuning_set.h"

// Texel's model of a game's result: sigmoid(K * score), the score the evaluation's tapered
// sum from WHITE's side in centipawns, and its mean squared error against the results. The
// evaluation is linear in its weights, so the score and the error's gradient come straight
// from each position's coefficients.
namespace tuner {

// The weights as the fit moves them: weight i's middlegame value at 2i, its endgame at 2i+1,
// in fractions of a centipawn.
using Parameters = std::vector<double>;

constexpr int PARAMETER_COUNT = 2 * strong::eval::WEIGHT_COUNT;

Parameters parametersOf(const strong::eval::Weights& weights);
// The parameters rounded to the whole centipawns the evaluation works in.
strong::eval::Weights weightsOf(const Parameters& parameters);

double sigmoid(double x);

// Position i's tapered score from WHITE's side.
double scoreOf(const TuningSet& set, std::size_t i, const Parameters& parameters);

// The mean of (sigmoid(k * score) - result)^2 over the set, on `threads` threads; 0 for an
// empty set.
double meanSquaredError(const TuningSet& set, const Parameters& parameters, double k, int threads);

// The same, with the error's gradient in `gradient` (PARAMETER_COUNT values).
double errorWithGradient(const TuningSet& set, const Parameters& parameters, double k, int threads,
                         std::vector<double>& gradient);

// The k that minimises the mean squared error of sigmoid(k * score) against the results: a
// scan of a logarithmic grid, then a golden-section search around the grid's best.
double fitScale(const std::vector<double>& scores, const std::vector<float>& results);

}  // namespace tuner
