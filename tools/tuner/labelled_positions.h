#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

#include "players/strong/evaluation.h"
#include "rules/chess/position.h"

// The tuner's input: one position a line, `FEN;RESULT`, RESULT 1.0, 0.5 or 0.0 for a win,
// draw or loss of WHITE in the game the position came from.
namespace tuner {

// Reads one line into its position and result; false, with `error` saying why, for anything
// else.
bool parseLabelledLine(const std::string& line, chess::Position& position, double& result,
                       std::string& error);

// Whether a position is one the evaluation can be fitted on: a position in check, or one
// where a capture wins a pawn or more or a pawn promotes, has a score the next move changes, which
// a static evaluation cannot know.
enum class Quietness { QUIET, IN_CHECK, NOISY };
Quietness quietnessOf(const strong::SearchPosition& position);

struct ReadCounts {
    std::size_t lines = 0;
    std::size_t kept = 0;
    std::size_t inCheck = 0;
    std::size_t noisy = 0;
};

// What the reader hands on for each position it keeps.
using PositionSink = std::function<void(const chess::Position& position,
                                        const strong::eval::Features& features, double result)>;

// Reads every line of `in`, hands each kept position to `sink` and counts what it read;
// `quietOnly` skips the positions that are not quiet. Stops at the first malformed line, false
// with `error` naming the input, the line number and why.
bool readLabelledPositions(std::istream& in, const std::string& name, bool quietOnly,
                           const PositionSink& sink, ReadCounts& counts, std::string& error);

}  // namespace tuner
