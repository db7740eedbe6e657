#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/time_control.h"
#include "console/game_options.h"
#include "console/play_options.h"
#include "players/search_settings.h"
#include "records/game_log.h"
#include "records/saved_game_reader.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// A saved game to go on with under `Rules`, the rules it was played by: the position its turns
// lead to and the turns as the file records them, which become the new game's history.
template <typename Rules>
struct ResumedGame {
    std::string file;
    std::vector<MoveRecord> moves;
    // The side the human played, which the game goes on with.
    std::int32_t humanSide = WHITE;
    // The FEN record of the position the game started from when it was given one, which the
    // game goes on saving; empty for the initial position.
    std::string startFen;
    // The turn the game declares draws by rule from, which it goes on saving; 0 for from its
    // start (GameSetting::drawsFrom).
    std::int32_t drawsFrom = 0;
    typename Rules::Position position;
    // The position each turn began from, so that they can be taken back; empty unless asked.
    std::vector<typename Rules::Position> turnStarts;
    // The repetition key of every position before the current one, for a draw by repetition.
    std::vector<std::string> earlierKeys;
    // The time control the game was played on, off for a game without clocks.
    TimeControl clock;
};

// Reads the saved game `file` to go on with, or the first game of a PGN file (readResumedPgn,
// for a name isPgnName takes), which the human plays as `pgnSide`. False, after the reason is
// reported on standard error behind "`program`: ", when the file cannot be read or is no saved
// game at all; `read` then names the rules to load it under.
bool readResumedGame(const std::string& program, const std::string& file, std::int32_t pgnSide,
                     ReadGame& read);

// Replays the game `read` from `file` as orvant-replay does, under `Rules`, the rules it names;
// `read` is given up, as the game no longer needs it. False, after the reason is reported as
// readResumedGame does, when the game cannot go on from it: the file is not whole, does not replay,
// ends with a king gone, or with a side's time up. The positions each turn began from are kept only
// `forTakingBack` (the extra keys are on): a long game's are many times the size of its file.
template <typename Rules>
bool loadResumedGame(const std::string& program, const std::string& file, ReadGame read,
                     bool forTakingBack, ResumedGame<Rules>& game);

// The game goes on from `game`: its turns go into the log as they were recorded, and its file
// is spared by the clean-up of leftovers.
template <typename Rules>
void restoreHistory(const ResumedGame<Rules>& game, GameLog& log);

// The game goes on under the rules it was played by, which `settings` takes, unless --rules
// asked for other rules than the default and the game's, which is reported behind "`program`: "
// as the resumed file is.
template <typename Rules>
bool takeRulesOf(const std::string& program, const ResumedGame<Rules>& game,
                 SearchSettings& settings);

// The game goes on on the clocks it was played on: `options` take its control and, as --clock
// would, a deepening up to TIMED_DEPTH unless --depth was given. Refused, reported behind
// "`program`: " as the resumed file is, when --clock names another control, when --clock is
// given for a game without clocks, or --time for one with them.
template <typename Rules>
bool takeClockOf(const std::string& program, const ResumedGame<Rules>& game, GameOptions& options);

// The human goes on with the side `game` was played as: `play` takes it, unless --side chose
// the other one, which is reported behind "`program`: " as the resumed file is.
template <typename Rules>
bool takeSideOf(const std::string& program, const ResumedGame<Rules>& game, PlayOptions& play);
