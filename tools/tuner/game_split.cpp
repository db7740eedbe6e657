/*
 * Draws one random number when a game begins and repeats that verdict until the ply, the result or
 * the file breaks the run.
 */
#include "tools/tuner/game_split.h"

namespace tuner {

bool GameSplit::toValidation(int ply, double result, bool newFile) {
    const bool sameGame = started && !newFile && ply > lastPly && result == lastResult;
    if (!sameGame) {
        current = std::uniform_real_distribution<double>(0, 1)(generator) < share;
    }
    started = true;
    lastPly = ply;
    lastResult = result;
    return current;
}

}  // namespace tuner
