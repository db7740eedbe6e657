#!/usr/bin/env python3
"""Prints how soon the strong brain at full strength finds each mate of checks/mate_positions.txt.

    checks/mate_time.py [--build FOLDER] [--seconds S] [--threads N] [--each]

Each position is given to orvant-engine under UCI (`Brain` strong, one thread unless --threads,
a new game before each) with `go movetime` of the bound (default 1 s). Its time to the mate is
the `time` of the first `info` line whose score is the position's mate at its distance with the
position's mating move first in the line; the mate counts as found when that line came within
the bound and the `bestmove` is that move. A line for each mate missed (and with --each for
each found), then one of how many were found and the slowest time. Status 1 when a mate is not
found within the bound.
"""

import argparse
import os
import sys

# The engine's pipes are the shared helper's; no bytecode is left in the tree.
sys.dont_write_bytecode = True
from uci_engine import UciEngine  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
POSITIONS = os.path.join(ROOT, "checks", "mate_positions.txt")


def read_positions(path):
    """(fen, move, mate distance, description) for each line that is not a comment."""
    positions = []
    with open(path) as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fen, move, distance, shows = (field.strip() for field in line.split(";", 3))
            positions.append((fen, move, int(distance), shows))
    return positions


class MateEngine(UciEngine):
    def think(self, fen, seconds):
        """The (time in ms, score, first move) of every info line with a line, and the move."""
        self.send("ucinewgame")
        self.ready("fen " + fen)
        self.send(f"go movetime {int(seconds * 1000)}")
        infos = []
        while True:
            line = self.wait_for("")
            if line is None:
                sys.exit("mate_time.py: the engine ended before its bestmove")
            words = line.split()
            if words[0] == "bestmove":
                return infos, words[1]
            if words[0] == "info" and "pv" in words and "score" in words:
                at = words.index("score")
                infos.append((int(words[words.index("time") + 1]),
                              " ".join(words[at + 1:at + 3]), words[words.index("pv") + 1]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--seconds", type=float, default=1.0)
    parser.add_argument("--threads", type=int, default=1)
    parser.add_argument("--each", action="store_true", help="a line for every mate found too")
    options = parser.parse_args()
    engine = MateEngine(os.path.join(options.build, "orvant-engine"),
                        {"Brain": "strong", "Threads": options.threads})
    positions = read_positions(POSITIONS)
    missed = 0
    worst = 0
    for fen, move, distance, shows in positions:
        infos, played = engine.think(fen, options.seconds)
        wanted = f"mate {distance}"
        times = [time for time, score, first in infos if score == wanted and first == move]
        if times and times[0] <= options.seconds * 1000 and played == move:
            worst = max(worst, times[0])
            if options.each:
                print(f"mate in {distance} in {times[0]:4d} ms: {move} ({shows})")
        else:
            missed += 1
            last = infos[-1][1] if infos else "no score"
            print(f"MISSED mate in {distance}: played {played}, {last}, not {move} ({shows}): {fen}")
    engine.close()
    print(f"mate_time.py: {len(positions) - missed} of {len(positions)} mates in two and three "
          f"found within {options.seconds:g} s on {options.threads} thread(s), the slowest in "
          f"{worst} ms")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
