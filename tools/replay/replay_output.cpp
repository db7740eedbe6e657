#include "tools/replay/replay_output.h"

bool replayInto(const std::string& path, ReplayOutput& output, ReadFault& fault) {
    ReplayPosition position;
    std::int32_t humanSide = WHITE;
    bool started = false;
    const bool whole = replaySavedGame(
        path, humanSide, position, fault,
        [&output](const ReplayPosition& before, const RecordedTurn& turn, bool played,
                  const ReplayPosition& after) {
            output.turn(ReplayedTurn{before, turn, played, after});
        },
        [&] {
            started = true;
            output.start(startingPosition(), humanSide);
        });
    if (started) {
        output.finish(position, whole);
    }
    return whole;
}
