#pragma once

#include <string>

#include "records/replay.h"
#include "records/saved_game_reader.h"
#include "rules/sets/rule_set.h"

// The position a game starts from when it is given one (--fen, a saved game's start position)
// rather than the initial position: read once here for the game, its resumption and the replay.

// Reads `fen` under `Rules` into `start`: the rules' own reading of a position a game can start
// from (Rules::readStartFen), with the clocks the rules keep. False with `error` saying what is
// wrong with it.
template <typename Rules>
bool readStartPosition(const std::string& fen, ReplayPosition<Rules>& start, std::string& error);

// The position a game played with `setting` starts from under `Rules`: the one its start
// position names, or else the initial position. False with `fault` saying why when the start
// position is not one a game starts from.
template <typename Rules>
bool startOf(const GameSetting& setting, ReplayPosition<Rules>& start, ReadFault& fault);

// True when `fen` is a start position as the game writes one under `rules`: one a game starts
// from, written as fenOf writes it; otherwise false with `what` saying why.
bool isWrittenStartPosition(RuleSet rules, const std::string& fen, std::string& what);
