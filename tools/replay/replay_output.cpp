/*
 * Turns a recorded game into calls on a ReplayOutput. replayInto reads the file, fills the
 * output's fields and picks the rules; replayUnder then replays the turns under them, calling
 * start, turn and finish in that order. The position after one turn becomes the position before
 * the next, and the keys of earlier positions gather alongside for the draw test at the end.
 */
#include "tools/replay/replay_output.h"

#include <utility>
#include <vector>

#include "records/pgn_reader.h"
#include "records/start_position.h"
#include "rules/sets/with_rules.h"
#include "tools/replay/turn_kind.h"

namespace {

template <typename Rules>
ShownPosition shownOf(const ReplayPosition<Rules>& position) {
    return ShownPosition{position.position.board, position.position.sideToMove, position.fullMoves,
                         fenOf(position)};
}

// The replay of `read` into `output` under `Rules`, each position read once for every output.
template <typename Rules>
bool replayUnder(const ReadGame& read, ReplayOutput& output, ReadFault& fault) {
    ReplayPosition<Rules> position;
    // Fails before output.start, so a start that cannot be set up leaves the output without a
    // single call.
    if (!startOf(read.setting, position, fault)) {
        return false;
    }
    ShownPosition before = shownOf(position);
    output.start(before, read.setting.humanSide);
    std::vector<std::string> earlierKeys;  // of the positions before the last, for a draw
    const TurnHandler<Rules> onTurn = [&](const ReplayPosition<Rules>& from,
                                          const RecordedTurn& turn, bool played,
                                          const ReplayPosition<Rules>& to) {
        if (countsDrawsAfreshAt(read.setting, turn.moveIndex)) {
            earlierKeys.clear();
        }
        // Pushed after the clearing, so the position a fresh count begins from is itself counted.
        earlierKeys.push_back(Rules::repetitionKey(from.position));
        ShownPosition after = shownOf(to);
        output.turn(ReplayedTurn{before, turn, played, after,
                                 [&] { return sanOf<Rules>(from.position, turn, to.position); }});
        // Moved only once output.turn has returned, since ReplayedTurn refers to both positions.
        before = std::move(after);
    };
    const bool whole = replayGame<Rules>(read, position, fault, onTurn);
    // Asks about the turn that would come next: after 40 turns, turn 41. A fresh count there
    // leaves the final position with no earlier ones to repeat.
    if (whole &&
        countsDrawsAfreshAt(read.setting, static_cast<std::int32_t>(read.turns.size()) + 1)) {
        earlierKeys.clear();
    }
    ReplayedEnd end{before, whole, standingOf<Rules>(position.position),
                    Rules::drawByRule(position.position, earlierKeys), Rules::ENDS_AS_CHESS};
    if (whole && read.setting.timeUp != NO_FACTION) {
        end.timeUp = read.setting.timeUp;
        end.timeUpWins = Rules::hasMatingMaterial(position.position, opponentOf(end.timeUp));
    }
    output.finish(end);
    return whole;
}

}  // namespace

bool replayInto(const std::string& path, ReplayOutput& output, ReadFault& fault, int viewSide) {
    const ReadGame read = isPgnName(path) ? readPgnFile(path).read : readSavedGame(path);
    fault = read.fault;
    if (!read.isSavedGame()) {
        return false;
    }
    // Set ahead of replayUnder, because outputs may read these fields as early as start.
    output.viewSide = viewSide == NO_FACTION ? read.setting.humanSide : viewSide;
    output.givenStart = !read.setting.startFen.empty();
    output.clock = read.setting.clock;
    // The one place the replay picks its rules: those the saved game was played by.
    return withRules(read.setting.rules,
                     [&](auto rules) { return replayUnder<decltype(rules)>(read, output, fault); });
}
