#pragma once

#include <string>

#include "players/strong/evaluation.h"

// The fitted weights as the engine takes them: a C++ source file defining
// strong::eval::TUNED_WEIGHTS, one weight a line with its name, under a comment saying how
// they were made; and the reading of such a file back, to check it or to start a fit from it.
namespace tuner {

// The whole file; each line of `provenance` becomes a comment at its top, broken to the
// project's line length.
std::string weightsSource(const strong::eval::Weights& weights, const std::string& provenance);

// Reads the weights of a file weightsSource wrote; false, with `error` naming the line, when
// a weight line is malformed, names another weight than the evaluation has there, or the
// count differs from the evaluation's.
bool readWeightsSource(const std::string& text, strong::eval::Weights& weights, std::string& error);

}  // namespace tuner
