#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/game_clock.h"
#include "console/game_rules.h"
#include "console/modern_screen.h"
#include "console/move_entry.h"
#include "console/think_progress.h"
#include "players/player.h"
#include "players/search_settings.h"

// One game in play, under the rule set `Rules`: what the game loop, move entry and the screen
// need of it beyond GameState and gameLog. The loop owns it for the game's length.
template <typename Rules>
struct Game {
    using Position = typename Rules::Position;
    using Move = typename Rules::Move;

    Game(const SearchSettings& level, const SearchResources& machine)
        : settings(level), resources(machine), computer(level.depth, level.breadth) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Position position;
    // The repetition keys of the positions before the current one (for the rules that count
    // repetitions).
    std::vector<std::string> earlier;
    // The position each turn began from, turn 1 first, up to the current one, for taking turns
    // back; kept under the extra keys, and shorter than the turns only when a game starts
    // without them.
    std::vector<Position> turnStarts;
    std::int32_t turnCount = 0;
    SearchSettings settings;
    SearchResources resources;
    Player human;
    // The computer with the game's one engine, which the hint searches on too.
    typename GameRules<Rules>::Computer computer;
    // The progress of the computer's think on its thinking line.
    ThinkProgress progress;
    // The extra keys' state and how move entry reads and lists under these rules.
    MoveEntry entry;
    // A whole move typed on one line, with its promotion when it names one.
    Move typedMove{};
    // The modern screen, when the game is shown on it (`modern`), and the turn and side it
    // shows.
    ModernScreen screen;
    bool modern = false;
    // Both sides' clocks, running only in a game with a time control.
    GameClock clock;
    std::int32_t shownTurn = 0;
    std::int32_t shownSide = WHITE;
};
