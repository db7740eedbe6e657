#!/usr/bin/env python3
"""Prints how well `--time` spends its bound, for one build or a build and its baseline.

    checks/time_use.py [--build FOLDER] [--baseline FOLDER] [--bounds 1 2] [--threads 1 6]
                       [--rules default standard] [--cores-one 2] [--cores-six 8-13]

The thinks are those of a game: the positions the computer met, thought over in turn by one
`orvant-bench think --time T --depth 8`, so that one engine remembers from one think to the
next as the game's does. Under the game's own rules the game is WHITE's moves of
compare_speed.py's scripted game; under the rules of chess, games in which WHITE plays the
hint (`h` under --extra-keys) at depths 4, 3 and 2, in turn until there are 45 positions.
Both are played on the build's own game, in a temporary folder, and replayed as FEN. For each rule set,
thread count and bound, and for each build (the baseline first, then the build, on the same
cores):

- begun-finished: of the thinks that begin a depth after the first, the share in which every
  depth begun finished. A think whose answer came at 97% of its bound or later is counted as
  one that began a depth it then gave up (a finished depth followed by a skip that late is
  counted so too: this errs against the figure).
- skip median: the median answer time, as a share of the bound, of the thinks that ended
  without beginning their next depth (before depth 8, and not given up).
- the depths reached, and with a baseline the positions where the build reached a lower
  depth than the baseline's run before it, or a deeper one; with --repeats 2 or more, the
  same for the baseline's second run against its first: a depth that finishes near the bound
  finishes or not by the load of the machine, whatever the rule.

Figures only; nothing is asserted. The runs take up to (bound x positions x builds) seconds.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTED_GAME = (
    "e2e4 d2d4 g1f3 b1c3 c1g5 g5h4 a1b1 b1b2 d1d3 d3d4 f1b5 e4d5 b2b5 e1d2 b5b4 d4e3 e3e1 e1e6 "
    "d5e6 h1a1 c3b5 f3e5 h2h3 h4g3 a1h1 d2d3 d3e2 b5c7 h1d1 f2g3 d1d6 a2a4 c2c4 e2f3 f3g4 h3h4 "
    "g4h3 g3g4 h3g2 g2g1 g1h2 h2h1 h1g2 g2h3 h3g3").split()
MAX_DEPTH = 8
LATE = 0.97


POSITIONS = 45


def computer_positions(build, records):
    """The positions BLACK, the computer, thought over in the game saved in `records`."""
    saves = os.path.join(records, "SaveGames")
    (saved,) = os.listdir(saves)
    fens = subprocess.run([os.path.join(build, "orvant-replay"), "--fen",
                           os.path.join(saves, saved)],
                          capture_output=True, text=True, check=True).stdout.splitlines()
    return [fen for fen in fens if fen.split()[1] == "b"]


def hinted_game(build, depth, records):
    """A game under the rules of chess in which WHITE plays the hint at `depth`."""
    process = subprocess.Popen([os.path.join(build, "orvant"), "--rules", "standard",
                                "--extra-keys", "--depth", str(depth), "--records", records],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                               bufsize=1)
    try:
        for _ in range(POSITIONS):
            process.stdin.write("h\n")
            process.stdin.flush()
            hint = next((line.split("Hint: ")[1].strip() for line in process.stdout
                         if "Hint: " in line), "none")
            if hint.startswith("none"):
                break
            process.stdin.write(hint + "\n")
            process.stdin.flush()
        process.stdin.write("x\n")
        process.stdin.close()
    except BrokenPipeError:
        pass  # the game ended
    process.stdout.read()
    process.wait()


def game_positions(build, rules):
    """The positions the computer thought over, in turn, as FEN."""
    if rules != "standard":
        with tempfile.TemporaryDirectory() as records:
            moves = "".join(f"{move[:2]}\n{move[2:]}\n" for move in SCRIPTED_GAME) + "x\n"
            subprocess.run([os.path.join(build, "orvant"), "--records", records], input=moves,
                           capture_output=True, text=True, check=True)
            return computer_positions(build, records)
    positions = []
    for depth in (4, 3, 2):
        with tempfile.TemporaryDirectory() as records:
            hinted_game(build, depth, records)
            positions += computer_positions(build, records)
        if len(positions) >= POSITIONS:
            break
    return positions[:POSITIONS]


def thinks(build, positions, rules, threads, bound, cores):
    """(depth, milliseconds) of each position's think."""
    command = ["taskset", "-c", cores, os.path.join(build, "orvant-bench"), "think",
               "--time", str(bound), "--depth", str(MAX_DEPTH), "--threads", str(threads)]
    if rules == "standard":
        command += ["--rules", "standard"]
    out = subprocess.run(command, input="\n".join(positions) + "\n", capture_output=True,
                         text=True, check=True).stdout
    found = re.findall(r"^best=\S+ score=\S+ nodes=\d+ depth=(\d+) ms=(\d+)", out, re.MULTILINE)
    if len(found) != len(positions):
        sys.exit(f"{build}: {len(found)} results for {len(positions)} positions")
    return [(int(depth), int(ms)) for depth, ms in found]


