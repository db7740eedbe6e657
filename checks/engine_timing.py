#!/usr/bin/env python3
"""Prints how soon orvant-engine answers under UCI, the times a front end counts on.

    checks/engine_timing.py [--build FOLDER] [--runs N]

For each of a few positions (the start, Kiwipete, a middlegame with castled kings): the time
from sending `go movetime 1000` to reading its `bestmove`, on one thread and on the default
threads, and the time from sending `stop` during `go infinite` (after 0.3, 0.7 and 1.5 s of
search, so that a deep depth is under way) to reading its `bestmove`. One line a measurement,
then the worst of each kind against its bound: 1.05 s for the move time, 50 ms for the stop.
Status 1 when a bound is exceeded or an answer is missing.
"""

import argparse
import os
import sys
import time

# The engine's pipes are the shared helper's; no bytecode is left in the tree.
sys.dont_write_bytecode = True
from uci_engine import UciEngine  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
POSITIONS = {
    "start": "startpos",
    "kiwipete": "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "castled": "fen r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
}
MOVE_TIME_BOUND = 1.05
STOP_BOUND = 0.050


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=2)
    options = parser.parse_args()
    program = os.path.join(options.build, "orvant-engine")
    worst_move_time = 0.0
    worst_stop = 0.0
    missing = 0
    for threads, label in ((1, "1 thread"), (None, "default threads")):
        engine = UciEngine(program, {} if threads is None else {"Threads": threads})
        for name, position in POSITIONS.items():
            for run in range(options.runs):
                engine.ready(position)
                sent = time.monotonic()
                engine.send("go movetime 1000")
                answer = engine.wait_for("bestmove")
                spent = time.monotonic() - sent
                missing += answer is None
                worst_move_time = max(worst_move_time, spent)
                print(f"movetime 1000, {label}, {name}, run {run + 1}: {spent:.3f} s ({answer})")
            for searched in (0.3, 0.7, 1.5):
                engine.ready(position)
                engine.send("go infinite")
                time.sleep(searched)
                sent = time.monotonic()
                engine.send("stop")
                answer = engine.wait_for("bestmove")
                spent = time.monotonic() - sent
                missing += answer is None
                worst_stop = max(worst_stop, spent)
                print(f"stop after {searched} s of go infinite, {label}, {name}: "
                      f"{spent * 1000:.1f} ms ({answer})")
        engine.close()
    print(f"worst movetime 1000 answer: {worst_move_time:.3f} s (bound {MOVE_TIME_BOUND} s); "
          f"worst stop answer: {worst_stop * 1000:.1f} ms (bound {STOP_BOUND * 1000:.0f} ms); "
          f"{missing} answers missing")
    return 0 if worst_move_time <= MOVE_TIME_BOUND and worst_stop <= STOP_BOUND and not missing else 1


if __name__ == "__main__":
    sys.exit(main())
