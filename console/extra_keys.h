#pragma once

#include <functional>
#include <iostream>
#include <ostream>
#include <string>

#include "console/extra_entry.h"
#include "console/think_progress.h"
#include "players/engine.h"
#include "players/search_settings.h"
#include "records/game_log.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// What --extra-keys adds at the human's piece prompt, read alike under both rule sets: u takes
// back (when `canTakeBack`), h gives a hint (the move of a search on `engine` at `level`), a
// whole move on one line in coordinates or SAN goes into `move` (as the rule set reads it; a
// refused one has said why), ? lists the rule set's keys. A brain that gives its hint itself
// gives it through `ownHint`. Read for the side to move of
// `position`; the answers go to `out`. The game keeps the turns and does the taking back.
// With `progress`, the hint's think shows on it as the computer's does: on the classic screen
// after the line typed at the prompt, which takes `promptWidth` columns; on the modern screen
// on its row.
template <typename Rules>
ExtraEntry readExtraEntry(const std::string& line, const typename Rules::Position& position,
                          bool canTakeBack, const SearchSettings& level,
                          const SearchResources& resources, Engine<Rules>& engine,
                          typename Rules::Move& move, std::ostream& out = std::cout,
                          ThinkProgress* progress = nullptr, int promptWidth = 0,
                          const std::function<std::string()>& ownHint = {});

// The move the computer would choose for the side to move of `position` at `level`, searched
// on `engine` (the game's own) within the level's time, as the computer's think is: the hint.
// `listener` hears the search as the think's does.
template <typename Rules>
typename Rules::Move hintFor(const typename Rules::Position& position, const SearchSettings& level,
                             const SearchResources& resources, Engine<Rules>& engine,
                             const SearchListener<Rules>& listener = {});

// Why the squares make no legal move for the side to move of `position`, in a few words: no
// piece of the mover's there, the piece cannot go there, the king is in check and this does
// not answer it, the move would leave the king attacked, castling without the right or with a
// piece in the way, castling through check. "" for a legal move.
template <typename Rules>
std::string refusalReason(const typename Rules::Position& position, const Move& squares);

// Says which two turns were taken back: the human's `mine` and the computer's `answer`, as the
// rules in play name them.
void sayTakenBack(const std::string& mine, const std::string& answer, std::ostream& out);
