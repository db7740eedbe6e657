/*
 * Picks the last table row whose elo is not above the rating, which relies on rows sorted lowest
 * first.
 */
#include "players/strong/strength.h"

namespace strong {

const StrengthLevel* strengthLevelFor(int elo) {
    if (elo <= 0 || elo > TOP_LEVEL_ELO) {
        return nullptr;
    }
    const StrengthLevel* chosen = &STRENGTH_LEVELS[0];
    for (const StrengthLevel& level : STRENGTH_LEVELS) {
        if (level.elo <= elo) {
            chosen = &level;
        }
    }
    return chosen;
}

}  // namespace strong
