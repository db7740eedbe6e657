#pragma once

#include <string>

#include "records/replay.h"

// One replayed turn as the outputs see it: the position before it, the turn as the file
// records it, whether the rules took it, and the position after it.
struct ReplayedTurn {
    const ReplayPosition& before;
    const RecordedTurn& recorded;
    bool played;
    const ReplayPosition& after;
};

// One way of showing a replayed game (the boards, FEN, PGN, the page). The replay hands it
// the start, each turn in order, then the end; it writes to the stream it was made with.
class ReplayOutput {
  public:
    virtual ~ReplayOutput() = default;

    // The file has shown itself a saved game; `start` is the position before its first turn,
    // and the human played `humanSide`.
    virtual void start(const ReplayPosition& start, int humanSide) {
        (void)start;
        (void)humanSide;
    }

    virtual void turn(const ReplayedTurn& turn) = 0;

    // After the last turn replayed; `whole` is false when a fault stopped the replay, and
    // `final` is then the position before the turn at fault.
    virtual void finish(const ReplayPosition& final, bool whole) {
        (void) final;
        (void)whole;
    }
};

// Replays the saved game at `path` into `output`; a file that is no saved game at all gives
// no call, not even start and finish. True when every turn replays; otherwise false with
// `fault` saying where.
bool replayInto(const std::string& path, ReplayOutput& output, ReadFault& fault);
