#include "tools/replay/replay_output.h"

bool replayInto(const std::string& path, ReplayOutput& output, ReadFault& fault) {
    ReplayPosition position;
    bool started = false;
    const bool whole = replaySavedGame(
        path, position, fault,
        [&output](const ReplayPosition& before, const RecordedTurn& turn, bool played,
                  const ReplayPosition& after) {
            output.turn(ReplayedTurn{before, turn, played, after});
        },
        [&] {
            started = true;
            output.start(startingPosition());
        });
    if (started) {
        output.finish(position, whole);
    }
    return whole;
}
