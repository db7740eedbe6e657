#pragma once

#include <iostream>
#include <ostream>
#include <string>

#include "console/extra_entry.h"
#include "players/engine.h"
#include "players/search_settings.h"
#include "records/game_log.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"

// What --extra-keys adds at the human's piece prompt, read alike under both rule sets: u takes
// back (when `canTakeBack`), h gives a hint (the move of a search on `engine` at `level`), a
// whole move on one line in coordinates or SAN goes into `move` (as the rule set reads it; a
// refused one has said why), ? lists the rule set's keys. Read for the side to move of
// `position`; the answers go to `out`. The game keeps the turns and does the taking back.
template <typename Rules>
ExtraEntry readExtraEntry(const std::string& line, const typename Rules::Position& position,
                          bool canTakeBack, const SearchSettings& level,
                          const SearchResources& resources, Engine<Rules>& engine,
                          typename Rules::Move& move, std::ostream& out = std::cout);

// The move the computer would choose for the side to move of `position` at `level`, searched
// on `engine` (the game's own): the hint.
template <typename Rules>
typename Rules::Move hintFor(const typename Rules::Position& position, const SearchSettings& level,
                             const SearchResources& resources, Engine<Rules>& engine);

// Says which two turns were taken back: the human's `mine` and the computer's `answer`.
void sayTakenBack(const MoveRecord& mine, const MoveRecord& answer, std::ostream& out);
