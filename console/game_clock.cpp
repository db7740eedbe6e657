/*
 * Keeps each side's remaining milliseconds and turns them into the text shown on screen and at a
 * game's end. Starting a clock only notes the side and the moment; the time run is worked out when
 * asked for and taken off the stored value when the clock stops. In a turn the game loop calls
 * start(), then stop(), then addIncrement() if a move was made in time.
 */
#include "console/game_clock.h"

#include <algorithm>

#include "records/record_format.h"
#include "rules/names.h"

namespace {

constexpr std::int64_t MS_PER_TENTH = 100;
constexpr std::int64_t TENTHS_PER_SECOND = 10;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr std::int64_t MINUTES_PER_HOUR = 60;

std::string twoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void GameClock::setUp(const TimeControl& timeControl, const std::vector<MoveRecord>& moves,
                      std::int32_t sideToMove) {
    control = timeControl;
    running = NO_FACTION;
    leftMs.fill(control.baseMs);
    // Each turn passes the move, so the last turn was the other side's and the one before it
    // this side's; the time each recorded is where its clock stands.
    std::int32_t mover = opponentOf(sideToMove);
    // The bound of 2 also covers a log with no turns or one; a side without a turn there keeps the
    // base time.
    for (std::size_t back = 1; back <= std::min<std::size_t>(moves.size(), 2); ++back) {
        const MoveRecord& turn = moves[moves.size() - back];
        // A negative value leaves the base time standing, while a recorded 0 is taken as it is.
        if (turn.clockLeftMs >= 0) {
            leftMs[static_cast<std::size_t>(mover)] = turn.clockLeftMs;
        }
        mover = opponentOf(mover);
    }
}

void GameClock::start(std::int32_t side) {
    if (!on()) {
        return;
    }
    running = side;
    since = now();
}

bool GameClock::stop() {
    // An untimed game never sets a running side, so its turns all count as in time.
    if (running == NO_FACTION) {
        return true;
    }
    std::int64_t& left = leftMs[static_cast<std::size_t>(running)];
    // The cast drops any part of a millisecond, in the mover's favour.
    left -= std::chrono::duration_cast<std::chrono::milliseconds>(now() - since).count();
    left = std::max<std::int64_t>(left, 0);
    running = NO_FACTION;
    // Exactly 0 left counts as time up.
    return left > 0;
}

void GameClock::addIncrement(std::int32_t side) {
    if (on()) {
        std::int64_t& left = leftMs[static_cast<std::size_t>(side)];
        // Held to what a saved game can record, far beyond any game's length.
        left = std::min(left + control.incrementMs, record_format::MAX_CLOCK_LEFT_MS);
    }
}

std::int64_t GameClock::left(std::int32_t side) const {
    const std::int64_t stopped = leftMs[static_cast<std::size_t>(side)];
    // Only the running side has time not yet taken off its stored value.
    if (side != running) {
        return stopped;
    }
    const std::int64_t ran =
        std::chrono::duration_cast<std::chrono::milliseconds>(now() - since).count();
    return std::max<std::int64_t>(stopped - ran, 0);
}

ClockView GameClock::viewOf(std::int32_t side) const {
    // Asked during a turn, as for a hint, this already counts the time run so far.
    return ClockView{left(side), control.incrementMs, 0};
}

std::string clockText(std::int64_t ms) {
    const std::int64_t tenths = std::max<std::int64_t>(ms, 0) / MS_PER_TENTH;
    const std::int64_t seconds = tenths / TENTHS_PER_SECOND;
    const std::int64_t minutes = seconds / SECONDS_PER_MINUTE;
    // 3723000 ms is 3723 seconds or 62 minutes, giving "1:02:03"; 59990 ms stays below the hour
    // and is cut to "0:59.9".
    if (minutes >= MINUTES_PER_HOUR) {
        return std::to_string(minutes / MINUTES_PER_HOUR) + ":" +
               twoDigits(minutes % MINUTES_PER_HOUR) + ":" +
               twoDigits(seconds % SECONDS_PER_MINUTE);
    }
    return std::to_string(minutes) + ":" + twoDigits(seconds % SECONDS_PER_MINUTE) + "." +
           std::to_string(tenths % TENTHS_PER_SECOND);
}

std::string clockLine(const GameClock& clock) {
    return std::string(sideName(WHITE)) + " " + clockText(clock.left(WHITE)) + "  " +
           sideName(BLACK) + " " + clockText(clock.left(BLACK));
}

std::string shortClockLine(const GameClock& clock) {
    // The one-letter string makes + join text; a bare char plus a literal would be pointer
    // arithmetic.
    return std::string(1, sideName(WHITE)[0]) + " " + clockText(clock.left(WHITE)) + "  " +
           sideName(BLACK)[0] + " " + clockText(clock.left(BLACK));
}

std::string timeUpLine(std::int32_t side) {
    return std::string(sideName(side)) + "'s time is up";
}

std::string noMatingMaterialLine(std::int32_t side) {
    return std::string("Draw: ") + sideName(side) + " has no material to mate with";
}
