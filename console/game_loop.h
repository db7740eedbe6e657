#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/play_options.h"
#include "players/search_settings.h"
#include "rules/board.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// Plays one whole game under `Rules` from `position`, the human (on the side `play` names,
// WHITE by default) against the computer, which searches with `settings` and may use
// `resources`; then prints the total time and writes the two record files. A game that goes on
// from a record has `turnsPlayed` turns behind it, which the position and the game log hold,
// the repetition keys `earlierKeys` of the positions before the current one (for the rules
// that count repetitions) and the positions `turnStarts` its turns began from (for taking them
// back): the turn count runs on. Under `play.extraKeys` the piece prompt also takes u, h, a
// whole move on one line and ?. Returns the last position.
template <typename Rules>
typename Rules::Position playGame(typename Rules::Position position, const SearchSettings& settings,
                                  const SearchResources& resources = SearchResources{},
                                  std::int32_t turnsPlayed = 0,
                                  const std::vector<std::string>& earlierKeys = {},
                                  const PlayOptions& play = PlayOptions{},
                                  const std::vector<typename Rules::Position>& turnStarts = {});

extern template OrvantPosition playGame<OrvantRules>(OrvantPosition, const SearchSettings&,
                                                     const SearchResources&, std::int32_t,
                                                     const std::vector<std::string>&,
                                                     const PlayOptions&,
                                                     const std::vector<OrvantPosition>&);
extern template chess::Position playGame<ChessRules>(chess::Position, const SearchSettings&,
                                                     const SearchResources&, std::int32_t,
                                                     const std::vector<std::string>&,
                                                     const PlayOptions&,
                                                     const std::vector<chess::Position>&);

// The default rules' game on `board`, which is left as the game ended: WHITE's player moves on
// the odd turns, and the turns began from `turnStarts`.
void playGame(Board& board, const SearchSettings& settings,
              const SearchResources& resources = SearchResources{}, std::int32_t turnsPlayed = 0,
              const PlayOptions& play = PlayOptions{}, const std::vector<Board>& turnStarts = {});

// "Total Game Time: ..." for a game that lasted `elapsed` seconds.
std::string totalTimeLine(std::int64_t elapsed);