def figures(results, bound):
    """The share of thinks beginning a later depth that finished all they began, the median
    skip time as a share of the bound, and how many thinks each counts."""
    late = bound * 1000 * LATE
    began = [r for r in results if r[0] > 1 or r[1] >= late]
    finished = [r for r in began if r[1] < late]
    skipped = [ms / (bound * 1000) for depth, ms in results if depth < MAX_DEPTH and ms < late]
    share = len(finished) / len(began) if began else float("nan")
    median = statistics.median(skipped) if skipped else float("nan")
    return share, len(finished), len(began), median, len(skipped)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--baseline", help="a build folder of the tree to compare with")
    parser.add_argument("--bounds", nargs="+", type=float, default=[1, 2])
    parser.add_argument("--threads", nargs="+", type=int, default=[1, 6])
    parser.add_argument("--rules", nargs="+", default=["default", "standard"])
    parser.add_argument("--cores-one", default="2")
    parser.add_argument("--cores-six", default="8-13")
    parser.add_argument("--positions", type=int, default=0, help="only the first N positions")
    parser.add_argument("--repeats", type=int, default=1,
                        help="runs of each build, alternated; with 2 or more, the baseline's "
                             "second run against its first shows what the machine's noise moves")
    options = parser.parse_args()
    builds = ([("before", options.baseline)] if options.baseline else []) + [
        ("after", options.build)]
    for rules in options.rules:
        positions = game_positions(options.build, rules)
        if options.positions:
            positions = positions[:options.positions]
        print(f"{rules}: {len(positions)} positions of a game, one engine a run", flush=True)
        for threads in options.threads:
            cores = options.cores_one if threads == 1 else options.cores_six
            for bound in options.bounds:
                reached = {}
                for run in range(options.repeats):
                    for name, build in builds:
                        results = thinks(build, positions, rules, threads, bound, cores)
                        reached[name, run] = [depth for depth, _ in results]
                        share, done, began, median, skips = figures(results, bound)
                        depths = " ".join(str(d) for d in reached[name, run])
                        print(f"{rules:8} {threads} thr --time {bound:g} {name:6} run {run + 1}: "
                              f"begun-finished {share:6.1%} ({done}/{began})  skip median "
                              f"{median:5.1%} of the bound ({skips} thinks)  depths {depths}",
                              flush=True)
                    if options.baseline:
                        compare(f"{rules:8} {threads} thr --time {bound:g} run {run + 1}: after",
                                reached["before", run], reached["after", run])
                if options.baseline and options.repeats > 1:
                    compare(f"{rules:8} {threads} thr --time {bound:g} the noise: before run 2",
                            reached["before", 0], reached["before", 1])


def compare(label, before, after):
    lower = [i for i, (b, a) in enumerate(zip(before, after)) if a < b]
    deeper = [i for i, (b, a) in enumerate(zip(before, after)) if a > b]
    print(f"{label} lower than before run on {len(lower)} positions {lower}, deeper on "
          f"{len(deeper)} {deeper}", flush=True)

if __name__ == "__main__":
    main()
