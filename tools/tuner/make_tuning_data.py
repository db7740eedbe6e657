#!/usr/bin/env python3
"""Makes labelled positions for tuning an evaluation: quiet positions of Stockfish self-play
games, each with the game's result from White's side.

    tools/tuner/make_tuning_data.py --out FILE [--positions N] [--seed S] [--processes P]
        [--nodes N] [--random-plies R] [--skip-plies K] [--per-game M]

Origin of the data: Debian's Stockfish (/usr/games/stockfish, one thread, 16 MB of hash,
cleared before each game) plays both sides at `go nodes N` a move (default 5000), from a
line of checks/openings.txt followed by 0 to R random legal moves (default 4), the line and the
moves chosen by a generator seeded with the seed and the game's number. The games end as
checks/referee.py judges them (mate, stalemate, repetition, the fifty-move rule, insufficient
material), or when Stockfish's score for both sides has been 10 pawns or more for one side for
8 plies in a row (a win for that side).

Each line of FILE is `FEN;RESULT`, RESULT 1.0, 0.5 or 0.0 for a White win, draw or loss. Kept
are the positions from K plies after the random moves on (default 8) that are quiet: the side
to move is not in check, Stockfish's best move there is neither a capture nor a promotion and
its score is not a mate; of those, M of each game (default 25) are chosen at random with the
game's generator. A position met again (the same pieces, side, castling and en passant
field) is kept once. Games are written whole, in the order of their numbers, until at least N
positions are written (default 100000), so the same seed and options give the same file
whatever the number of processes. FILE is written as FILE.partial and renamed when done.
"""

import argparse
import multiprocessing
import os
import random
import sys
import time

# The referee and the openings are the match script's; no bytecode is left in the tree.
sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "checks"))
import referee  # noqa: E402

WIN_CP, WIN_PLIES = 1000, 8
RESULT_LABELS = {"1-0": "1.0", "1/2-1/2": "0.5", "0-1": "0.0"}


class SelfPlayer(referee.Oracle):
    """One Stockfish that both referees and plays: `go perft`, `d` and `position` leave its
    search as it was, so each game's moves depend only on the game."""

    def __init__(self, nodes):
        super().__init__()
        self.nodes = nodes
        self.send("setoption name Threads value 1")
        self.send("setoption name Hash value 16")

    def new_game(self):
        self.send("ucinewgame")
        self.send("isready")
        self.until("readyok")

    def best(self, moves):
        """Stockfish's move and score (cp from the side to move; None for a mate)."""
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        self.send(f"go nodes {self.nodes}")
        score = None
        for line in self.process.stdout:
            words = line.split()
            if words[:1] == ["info"] and "score" in words:
                at = words.index("score")
                score = int(words[at + 2]) if words[at + 1] == "cp" else None
            elif words[:1] == ["bestmove"]:
                return words[1], score
        raise RuntimeError("Stockfish ended unexpectedly")


PLAYER = None
OPTIONS = None
OPENINGS = None


def start_worker(options, openings):
    global PLAYER, OPTIONS, OPENINGS
    PLAYER, OPTIONS, OPENINGS = SelfPlayer(options.nodes), options, openings


