/*
 * Computes the model's error and gradient over a TuningSet and fits the scale K. Scoring walks a
 * position's sparse terms, once for the plain error and again, with the chain rule, for the
 * gradient. The threaded sums give each part its own slot and add the slots up after all threads
 * have joined, so no locks are needed. scoreOf and the gradient in errorWithGradient describe the
 * same formula and must change together.
 */
#include "tools/tuner/texel_model.h"

#include <cmath>
#include <thread>

namespace tuner {

namespace {

using strong::eval::FULL_PHASE;
using strong::eval::FULL_SCALE;
using strong::eval::WEIGHT_COUNT;

// Splits [0, size) into `threads` parts and runs `work(from, to, part)` on each, the first on
// the calling thread.
template <typename Work>
void inParts(std::size_t size, int threads, const Work& work) {
    const std::size_t parts = threads < 1 ? 1 : static_cast<std::size_t>(threads);
    std::vector<std::thread> helpers;
    for (std::size_t part = 1; part < parts; ++part) {
        // Each part ends where the next begins, so none is missed or done twice: 10 positions on 4
        // threads give 0-2, 2-5, 5-7 and 7-10, ends excluded.
        helpers.emplace_back(work, size * part / parts, size * (part + 1) / parts, part);
    }
    work(std::size_t{0}, size / parts, std::size_t{0});
    // The callers read the parts' results right after this returns, so every helper must have
    // finished.
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

// Works on ready-made scores, since fitScale changes only k between calls. `results` must be at
// least as long as `scores`.
double meanScaleError(const std::vector<double>& scores, const std::vector<float>& results,
                      double k) {
    double sum = 0;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const double miss = sigmoid(k * scores[i]) - results[i];
        sum += miss * miss;
    }
    return scores.empty() ? 0 : sum / static_cast<double>(scores.size());
}

}  // namespace

Parameters parametersOf(const strong::eval::Weights& weights) {
    Parameters parameters(PARAMETER_COUNT);
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        parameters[2 * i] = weights[i].mg;
        parameters[2 * i + 1] = weights[i].eg;
    }
    return parameters;
}

strong::eval::Weights weightsOf(const Parameters& parameters) {
    strong::eval::Weights weights{};
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        // lround takes halves away from zero: 12.5 becomes 13 and -12.5 becomes -13.
        weights[i] = {static_cast<int>(std::lround(parameters[2 * i])),
                      static_cast<int>(std::lround(parameters[2 * i + 1]))};
    }
    return weights;
}

double sigmoid(double x) {
    return 1 / (1 + std::exp(-x));
}

double scoreOf(const TuningSet& set, std::size_t i, const Parameters& parameters) {
    double mg = 0;
    double eg = 0;
    for (std::uint32_t t = set.firstTerm[i]; t < set.firstTerm[i + 1]; ++t) {
        const Term term = set.terms[t];
        mg += parameters[2 * term.index] * term.coefficient;
        eg += parameters[2 * term.index + 1] * term.coefficient;
    }
    const double phase = set.phase[i];
    const double scale = static_cast<double>(set.endgameScale[i]) / FULL_SCALE;
    // Blends by phase: at FULL_PHASE only `mg` counts, at 0 only the scaled `eg`. Halfway, with
    // full scale, 100 and 140 give 120.
    return (mg * phase + eg * scale * (FULL_PHASE - phase)) / FULL_PHASE;
}

double meanSquaredError(const TuningSet& set, const Parameters& parameters, double k, int threads) {
    // One slot per part; the size must follow the same rule as inParts, which also treats a count
    // below 1 as one thread.
    std::vector<double> sums(threads < 1 ? 1 : threads, 0.0);
    inParts(set.size(), threads, [&](std::size_t from, std::size_t to, std::size_t part) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double miss = sigmoid(k * scoreOf(set, i, parameters)) - set.result[i];
            sum += miss * miss;
        }
        sums[part] = sum;
    });
    double total = 0;
    for (const double sum : sums) {
        total += sum;
    }
    return set.size() == 0 ? 0 : total / static_cast<double>(set.size());
}

