#!/usr/bin/env python3
"""Prints how far the game's thinks in time run past their bound, the computer's and the hint's.

    checks/time_bound.py [--build FOLDER] [--bound 0.5] [--moves 10] [--cores 0,1]

The game is driven through a pipe, as a player would type: at each of the human's piece
prompts `h` is typed under --extra-keys, and the hint's move is then played, so that the
computer answers it. A hint's think is timed from typing `h` to reading its `Hint:` line; the
computer's from reading its thinking line to reading the line that says it is done. Each
rule set is played with 1 and 64 threads on the cores given (two by default), with the alarm
thread that stops a think at its time, and with it refused, as orvant-bench's check refuses it
(`ulimit -s 2000000; ulimit -v 1500000`: no thread can be given its stack). The most threads
the game had at once are read from /proc while it plays, which shows whether the refusal
held (one thread: neither the alarm nor a helper started). One line a case with the worst
overshoot past the bound of each kind of think, then the worst of all against bound + 50 ms.
Figures only: status 0 whatever they are, 1 when a game went otherwise than expected.
"""

import argparse
import os
import re
import select
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARGIN = 0.050
STALL = 60  # seconds without output: the game went otherwise than this script expects
REFUSED = "ulimit -s 2000000; ulimit -v 1500000; exec "
PROMPT = "HUMAN 1 :Enter the piece to move:    "


def thread_count(pid):
    try:
        return len(os.listdir(f"/proc/{pid}/task"))
    except OSError:
        return 0


def typed(hint, rules):
    """The hint as a line to type: its SAN under chess, "E2 to E4" as e2e4 otherwise."""
    if rules == "standard":
        return hint
    squares = re.fullmatch(r"([A-H][1-8]) to ([A-H][1-8])", hint)
    return (squares[1] + squares[2]).lower() if squares else None


def play(build, rules, threads, refused, bound, moves, cores):
    """Plays one game: the seconds of each hint and each computer think, and the most threads
    seen at once."""
    with tempfile.TemporaryDirectory() as records:
        game = [os.path.join(build, "orvant"), "--time", str(bound), "--threads", str(threads),
                "--extra-keys", "--records", records]
        if rules == "standard":
            game += ["--rules", "standard"]
        line = " ".join(f"'{part}'" for part in game)
        command = ["taskset", "-c", cores, "bash", "-c", (REFUSED if refused else "exec ") + line]
        process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        hints, thinks, most = [], [], 0
        text, seen = "", 0
        typed_at = thinking_at = None
        played, moved = 0, False  # moved: the hint's move typed, the computer's answer awaited
        last = time.monotonic()
        while True:
            ready, _, _ = select.select([process.stdout], [], [], 0.005)
            most = max(most, thread_count(process.pid))
            if not ready:
                if time.monotonic() - last > STALL:
                    process.kill()
                    process.wait()
                    if played == moves:
                        print(f"{rules} {threads} threads: the game did not end at x and the "
                              f"end of its input, after:\n{text[-300:]}", file=sys.stderr)
                        return hints, thinks, most
                    sys.exit(f"{rules} {threads} threads: the game waits for what this script "
                             f"does not give it, after:\n{text[-600:]}")
                continue
            last = time.monotonic()
            chunk = os.read(process.stdout.fileno(), 65536)
            now = time.monotonic()
            if not chunk:
                break
            text += chunk.decode(errors="replace")
            # Each event is looked for in the text not yet looked at.
            while True:
                rest = text[seen:]
                if thinking_at is None and "Computer:Thinking......" in rest:
                    thinking_at = now
                    seen += rest.index("Computer:Thinking......") + 1
                    continue
                done = re.search(r"Depth \d+ computer done in", rest)
                if thinking_at is not None and done:
                    thinks.append(now - thinking_at)
                    thinking_at = None
                    moved = False
                    seen += done.end()
                    continue
                hint = re.search(r"Hint: ([^\n]*)\n", rest)
                if typed_at is not None and hint:
                    hints.append(now - typed_at)
                    typed_at = None
                    seen += hint.end()
                    move = typed(hint[1], rules)
                    if move is None:
                        process.stdin.write(b"x\n")
                        process.stdin.close()
                    else:
                        process.stdin.write(move.encode() + b"\n")
                        process.stdin.flush()
                        moved = True
                    continue
                if rest.endswith("press ENTER to exit...") and not process.stdin.closed:
                    process.stdin.close()  # the game ended by its rules before the moves ran out
                    break
                if typed_at is None and not moved and rest.endswith(PROMPT):
                    seen = len(text)
                    if played == moves:
                        process.stdin.write(b"x\n")
                        process.stdin.close()
                    else:
                        played += 1
                        process.stdin.write(b"h\n")
                        process.stdin.flush()
                        typed_at = time.monotonic()
                break
        process.wait()
        if process.returncode != 0:
            sys.exit(f"{rules} {threads} threads: the game ended with status "
                     f"{process.returncode}")
    return hints, thinks, most


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--bound", type=float, default=0.5)
    parser.add_argument("--moves", type=int, default=10)
    parser.add_argument("--cores", default="0,1")
    options = parser.parse_args()
    worst = 0.0
    for rules in ("default", "standard"):
        for threads in (1, 64):
            for refused in (False, True):
                hints, thinks, most = play(options.build, rules, threads, refused,
                                           options.bound, options.moves, options.cores)
                over_hint = max(hints) - options.bound if hints else float("nan")
                over_think = max(thinks) - options.bound if thinks else float("nan")
                worst = max(worst, over_hint, over_think)
                alarm = "alarm refused" if refused else "alarm thread "
                print(f"{rules:8} {threads:2} threads {alarm}: {len(hints)} hints worst "
                      f"{over_hint * 1000:+7.1f} ms, {len(thinks)} thinks worst "
                      f"{over_think * 1000:+7.1f} ms past {options.bound:g} s; at most "
                      f"{most} threads at once", flush=True)
    verdict = "within" if worst <= MARGIN else "BEYOND"
    print(f"worst overshoot {worst * 1000:+.1f} ms: {verdict} the bound + "
          f"{MARGIN * 1000:.0f} ms")


if __name__ == "__main__":
    main()
