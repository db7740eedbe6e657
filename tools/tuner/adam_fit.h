#pragma once

#include <functional>
#include <vector>

#include "tools/tuner/texel_model.h"
#include "tools/tuner/tuning_set.h"

// The weights' fit: full-batch gradient descent with Adam on the model's mean squared error
// (and a pull toward the starting weights), the scale K held where it was fitted, chosen
// parameters held at their starting values.
namespace tuner {

struct FitSettings {
    int iterations = 500;
    double learningRate = 1.0;  // about the most a weight moves in one step, in centipawns
    int reportEvery = 100;      // 0: only the start and the end
    int threads = 1;
    // Adds pull * sum((parameter - start) / 100)^2 to the error, the weights in pawns, so that
    // a term the data say little about stays near its start instead of fitting a few games.
    double pull = 0;
    std::vector<bool> held = std::vector<bool>(PARAMETER_COUNT, false);
};

struct FitProgress {
    int iteration;
    double trainingError;
    double validationError;
};

// Fits `parameters` on `training`, reporting both sets' mean squared errors (without the pull)
// at iteration 0, every reportEvery iterations and at the end.
void fitWeights(const TuningSet& training, const TuningSet& validation, double k,
                const FitSettings& settings, Parameters& parameters,
                const std::function<void(const FitProgress&)>& report);

}  // namespace tuner
