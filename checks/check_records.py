#!/usr/bin/env python3
"""Checks the record files a game left in a folder: whole, well-formed and consistent.

    checks/check_records.py FOLDER [--expect-saved N] [--output FILE [--records NAME]]

FOLDER holds SaveGames/ and AITimings/ as the game saw them. Every saved game must be
well-formed XML (read with a real XML parser) whose moves are numbered 1..n, and plain UTF-8
as the game writes it: no byte-order mark, reference, CDATA section, comment or declaration;
the elements before the moves (the rules, the human side, the start position, the clock, the
turn draws are declared from, in that order) must be as the game writes them, a start position
the six fields of a FEN record with one king a side, the turn draws are declared from one of a
game of chess, no later than the turn after its last; a game on clocks must name each move's
time left; the AI timing file, where there is one, must be well-formed too, its entries
numbered 1..n,
and each side's total equal the sum of that side's entries. No temporary file may be left
behind. With --output, the game's console output is read as well: a "saved into:" line must
name a file that exists and passed the checks, and no line naming a record may hold a raw
control byte. With --records, NAME is the folder the game was given as --records (FOLDER is
where it leads): the lines then name the records under NAME, its control bytes escaped as the
game escapes a name. Prints what is wrong and exits with status 1, else 0.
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


# What XML allows but the game never writes into a saved game.
UNWRITTEN = [(b"\xef\xbb\xbf", "a byte-order mark"), (b"&", "a reference"),
             (b"<![CDATA[", "a CDATA section"), (b"<!--", "a comment"), (b"<?", "a declaration"),
             (b"<!DOCTYPE", "a document type")]
RECORD_LINE = re.compile(rb"saved into|cannot be made")
# The elements a saved game may begin with, in their order, and the texts each may hold.
SETTINGS = [(FORMAT["RULES"], re.compile(FORMAT["CHESS_RULES_TEXT"] + "$")),
            (FORMAT["HUMAN_SIDE"], re.compile("BLACK$")),
            (FORMAT["START_POSITION"], re.compile(
                r"((?:[pnbrqkPNBRQK1-8]+/){7}[pnbrqkPNBRQK1-8]+) [wb] (?:-|(?=[KQkq])K?Q?k?q?) "
                r"(?:-|[a-h][36]) (?:0|[1-9]\d*) [1-9]\d*$")),
            # A time control as the game writes one: minutes with at most two decimals, whole
            # seconds.
            (FORMAT["CLOCK"], re.compile(r"(0|[1-9][0-9]*)(\.[0-9]?[1-9])?\+(0|[1-9][0-9]*)$")),
            (FORMAT["DRAWS_FROM"], re.compile(r"[1-9]\d*$"))]


def start_position_fault(fen):
    """What is wrong with a start position's placement beyond its form, or None."""
    placement = fen.split(" ")[0]
    for rank in placement.split("/"):
        if sum(int(c) if c.isdigit() else 1 for c in rank) != 8:
            return f"start position {fen!r}: a rank does not describe 8 squares"
    for king in "Kk":
        if placement.count(king) != 1:
            return f"start position {fen!r}: {placement.count(king)} of {king}, not one"
    return None


def printable(name):
    """The name as the game shows it (common/printable_name.cpp), as bytes: control bytes (C0,
    DEL and the C1 range as UTF-8) and bytes of no valid UTF-8 sequence become \\xHH."""
    out = b""
    at = 0
    while at < len(name):
        byte = name[at]
        length = 1 if byte < 0x80 else next(
            (n for n in (2, 3, 4) if _valid(name[at:at + n])), 0)
        control = byte < 0x20 or byte == 0x7F or (
            length == 2 and byte == 0xC2 and name[at + 1] < 0xA0)
        if length == 0 or control:
            out += b"".join(b"\\x%02X" % b for b in name[at:at + max(length, 1)])
        else:
            out += name[at:at + length]
        at += max(length, 1)
    return out


def _valid(sequence):
    """True when the bytes are one whole UTF-8 sequence of a scalar value, the shortest form."""
    try:
        return len(sequence.decode("utf-8")) == 1
    except UnicodeDecodeError:
        return False


def saved_game_faults(path):
    with open(path, "rb") as stream:
        text = stream.read()
    found = [what for mark, what in UNWRITTEN if mark in text]
    if found:
        return [f"{path}: holds {found[0]}, which the game never writes"]
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        return [f"{path}: not well-formed: {error}"]
    if root.tag != FORMAT["MOVESET"]:
        return [f"{path}: root element is {root.tag}"]
    moves = list(root)
    settings = iter(SETTINGS)
    chess = False
    draws_from = None
    while moves and moves[0].tag != FORMAT["MOVE"]:
        name, form = next(((n, f) for n, f in settings if n == moves[0].tag), (None, None))
        text = moves[0].text or ""
        if name is None or len(moves[0]) or moves[0].attrib or not form.match(text):
            return [f"{path}: {moves[0].tag} element out of place or malformed: {text!r}"]
        if name == FORMAT["START_POSITION"] and start_position_fault(text):
            return [f"{path}: {start_position_fault(text)}"]
        chess = chess or name == FORMAT["RULES"]
        if name == FORMAT["DRAWS_FROM"]:
            if not chess:
                return [f"{path}: draws declared from turn {text} in a game not of chess"]
            draws_from = int(text)
        moves.pop(0)
    faults = []
    clock = root.find(FORMAT["CLOCK"])
    if clock is not None and moves and moves[-1].tag == FORMAT["TIME_UP"]:
        if moves.pop().text not in ("WHITE", "BLACK"):
            faults.append(f"{path}: the time up names no side")
    if draws_from is not None and draws_from > len(moves) + 1:
        return [f"{path}: draws declared from turn {draws_from}, after the game's {len(moves)} "
                "turns and the one to come"]
    for number, move in enumerate(moves, start=1):
        index = move.findtext(FORMAT["INFO"] + "/" + FORMAT["MOVE_INDEX"])
        if (move.tag != FORMAT["MOVE"] or move.findtext(FORMAT["COORDINATES"]) is None
                or index != str(number)):
            faults.append(f"{path}: move {number} is malformed or numbered {index}")
            continue
        left = move.findtext(FORMAT["INFO"] + "/" + FORMAT["CLOCK_LEFT"])
        if (left is None) != (clock is None) or (left is not None and not left.isdigit()):
            faults.append(f"{path}: move {number} has a time left of {left!r} "
                          f"in a game {'on' if clock is not None else 'without'} clocks")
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


def check(folder, expect_saved, output, records=None):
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
            text = stream.read()
        prefix = b""
        if records is not None:
            prefix = os.fsencode(records)
            prefix += b"" if prefix.endswith((b"/", b"\\")) else b"/"
        shown = {printable(prefix + os.fsencode(name)) for name in written}
        for claimed in re.findall(rb"(?:Game|AI Timings) saved into:([^\n]*)\n", text):
            if claimed not in shown:
                faults.append(f"reported as saved, but not a whole record: {claimed!r}")
        for line in text.split(b"\n"):
            if RECORD_LINE.search(line) and any(byte < 0x20 or byte == 0x7F for byte in line):
                faults.append(f"a record line holds a raw control byte: {line!r}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--expect-saved", type=int)
    parser.add_argument("--output")
    parser.add_argument("--records", type=os.fsencode)
    args = parser.parse_args()
    if args.records is not None and args.output is None:
        parser.error("--records is for the names in --output")
    faults = check(args.folder, args.expect_saved, args.output, args.records)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
