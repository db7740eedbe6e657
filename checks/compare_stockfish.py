#!/usr/bin/env python3
"""Holds orvant-bench's rules of chess (--rules standard) to Stockfish's.

Plays random games from the usual perft positions with Stockfish keeping the score, collects
a few hundred positions with castling rights, en passant squares and promotions, and compares
on each the legal moves (orvant-bench moves --legal) and perft (orvant-bench perft) with
Stockfish's "go perft", then perft with the published counts of the suite. Prints one line;
exits 1 on any difference, naming the position.
Stockfish is only the referee here; nothing of Orvant uses it.

    checks/compare_stockfish.py [BUILD_FOLDER] [--positions N] [--depth D]
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys

MOVE_LINE = re.compile(r"^[a-h][1-8][a-h][1-8][qrbn]?: \d+$")

STARTS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r3k2r/1P4P1/8/2pP4/5pP1/8/1p4p1/R3K2R w KQkq c6 0 1",
    "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
]


# The published counts of the usual perft suite at their deepest common depths.
PUBLISHED = [(STARTS[0], 6, 119060324), (STARTS[1], 5, 193690690), (STARTS[2], 6, 11030083),
             (STARTS[3], 5, 15833292), (STARTS[4], 5, 89941194), (STARTS[5], 5, 164075551)]


class Stockfish:
    def __init__(self, program):
        self.engine = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        self.send("setoption name Threads value 1")
        self.send("isready")
        self.wait_for("readyok")

    def send(self, command):
        self.engine.stdin.write(command + "\n")
        self.engine.stdin.flush()

    def wait_for(self, prefix):
        for line in self.engine.stdout:
            if line.startswith(prefix):
                return line
        sys.exit("compare_stockfish: Stockfish ended unexpectedly")

    def perft(self, fen, depth):
        """The moves of the first ply and the total."""
        self.send(f"position fen {fen}")
        self.send(f"go perft {depth}")
        moves = []
        for line in self.engine.stdout:
            if line.startswith("Nodes searched"):
                return sorted(moves), int(line.split(":")[1])
            if MOVE_LINE.match(line):
                moves.append(line.split(":")[0])
        sys.exit("compare_stockfish: Stockfish ended unexpectedly")

    def fen_after(self, fen, move):
        self.send(f"position fen {fen} moves {move}")
        self.send("d")
        fen = self.wait_for("Fen:").split(":", 1)[1].strip()
        self.wait_for("Checkers:")
        return fen

    def quit(self):
        self.send("quit")
        self.engine.wait()


def choose(stockfish, chooser, fen, moves):
    """A random move, leaning towards the moves these rules add: a promotion, a move onto the
    en passant square, a double step that leaves one."""
    special = chooser.random() < 0.5
    promoting = [move for move in moves if len(move) == 5]
    if special and promoting:
        return chooser.choice(promoting)
    target = fen.split()[3]
    taking = [move for move in moves if move[2:4] == target]
    if special and taking:
        return chooser.choice(taking)
    if special:
        doubles = [move for move in moves
                   if move[0] == move[2] and (move[1], move[3]) in (("2", "4"), ("7", "5"))]
        chooser.shuffle(doubles)
        for move in doubles:
            if stockfish.fen_after(fen, move).split()[3] != "-":
                return move
    return chooser.choice(moves)


def collect(stockfish, wanted):
    """The positions of random games, each one once."""
    chooser = random.Random(20261224)
    seen, positions = set(), []
    game = 0
    while len(positions) < wanted:
        fen = STARTS[game % len(STARTS)]
        game += 1
        for _ in range(chooser.randint(1, 24)):
            moves, _ = stockfish.perft(fen, 1)
            if not moves:
                break
            fen = stockfish.fen_after(fen, choose(stockfish, chooser, fen, moves))
            key = " ".join(fen.split()[:4])
            if key not in seen and len(positions) < wanted:
                seen.add(key)
                positions.append(fen)
    return positions


def bench(program, arguments, fens):
    run = subprocess.run([program] + arguments, input="\n".join(fens) + "\n",
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"compare_stockfish: orvant-bench {' '.join(arguments)} failed: {run.stderr}")
    return run.stdout.splitlines()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build", help="the build folder")
    parser.add_argument("--positions", type=int, default=300)
    parser.add_argument("--depth", type=int, default=3)
    args = parser.parse_args()
    program = shutil.which("stockfish") or "/usr/games/stockfish"
    if not os.path.exists(program):
        sys.exit("compare_stockfish: Stockfish is not installed (apt-get install stockfish)")
    bench_program = os.path.join(args.build, "orvant-bench")
    stockfish = Stockfish(program)
    positions = collect(stockfish, args.positions)
    legal = bench(bench_program, ["moves", "--legal", "--rules", "standard"], positions)
    counts = bench(bench_program, ["perft", str(args.depth), "--rules", "standard"], positions)
    castling = en_passant = promoting = 0
    for fen, our_moves, our_count in zip(positions, legal, counts):
        their_moves, their_count = stockfish.perft(fen, args.depth)
        if sorted(our_moves.split()) != their_moves or int(our_count) != their_count:
            sys.exit(f"compare_stockfish: {fen}: orvant {our_count} {sorted(our_moves.split())}"
                     f", stockfish {their_count} {their_moves}")
        fields = fen.split()
        castling += fields[2] != "-"
        en_passant += fields[3] != "-"
        promoting += any(len(move) == 5 for move in their_moves)
    stockfish.quit()
    for fen, depth, expected in PUBLISHED:
        found = int(bench(bench_program, ["perft", str(depth), "--rules", "standard"], [fen])[0])
        if found != expected:
            sys.exit(f"compare_stockfish: {fen} perft {depth}: orvant {found}, published "
                     f"{expected}")
    if len(legal) != len(positions) or len(counts) != len(positions):
        sys.exit("compare_stockfish: orvant-bench gave fewer lines than positions")
    print(f"stockfish comparison: {len(positions)} positions ({castling} with castling rights, "
          f"{en_passant} with en passant, {promoting} with promotions): legal moves and perft "
          f"{args.depth} identical; the published counts of the perft suite (the start to depth 6, "
          f"Kiwipete to 5) equal")


if __name__ == "__main__":
    main()
