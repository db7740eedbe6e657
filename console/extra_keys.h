#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "console/extra_entry.h"
#include "players/engine.h"
#include "players/player.h"
#include "players/search_settings.h"
#include "records/game_log.h"
#include "rules/board.h"
#include "rules/moves.h"

// What --extra-keys adds at the human's piece prompt (u takes back, h gives a hint, a whole
// move on one line, ? lists the keys) and what they need of the game: the computer's level for
// the hint and the position each turn began from for taking turns back. The game loop keeps
// the positions and does the taking back; move entry reads the keys.
struct ExtraKeys {
    bool on = false;
    SearchSettings level{};
    SearchResources resources{};
    // The computer's engine, which the hint searches on; set by the game loop.
    Engine<OrvantRules>* engine = nullptr;
    // The board at the start of each turn of the game, turn 1 first, up to the current one.
    std::vector<Board> turnStarts;
    // Set by move entry when u is typed; the game loop takes the turns back and clears it.
    bool takeBackAsked = false;
    // How a line at the piece prompt is read, when a game under other rules reads it its own
    // way; readExtraEntry otherwise.
    std::function<ExtraEntry(const std::string&, const Player&, const Board&, Move&)> reader;
};

// This run's extra keys; off unless the game loop turns them on.
extern ExtraKeys extraKeys;

// Reads `line` as one of the extra entries for `player` on `board`; the answers go to `out`.
ExtraEntry readExtraEntry(const std::string& line, const Player& player, const Board& board,
                          Move& move, std::ostream& out = std::cout);

// The move the computer would choose for `side` on `board` at `level`, searched on `engine`:
// the hint.
Move hintFor(const Board& board, std::int32_t side, const SearchSettings& level,
             const SearchResources& resources, Engine<OrvantRules>& engine);

// Remembers `board` as the start of turn `turnCount`, forgetting any later turn's.
void noteTurnStart(const Board& board, std::int32_t turnCount);

// Says which two turns were taken back: the human's `mine` and the computer's `answer`.
void sayTakenBack(const MoveRecord& mine, const MoveRecord& answer, std::ostream& out);

// Takes back the human's turn before the current one `turnCount` and the computer's answer:
// `board` goes back to where that turn began, the log forgets both turns (the AI timings stay,
// since the thinks happened), and `turnCount` is set so that the next turn is that turn again.
// Says what was taken back on `out`.
void takeBackTurns(Board& board, std::int32_t& turnCount, GameLog& log,
                   std::ostream& out = std::cout);
