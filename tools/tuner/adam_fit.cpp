/*
 * Fits the weights by repeated steps over the whole training set, updating `parameters` in place.
 * The validation set is only measured for the reports and never steers a step. Both running
 * averages and their decay products carry over from one iteration to the next.
 */
#include "tools/tuner/adam_fit.h"

#include <cmath>

namespace tuner {

void fitWeights(const TuningSet& training, const TuningSet& validation, double k,
                const FitSettings& settings, Parameters& parameters,
                const std::function<void(const FitProgress&)>& report) {
    // Adam's usual decay rates; each parameter's step is its averaged gradient over the root
    // of its averaged square, so that a rare term moves as readily as the material.
    constexpr double BETA1 = 0.9;
    constexpr double BETA2 = 0.999;
    constexpr double EPSILON = 1e-12;
    std::vector<double> mean(PARAMETER_COUNT, 0.0);
    std::vector<double> square(PARAMETER_COUNT, 0.0);
    std::vector<double> gradient;
    const Parameters start = parameters;
    double decay1 = 1;
    double decay2 = 1;
    for (int iteration = 0; iteration < settings.iterations; ++iteration) {
        const double error = errorWithGradient(training, parameters, k, settings.threads, gradient);
        // Testing reportEvery first keeps a zero from reaching the remainder. The errors reported
        // are those before this iteration's step.
        if (iteration == 0 || (settings.reportEvery > 0 && iteration % settings.reportEvery == 0)) {
            report(
                {iteration, error, meanSquaredError(validation, parameters, k, settings.threads)});
        }
        decay1 *= BETA1;
        decay2 *= BETA2;
        for (int p = 0; p < PARAMETER_COUNT; ++p) {
            if (settings.held[p]) {
                continue;
            }
            // The slope of the pull's squared term: with pull 1, a weight 50 above its start adds
            // 2 * 50 / 10000 = 0.01.
            gradient[p] += settings.pull * 2 * (parameters[p] - start[p]) / (100.0 * 100.0);
            mean[p] = BETA1 * mean[p] + (1 - BETA1) * gradient[p];
            square[p] = BETA2 * square[p] + (1 - BETA2) * gradient[p] * gradient[p];
            // Undoes the averages' start at zero. At the first step mean is 0.1 * gradient and 1 -
            // decay1 is 0.1, giving back the gradient itself.
            const double corrected = mean[p] / (1 - decay1);
            const double spread = std::sqrt(square[p] / (1 - decay2));
            parameters[p] -= settings.learningRate * corrected / (spread + EPSILON);
        }
    }
    // Measured anew, as the loop's last error predates its last step.
    report({settings.iterations, meanSquaredError(training, parameters, k, settings.threads),
            meanSquaredError(validation, parameters, k, settings.threads)});
}

}  // namespace tuner
