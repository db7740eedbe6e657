#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/play_options.h"
#include "records/game_log.h"
#include "rules/board.h"
#include "rules/chess/position.h"

// A saved game to go on with: the position its turns lead to and the turns as the file
// records them, which become the new game's history.
struct ResumedGame {
    std::string file;
    Board board;
    std::vector<MoveRecord> moves;
    // The side the human played, which the game goes on with.
    std::int32_t humanSide = WHITE;
    // The position each turn began from, so that they can be taken back; empty unless asked.
    std::vector<Board> turnStarts;
    // A game under the rules of chess goes on under them, from its whole position (rights,
    // en passant square, clocks) and with the repetition keys of every position before it.
    bool chessRules = false;
    chess::Position chessPosition;
    std::vector<std::string> earlierKeys;
    // The whole position each of its turns began from, so that they can be taken back; empty
    // unless asked.
    std::vector<chess::Position> chessTurnStarts;
};

// Reads and replays the saved game `file` as orvant-replay does. False, after the reason is
// reported on standard error behind "`program`: ", when the game cannot go on from it: the file
// cannot be read, is not a saved game, does not replay, or ends with a king gone.
// The positions each turn began from are kept only `forTakingBack` (the extra keys are on):
// a long game's are many times the size of its file.
bool loadResumedGame(const std::string& program, const std::string& file, bool forTakingBack,
                     ResumedGame& game);

// The game goes on from `game`: its turns go into the log as they were recorded, and its file
// is spared by the clean-up of leftovers.
void restoreHistory(const ResumedGame& game, GameLog& log);

// The game goes on under the rules it was played by: a game of chess under them whatever
// --rules said, and a default game not under --rules standard, which is reported behind
// "`program`: " as the resumed file is.
bool takeRulesOf(const std::string& program, const ResumedGame& game, bool& chessRules);

// The human goes on with the side `game` was played as: `play` takes it, unless --side chose
// the other one, which is reported behind "`program`: " as the resumed file is.
bool takeSideOf(const std::string& program, const ResumedGame& game, PlayOptions& play);
