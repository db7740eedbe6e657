#include "tools/replay/replay_output.h"

bool replayInto(const std::string& path, ReplayOutput& output, ReadFault& fault) {
    ReplayPosition position;
    GameSetting setting;
    bool started = false;
    const bool whole = replaySavedGame(
        path, setting, position, fault,
        [&output](const ReplayPosition& before, const RecordedTurn& turn, bool played,
                  const ReplayPosition& after) {
            output.turn(ReplayedTurn{before, turn, played, after});
        },
        [&] {
            started = true;
            output.start(startingPosition(setting.chessRules), setting.humanSide);
        });
    if (started) {
        output.finish(position, whole);
    }
    return whole;
}
