#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/time_control.h"
#include "players/time_allocation.h"
#include "records/game_log.h"
#include "rules/board.h"

// The two sides' clocks of a game played under a time control. The side to move's clock runs
// from its turn's start to its move's arrival, read from a steady clock (`now`, which tests
// replace); the increment is added after each move made. Without a control nothing runs.
struct GameClock {
    using Clock = std::chrono::steady_clock;
    using Read = std::function<Clock::time_point()>;

    TimeControl control;
    Read now = Clock::now;
    // Each side's time left when its clock last stopped, by faction (WHITE, BLACK).
    std::array<std::int64_t, 3> leftMs{};
    std::int32_t running = NO_FACTION;
    Clock::time_point since{};

    bool on() const { return control.on(); }
    // Both sides at the control's time, or where the last turns of a resumed game left them
    // (`moves`, after which `sideToMove` is to move).
    void setUp(const TimeControl& timeControl, const std::vector<MoveRecord>& moves,
               std::int32_t sideToMove);
    // Starts `side`'s clock.
    void start(std::int32_t side);
    // Stops the running clock, its time taken off its side; false when that side's time was
    // up when it stopped.
    bool stop();
    // After a move made by `side`.
    void addIncrement(std::int32_t side);
    // The side's time left now, its running time counted.
    std::int64_t left(std::int32_t side) const;
    // What the side's player is told of its clock.
    ClockView viewOf(std::int32_t side) const;
};

// "4:57.2" (minutes, seconds and tenths, cut down), "1:02:03" from an hour on, "0:00.0" for a
// time that is up.
std::string clockText(std::int64_t ms);

// "WHITE 4:57.2  BLACK 5:00.0": both clocks, as the classic screen shows them at each turn.
std::string clockLine(const GameClock& clock);

// "W 4:57.2  B 5:00.0": the same, short enough for the modern screen's status line.
std::string shortClockLine(const GameClock& clock);

// "WHITE's time is up".
std::string timeUpLine(std::int32_t side);

// "Draw: BLACK has no material to mate with": the end when the side whose opponent's time is up
// cannot mate by the rules of chess.
std::string noMatingMaterialLine(std::int32_t side);
