#pragma once

#include <cstdint>
#include <string>

#include "rules/board.h"
#include "rules/moves.h"

// The names the program gives sides, squares and moves, each kept once here for the position
// reader, the board view, the records, the replay and the tools; the pieces' names stand in
// their table in rules/pieces.h.

// "WHITE" and "BLACK"; nullptr for any other value, which each user names in its own way.
const char* sideName(std::int32_t faction);

// The two spellings the records give a value that is no side, each a fixed text of its file:
// the saved game's, in capitals (the word it has for a nameless piece too), and the AI timing
// file's, in title case.
enum class NoSide { CAPITALS, TITLE_CASE };
constexpr const char* noSideName(NoSide spelling) {
    return spelling == NoSide::CAPITALS ? "UNKNOWN" : "Unknown";
}

// A side's name in a record: "WHITE", "BLACK", or the word for no side in `spelling`.
const char* factionName(std::int32_t faction, NoSide spelling);

// Lower-case square name of file x and rank y, both 1..8, such as "e2".
std::string squareName(int x, int y);

// A move as its two squares, "e2e4"; "0000" for a search's report of no move.
std::string moveName(const Move& move);
