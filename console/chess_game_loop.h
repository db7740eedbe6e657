#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/play_options.h"
#include "players/search_settings.h"
#include "rules/chess/position.h"

// Plays one whole game under the rules of chess from `position`, the human (on the side `play`
// names, WHITE by default) against the computer, whose search uses `settings` and `resources`.
// Squares are entered as in the default game; castling is the king's two-square move and en passant
// the pawn's diagonal move onto the empty square. A pawn reaching the last rank asks which piece it
// becomes. After a move that gives check the game says so; checkmate, stalemate, threefold
// repetition, the fifty-move rule and insufficient material end it with a line each. "l"
// cannot give up a turn here; "x" (and the end of input) ends the game. The turns go into the
// game log, which is saved with the AI timings at the end, as in the default game. A resumed
// game passes the turns already played, the repetition keys of the positions before the
// current one and the positions those turns began from (for taking them back). Under
// `play.extraKeys` the piece prompt also takes u, h, a whole move on one line and ?, as
// readChessExtraEntry reads them. Returns the last position.
chess::Position playChessGame(chess::Position position, const SearchSettings& settings,
                              const SearchResources& resources = SearchResources{},
                              std::int32_t turnsPlayed = 0,
                              const std::vector<std::string>& earlierKeys = {},
                              const PlayOptions& play = PlayOptions{},
                              const std::vector<chess::Position>& turnStarts = {});
