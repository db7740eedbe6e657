#!/usr/bin/env python3
"""Plays many whole games through the real programs with random input and checks each one.

    checks/soak.py [--games N] [--resumed N] [--build FOLDER] [--seed S] [--jobs J]

Each game runs in its own temporary folder with SaveGames/ and AITimings/, most through
orvant-d3 and every tenth through orvant, fed a random input stream: squares, commands,
garbage, NUL bytes and bytes above 127, CR and CR LF line ends, lines of megabytes, and an
end of input anywhere. Every game must end with status 0 within the time limit, print nothing
on standard error, and leave whole, consistent records (checks/check_records.py). Prints one
line per finding and a summary line; exits with status 1 on any finding.

Then the resume differential: --resumed games of random moves through orvant-d3, each cut at
a random turn (its saved game as the game leaves it, or its record's first turns as a game
stopped during the computer's think leaves it) and resumed with the rest of its input, must
end exactly as the game played in one go: the same saved game, the same turns on the screen.
"""

import argparse
import concurrent.futures
import os
import random
import re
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


HUMAN_PROMPTS = (b"HUMAN 1 :Enter the piece to move:", b"HUMAN 1 :Enter the Destination:")


def moves_input(rng):
    """Squares, mostly of pieces that can move, some refused, and no l, whose lasting effect
    a saved game does not hold; the game ends with x or at the end of input."""
    lines = []
    for _ in range(rng.randrange(20, 600)):
        kind = rng.random()
        if kind < 0.6:
            # A piece of WHITE's first ranks and a square ahead of it: often a move.
            file = rng.choice("abcdefgh")
            rank = rng.choice("12")
            lines += [file + rank, rng.choice("abcdefgh") + str(int(rank) + rng.choice([1, 2]))]
        elif kind < 0.9:
            lines.append(rng.choice("abcdefgh") + rng.choice("12345678"))
        elif kind < 0.995:
            lines.append(rng.choice(["", "z9", "e", "E2", "\x01\x02"]))
        else:
            lines.append("x")
    return [line.encode() for line in lines]


def run_game(program, folder, arguments, lines):
    run = subprocess.run([program] + arguments, input=b"".join(l + b"\n" for l in lines),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=folder,
                         timeout=TIME_LIMIT)
    return run


def saved_games(folder, except_name=None):
    names = sorted(n for n in os.listdir(os.path.join(folder, "SaveGames")) if n != except_name)
    return [os.path.join(folder, "SaveGames", n) for n in names]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def turns_from(transcript, turn):
    """The transcript from turn `turn`'s header to the total time, the thinks' seconds masked."""
    start = transcript.find(b"Move Count #%d\n" % turn)
    end = transcript.find(b"Total Game Time")
    if start < 0:
        return b""
    return re.sub(rb"computer done in -?[0-9]+ seconds", b"computer done in _ seconds",
                  transcript[start:end])


def resumed_game(program, seed):
    rng = random.Random(seed)
    lines = moves_input(rng)
    name = f"resumed game seed {seed}"
    with tempfile.TemporaryDirectory(prefix="orvant-resume-") as folder:
        for record in ("SaveGames", "AITimings"):
            os.mkdir(os.path.join(folder, record))
        whole = run_game(program, folder, [], lines)
        if whole.returncode != 0 or whole.stderr:
            return [f"{name}: the whole game: status {whole.returncode} {whole.stderr[:200]!r}"]
        [whole_path] = saved_games(folder)
        whole_text = read(whole_path)
        os.remove(whole_path)
        turns = whole_text.count(b"<move>")
        if turns < 1:
            return None  # nothing to cut
        cut = rng.randrange(1, turns + 1)
        # Lines read before the human's next turn: one a prompt.
        human_next = cut + 1 if cut % 2 == 0 else cut + 2
        header = whole.stdout.find(b"Move Count #%d\n" % human_next)
        before = whole.stdout[:header] if header >= 0 else whole.stdout
        read_lines = sum(before.count(prompt) for prompt in HUMAN_PROMPTS)
        if cut % 2 == 0:
            first = run_game(program, folder, [], lines[:read_lines] + [b"x"])
            [cut_path] = saved_games(folder)
            if first.returncode != 0 or read(cut_path).count(b"<move>") != cut:
                return [f"{name}: the game cut after {cut} turns saved something else"]
        else:
            cut_path = os.path.join(folder, "SaveGames", "cut.xml")
            end = 0
            for _ in range(cut):
                end = whole_text.index(b"    </move>\n", end) + len(b"    </move>\n")
            with open(cut_path, "wb") as out:
                out.write(whole_text[:end] + b"</moveset>\n")
        cut_text = read(cut_path)
        resumed = run_game(program, folder, ["--resume", cut_path], lines[read_lines:])
        faults = []
        if resumed.returncode != 0 or resumed.stderr:
            faults.append(f"{name}: resumed after {cut} turns: status {resumed.returncode} "
                          f"{resumed.stderr[:200]!r}")
        after = saved_games(folder, os.path.basename(cut_path))
        if len(after) != 1 or read(after[0]) != whole_text:
            faults.append(f"{name}: resumed after {cut} turns, its saved game differs")
        if turns_from(resumed.stdout, cut + 1) != turns_from(whole.stdout, cut + 1):
            faults.append(f"{name}: resumed after {cut} turns, its turns differ on the screen")
        if read(cut_path) != cut_text:
            faults.append(f"{name}: the resumed file changed")
        return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--games", type=int, default=300)
    parser.add_argument("--resumed", type=int, default=150)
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
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = [pool.submit(resumed_game, os.path.join(args.build, "orvant-d3"),
                            args.seed * 100000 + game) for game in range(args.resumed)]
        results = [run.result() for run in runs]
        resume_findings = [finding for result in results if result for finding in result]
        compared = sum(1 for result in results if result is not None)
    for finding in resume_findings:
        print(finding)
    print(f"soak: {compared} of {args.resumed} random games (the others made no turn) cut at a "
          f"random turn and resumed against the games played in one go, "
          f"{len(resume_findings)} findings")
    sys.exit(1 if findings or resume_findings else 0)


if __name__ == "__main__":
    main()
