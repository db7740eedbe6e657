#!/usr/bin/env python3
"""Prints the peak memory of reading the largest saved game the reader takes.

    checks/reader_memory.py [--build FOLDER]
    checks/reader_memory.py --make FOLDER

Makes two files of the reader's largest size (64 MB): a whole saved game of knights going out
and back, and one of nothing but line ends. Then runs orvant-replay --fen and orvant --resume
(which goes on to save the game again) on each, and prints the peak resident set size of each
run, one line a run. A file of line ends must cost no more than the saved game of its size, and going on with
the game no more than a quarter over replaying it.
With --make it only writes the two files into FOLDER, for checks/bad_surroundings.sh.
"""

import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LARGEST = 64 << 20  # the reader's limit, MAX_SAVED_GAME_BYTES
CYCLE = [("(G,1)-(F,3)", "WHITE"), ("(G,8)-(F,6)", "BLACK"), ("(F,3)-(G,1)", "WHITE"),
         ("(F,6)-(G,8)", "BLACK")]


def turn_text(index):
    coordinates, side = CYCLE[(index - 1) % 4]
    return (f"    <move>\n        <coordinates>{coordinates}</coordinates>\n        <info>\n"
            f"            <moveindex>{index}</moveindex>\n"
            f"            <faction>{side}</faction>\n"
            f"            <piecetype>KNIGHT</piecetype>\n        </info>\n    </move>\n")


def make_files(folder):
    """The largest saved game with an even number of turns, and line ends of its size."""
    game = os.path.join(folder, "largest.xml")
    size = len("<moveset>\n</moveset>\n")
    turns = []
    index = 1
    while True:
        pair = turn_text(index) + turn_text(index + 1)
        if size + len(pair) > LARGEST:
            break
        turns.append(pair)
        size += len(pair)
        index += 2
    with open(game, "w") as out:
        out.write("<moveset>\n" + "".join(turns) + "</moveset>\n")
    with open(os.path.join(folder, "line-ends.xml"), "wb") as out:
        out.write(b"\n" * size)
    return size, index - 1


def peak_rss(command, folder, stdin):
    """The exit status and the peak resident set size in MB of one run."""
    with open(os.devnull, "wb") as nothing:
        process = subprocess.Popen(command, cwd=folder, stdin=subprocess.PIPE, stdout=nothing,
                                   stderr=nothing)
        process.stdin.write(stdin)
        process.stdin.close()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--make", metavar="FOLDER")
    args = parser.parse_args()
    if args.make:
        make_files(args.make)
        return
    build = os.path.abspath(args.build)
    with tempfile.TemporaryDirectory(prefix="orvant-reader-memory-") as folder:
        size, turns = make_files(folder)
        os.mkdir(os.path.join(folder, "SaveGames"))
        os.mkdir(os.path.join(folder, "AITimings"))
        print(f"reader memory: files of {size} bytes (the largest taken is {LARGEST}); "
              f"the saved game holds {turns} turns")
        peaks = {}
        for name in ("largest.xml", "line-ends.xml"):
            for program, command, stdin in (
                    ("orvant-replay --fen", [os.path.join(build, "orvant-replay"), "--fen"], b""),
                    ("orvant --resume", [os.path.join(build, "orvant"), "--resume"],
                     b"x\n")):
                status, peak = peak_rss(command + [name], folder, stdin)
                peaks[(program, name)] = peak
                print(f"reader memory: {program} {name}: peak RSS {peak:.0f} MB, "
                      f"status {status}")
        dearer = [program for program, name in peaks if name == "line-ends.xml" and
                  peaks[(program, name)] > peaks[(program, "largest.xml")]]
        if dearer:
            print(f"reader memory: line ends cost more than the saved game for {dearer}")
            sys.exit(1)
        # Going on with a game holds what replaying it holds, and little more: no copy of the
        # game per turn.
        replayed = peaks[("orvant-replay --fen", "largest.xml")]
        resumed = peaks[("orvant --resume", "largest.xml")]
        if resumed > 1.25 * replayed:
            print(f"reader memory: --resume takes {resumed:.0f} MB where the replay takes "
                  f"{replayed:.0f} MB")
            sys.exit(1)


if __name__ == "__main__":
    main()