def play(number):
    """The kept positions of game `number` as (FEN, key) pairs, and its label."""
    chooser = random.Random(f"{OPTIONS.seed}:{number}")
    _, opening = OPENINGS[chooser.randrange(len(OPENINGS))]
    game = referee.Game(PLAYER)
    for move in opening:
        game.play(move)
    for _ in range(chooser.randint(0, OPTIONS.random_plies)):
        if game.result is not None:
            break
        game.play(chooser.choice(game.legal))
    first_kept = len(game.moves) + OPTIONS.skip_plies
    PLAYER.new_game()
    kept = []
    far = 0  # plies in a row with the same side 10 pawns ahead, signed by that side
    result = game.result
    while result is None:
        move, score = PLAYER.best(game.moves)
        if move not in game.legal:
            raise RuntimeError(f"Stockfish played {move} in {game.fen}")
        quiet = not game.check and not referee.is_capture(game.fen, move) and len(move) == 4
        if len(game.moves) >= first_kept and quiet and score is not None:
            kept.append((game.fen, referee.repetition_key(game.fen, game.legal)))
        white_score = None if score is None else (score if game.white_to_move else -score)
        if white_score is not None and abs(white_score) >= WIN_CP:
            ahead = 1 if white_score > 0 else -1
            far = far + ahead if far * ahead >= 0 else ahead
        else:
            far = 0
        game.play(move)
        result = game.result
        if abs(far) >= WIN_PLIES:
            result = "1-0" if far > 0 else "0-1"
    if OPTIONS.per_game and len(kept) > OPTIONS.per_game:
        # A game's positions are much alike: a few from each of many games say more.
        kept = [kept[at] for at in sorted(chooser.sample(range(len(kept)), OPTIONS.per_game))]
    return kept, RESULT_LABELS[result], len(game.moves)


def played(pool, processes):
    """The games in the order of their numbers, asked for a batch at a time (a pool takes its
    whole list of work at once)."""
    batch = processes * 4
    for first in range(0, 1 << 40, batch):
        yield from pool.imap(play, range(first, first + batch), chunksize=1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     epilog=__doc__.split("\n\n", 1)[1],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="the file to write (outside the tree)")
    parser.add_argument("--positions", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=20270102)
    parser.add_argument("--processes", type=int, default=4)
    parser.add_argument("--nodes", type=int, default=5000)
    parser.add_argument("--random-plies", type=int, default=4)
    parser.add_argument("--skip-plies", type=int, default=8)
    parser.add_argument("--per-game", type=int, default=25,
                        help="at most this many positions of a game, chosen at random (0: all)")
    parser.add_argument("--openings", default=os.path.join(ROOT, "checks", "openings.txt"))
    options = parser.parse_args()
    if options.positions < 1 or options.processes < 1 or options.nodes < 1:
        parser.error("--positions, --processes and --nodes count from 1")
    out = os.path.abspath(options.out)
    if os.path.commonpath([out, ROOT]) == ROOT:
        parser.error("write the data outside the source tree: nothing generated is kept there")
    oracle = referee.Oracle()
    try:
        openings = [(name, referee.opening_moves(oracle, sans))
                    for name, sans in referee.read_openings(options.openings)]
    finally:
        oracle.close()
    partial = out + ".partial"
    seen = set()
    written = games = plies = 0
    labels = {"1.0": 0, "0.5": 0, "0.0": 0}
    began = time.monotonic()
    pool = multiprocessing.Pool(options.processes, start_worker, (options, openings))
    try:
        with open(partial, "w", encoding="utf-8") as data:
            for kept, label, length in played(pool, options.processes):
                games += 1
                plies += length
                for fen, key in kept:
                    if key not in seen:
                        seen.add(key)
                        data.write(f"{fen};{label}\n")
                        written += 1
                        labels[label] += 1
                if games % 100 == 0:
                    minutes = (time.monotonic() - began) / 60
                    print(f"make_tuning_data: {games} games, {written} positions, "
                          f"{written / minutes:.0f} a minute", flush=True)
                if written >= options.positions:
                    break
        os.replace(partial, out)
    except BaseException:
        if os.path.exists(partial):
            os.remove(partial)
        raise
    finally:
        pool.terminate()
        pool.join()
    minutes = (time.monotonic() - began) / 60
    print(f"make_tuning_data: {written} positions ({labels['1.0']} White wins, "
          f"{labels['0.5']} draws, {labels['0.0']} Black wins) from {games} games of "
          f"{plies / games:.0f} plies, Stockfish at {options.nodes} nodes a move, seed "
          f"{options.seed}, in {minutes:.1f} min on {options.processes} processes "
          f"({written / minutes:.0f} positions a minute) into {out}")


if __name__ == "__main__":
    main()