double errorWithGradient(const TuningSet& set, const Parameters& parameters, double k, int threads,
                         std::vector<double>& gradient) {
    const std::size_t parts = threads < 1 ? 1 : static_cast<std::size_t>(threads);
    // A full gradient per part, because positions in different parts share weights and would
    // otherwise write to the same entries at once.
    std::vector<std::vector<double>> partGradients(parts, std::vector<double>(PARAMETER_COUNT));
    std::vector<double> sums(parts, 0.0);
    inParts(set.size(), threads, [&](std::size_t from, std::size_t to, std::size_t part) {
        std::vector<double>& g = partGradients[part];
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double predicted = sigmoid(k * scoreOf(set, i, parameters));
            const double miss = predicted - set.result[i];
            sum += miss * miss;
            // d(miss^2)/d(score), then the score's share of each weight by the phase.
            const double slope = 2 * miss * predicted * (1 - predicted) * k;
            const double mgShare = slope * set.phase[i] / FULL_PHASE;
            // `slope - mgShare` equals slope * (FULL_PHASE - phase) / FULL_PHASE, the endgame's
            // part in scoreOf. For a win predicted at 0.5 the slope is 2 * -0.5 * 0.25 * k =
            // -0.25k: negative, as a higher score would lower the error.
            const double egShare =
                (slope - mgShare) * set.endgameScale[i] / static_cast<double>(FULL_SCALE);
            for (std::uint32_t t = set.firstTerm[i]; t < set.firstTerm[i + 1]; ++t) {
                const Term term = set.terms[t];
                g[2 * term.index] += mgShare * term.coefficient;
                g[2 * term.index + 1] += egShare * term.coefficient;
            }
        }
        sums[part] = sum;
    });
    gradient.assign(PARAMETER_COUNT, 0.0);
    double total = 0;
    // A count of 1 for an empty set avoids dividing 0 by 0; error and gradient come out as 0.
    const double count = set.size() == 0 ? 1 : static_cast<double>(set.size());
    for (std::size_t part = 0; part < parts; ++part) {
        total += sums[part];
        for (int p = 0; p < PARAMETER_COUNT; ++p) {
            gradient[p] += partGradients[part][p] / count;
        }
    }
    return total / count;
}

double fitScale(const std::vector<double>& scores, const std::vector<float>& results) {
    // From a pawn meaning almost nothing to a centipawn deciding the game.
    constexpr double LOWEST = 1e-6;
    constexpr double HIGHEST = 1.0;
    constexpr int GRID = 120;
    // The factor between neighbours, 10^(6/120) or about 1.122, so that 120 steps lead from LOWEST
    // to HIGHEST.
    const double ratio = std::pow(HIGHEST / LOWEST, 1.0 / GRID);
    int best = 0;
    double bestError = meanScaleError(scores, results, LOWEST);
    for (int step = 1; step <= GRID; ++step) {
        const double error = meanScaleError(scores, results, LOWEST * std::pow(ratio, step));
        if (error < bestError) {
            best = step;
            bestError = error;
        }
    }
    // The grid's neighbours on both sides of the best bracket the minimum; at either end of the
    // grid the best point itself is the bound.
    double low = LOWEST * std::pow(ratio, best > 0 ? best - 1 : 0);
    double high = LOWEST * std::pow(ratio, best < GRID ? best + 1 : GRID);
    const double golden = (std::sqrt(5.0) - 1) / 2;
    // Each round keeps about 0.618 of the interval, so 100 rounds shrink it beyond what a double
    // can resolve.
    for (int round = 0; round < 100; ++round) {
        const double left = high - golden * (high - low);
        const double right = low + golden * (high - low);
        if (meanScaleError(scores, results, left) < meanScaleError(scores, results, right)) {
            high = right;
        } else {
            low = left;
        }
    }
    return (low + high) / 2;
}

}  // namespace tuner
