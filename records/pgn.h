#pragma once

#include <string>
#include <vector>

#include "records/replay.h"

// Writes a replayed game as PGN: the seven standard tags, then the moves in standard
// algebraic notation with check and mate marks. Standard chess cannot express a given-up
// turn, a pawn that reaches the last rank and stays a pawn, or a captured king; the moves stop
// at the first of these with a comment saying what happened, and the result is "*".
struct PgnWriter {
    explicit PgnWriter(const std::string& fileName);

    // Adds the turn about to be replayed on `before`; `played` says whether the rules took it.
    void addTurn(const ReplayPosition& before, const RecordedTurn& turn, bool played);

    // The whole text, with the result from the final position when nothing stopped the moves.
    std::string text(const ReplayPosition& final) const;

    std::vector<std::string> tags;
    std::vector<std::string> tokens;
    std::string stop;  // the comment that ended the moves, empty while they go on
};

// A move in standard algebraic notation on `before`, with "+" for check and "#" for mate.
std::string sanOf(const ReplayPosition& before, int fromX, int fromY, int toX, int toY);
