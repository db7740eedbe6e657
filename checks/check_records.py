#!/usr/bin/env python3
"""Checks the record files a game left in a folder: whole, well-formed and consistent.

    checks/check_records.py FOLDER [--expect-saved N] [--output FILE]

FOLDER holds SaveGames/ and AITimings/ as the game saw them. Every saved game must be
well-formed XML (read with a real XML parser) whose moves are numbered 1..n; the AI timing
file, where there is one, must be well-formed too, its entries numbered 1..n, and each side's
total equal the sum of that side's entries. No temporary file may be left behind. With
--output, the game's console output is read as well: a "saved into:" line must name a file
that exists and passed the checks. Prints what is wrong and exits with status 1, else 0.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def record_format():
    """The names records/record_format.h gives the saved game's parts, by constant name."""
    with open(os.path.join(ROOT, "records", "record_format.h")) as header:
        return dict(re.findall(r'constexpr const char\* (\w+) = "([^"]*)";', header.read()))


FORMAT = record_format()
TIMING = re.compile(r"^ Rec# (-?\d+) - Brain: .* Faction: (\w+) tranversed -?\d+ nodes with "
                    r"timing: (-?\d+)$")
RESULT = re.compile(r"^(BLACK|WHITE):Total Seek Time: (-?\d+) Avg Seek Time Per Move: \S+ "
                    r"Avg Seek Time per Node : \S+$")


def saved_game_faults(path):
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        return [f"{path}: not well-formed: {error}"]
    if root.tag != FORMAT["MOVESET"]:
        return [f"{path}: root element is {root.tag}"]
    faults = []
    for number, move in enumerate(root, start=1):
        index = move.findtext(FORMAT["INFO"] + "/" + FORMAT["MOVE_INDEX"])
        if (move.tag != FORMAT["MOVE"] or move.findtext(FORMAT["COORDINATES"]) is None
                or index != str(number)):
            faults.append(f"{path}: move {number} is malformed or numbered {index}")
    return faults


def ai_timings_faults(path):
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        return [f"{path}: not well-formed: {error}"]
    faults = []
    entries = [line.strip("\n") for line in (root.findtext("aitimes") or "").splitlines()
               if line.strip()]
    sums = {"BLACK": 0, "WHITE": 0}
    for number, line in enumerate(entries, start=1):
        match = TIMING.match(line[8:]) if line.startswith(" " * 8) else None
        if match is None or match.group(1) != str(number):
            faults.append(f"{path}: entry {number} is malformed: {line!r}")
            continue
        if match.group(2) in sums:
            sums[match.group(2)] += int(match.group(3))
    results = [line.strip() for line in (root.findtext("aitimeresults") or "").splitlines()
               if line.strip()]
    if [RESULT.match(line).group(1) if RESULT.match(line) else None for line in results] != [
            "BLACK", "WHITE"]:
        return faults + [f"{path}: result lines are malformed: {results!r}"]
    for line in results:
        side, total = RESULT.match(line).groups()
        if int(total) != sums[side]:
            faults.append(f"{path}: {side} total {total} is not the sum {sums[side]}")
    return faults


def check(folder, expect_saved, output):
    faults = []
    saved = os.path.join(folder, "SaveGames")
    timings = os.path.join(folder, "AITimings", "AITimings.txt")
    written = set()
    for sub in ("SaveGames", "AITimings"):
        path = os.path.join(folder, sub)
        if os.path.isdir(path):
            faults += [f"{path}/{name}: temporary file left behind"
                       for name in os.listdir(path) if ".tmp-" in name]
    if os.path.isdir(saved):
        games = [name for name in os.listdir(saved)
                 if name.endswith(FORMAT["EXTENSION"]) and os.path.isfile(os.path.join(saved, name))]
        for name in games:
            path = os.path.join(saved, name)
            game_faults = saved_game_faults(path)
            faults += game_faults
            if not game_faults:
                written.add(os.path.join("SaveGames", name))
        if expect_saved is not None and len(games) != expect_saved:
            faults.append(f"{saved}: {len(games)} saved games, expected {expect_saved}")
    if os.path.isfile(timings) and not os.path.islink(timings):
        timing_faults = ai_timings_faults(timings)
        faults += timing_faults
        if not timing_faults:
            written.add(os.path.join("AITimings", "AITimings.txt"))
    if output is not None:
        with open(output, "rb") as stream:
            text = stream.read().decode("latin-1")
        for claimed in re.findall(r"(?:Game|AI Timings) saved into:([^\n]*)\n", text):
            if claimed not in written:
                faults.append(f"reported as saved, but not a whole record: {claimed}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--expect-saved", type=int)
    parser.add_argument("--output")
    args = parser.parse_args()
    faults = check(args.folder, args.expect_saved, args.output)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
