#pragma once

#include <string>
#include <vector>

#include "players/strong/evaluation.h"

// The fitted weights as the engine takes them: a C++ source file defining
// strong::eval::TUNED_WEIGHTS, one weight a line by its name, under a comment saying how they
// were made; and the reading of such a file back, to check it or to start a fit from it.
namespace tuner {

// The whole file; each line of `provenance` becomes a comment at its top, broken to the
// project's line length.
std::string weightsSource(const strong::eval::Weights& weights, const std::string& provenance);

// Reads the weights of a file weightsSource wrote, by name, as the engine takes them: a
// weight the file does not name keeps its hand-set value and is listed in `missing`. False,
// with `error` naming the line, for a malformed weight line, a name the evaluation does not
// have, or a name given twice.
bool readWeightsSource(const std::string& text, strong::eval::Weights& weights,
                       std::vector<std::string>& missing, std::string& error);

}  // namespace tuner
