#!/usr/bin/env python3
"""Plays many whole games through the real programs with random input and checks each one.

    checks/soak.py [--games N] [--build FOLDER] [--seed S] [--jobs J]

Each game runs in its own temporary folder with SaveGames/ and AITimings/, most through
orvant-d3 and every tenth through orvant, fed a random input stream: squares, commands,
garbage, NUL bytes and bytes above 127, CR and CR LF line ends, lines of megabytes, and an
end of input anywhere. Every game must end with status 0 within the time limit, print nothing
on standard error, and leave whole, consistent records (checks/check_records.py). Prints one
line per finding and a summary line; exits with status 1 on any finding.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_records  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIME_LIMIT = 120


def random_line(rng):
    kind = rng.random()
    if kind < 0.55:
        file = rng.choice("abcdefghABCDEFGHiz")
        return (file + rng.choice("123456789")).encode()
    if kind < 0.62:
        return rng.choice([b"l", b"X", b"L", b"x" if rng.random() < 0.2 else b"e2"])
    if kind < 0.72:
        return b""
    if kind < 0.97:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 24)))
    # One long line: any byte but a line end, which would make it millions of lines.
    return bytes([rng.choice([b for b in range(256) if b not in (10, 13)])]) * rng.randrange(
        1, 3_000_000)


def random_input(rng):
    lines = [random_line(rng) for _ in range(rng.randrange(0, 400))]
    ends = [b"\n", b"\r\n", b"\r"]
    stream = b"".join(line + rng.choice(ends) if rng.random() < 0.9 else line + b"\n"
                      for line in lines)
    if rng.random() < 0.3:
        stream = stream[:rng.randrange(len(stream) + 1)]  # the input ends anywhere
    return stream


def play(program, seed):
    rng = random.Random(seed)
    stream = random_input(rng)
    with tempfile.TemporaryDirectory(prefix="orvant-soak-") as folder:
        os.mkdir(os.path.join(folder, "SaveGames"))
        os.mkdir(os.path.join(folder, "AITimings"))
        output = os.path.join(folder, "out.txt")
        name = f"{os.path.basename(program)} seed {seed}"
        try:
            with open(output, "wb") as out:
                run = subprocess.run([program], input=stream, stdout=out,
                                     stderr=subprocess.PIPE, cwd=folder, timeout=TIME_LIMIT)
        except subprocess.TimeoutExpired:
            return [f"{name}: no end within {TIME_LIMIT} s"]
        faults = []
        if run.returncode != 0:
            faults.append(f"{name}: exit status {run.returncode}")
        if run.stderr:
            faults.append(f"{name}: standard error: {run.stderr[:200]!r}")
        faults += [f"{name}: {fault}"
                   for fault in check_records.check(folder, 1, output)]
        return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--games", type=int, default=300)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    programs = [os.path.join(args.build, "orvant" if game % 10 == 9 else "orvant-d3")
                for game in range(args.games)]
    findings = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = [pool.submit(play, program, args.seed * 100000 + game)
                for game, program in enumerate(programs)]
        for run in runs:
            findings += run.result()
    for finding in findings:
        print(finding)
    deep = sum(1 for program in programs if program.endswith("/orvant"))
    print(f"soak: {args.games} games with random input ({args.games - deep} orvant-d3, {deep} "
          f"orvant), {len(findings)} findings")
    sys.exit(1 if findings else 0)


if __name__ == "__main__":
    main()
