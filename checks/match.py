#!/usr/bin/env python3
"""Plays a match between two chess engines (or two settings of one) and prints its score.

    checks/match.py --engine "orvant=build/orvant-engine" --option orvant:Depth=4 \\
        --engine "sf=/usr/games/stockfish" --option sf:UCI_LimitStrength=true \\
        --option sf:UCI_Elo=1350 --games 20 --tc 60+0.6 --anchor-elo 1350 --pgn games.pgn

Engines speak UCI, or the xboard protocol when named with --xboard NAME (Fairy-Max is
xboard-only: --engine fm=/usr/games/fairymax --xboard fm). Each gets one thread (`Threads` 1
under UCI, `cores 1` under xboard, unless --option sets it), `ucinewgame` or `new` before each
game, and under UCI the whole game as `position startpos moves ...`, so that it sees
repetitions.

Games start from the balanced lines of checks/openings.txt (or --openings FILE), in turn, each
line played twice with the colours swapped. A referee (checks/referee.py: Stockfish lists the
legal moves, the draw rules are ours) ends a game at mate, stalemate, threefold repetition,
the fifty-move rule or insufficient material, and gives the game to the opponent of an engine
that plays an illegal move, answers no move, crashes or oversteps its time.

Time: --movetime S (seconds a move) or --tc BASE+INC (seconds; both clocks kept here, sent as
wtime/btime/winc/binc). A move may take up to --margin seconds (default 0.1) more than its
time or the clock before it loses on time; the margin covers the pipes and the scheduler.
--nodes N and --depth D instead send `go nodes N`/`go depth D`, with a minute for each move.

Adjudication (unless --no-adjudication): a game is won when, for each engine's last 4 moves,
every score both engines reported says the same side is ahead by 1000 cp or more; drawn from
move 40 on when each engine's last 8 scores are all within 10 cp of zero.

The summary: wins, draws and losses of the first engine, its score, the Elo difference with
its 95% interval from the trinomial (per game) and the pentanomial (per pair of games with
the same opening) standard errors, and with --anchor-elo (the second engine's rating) the
first engine's estimated rating. --pgn FILE writes every game. Status 1 when an engine named
by --strict lost a game by an illegal or missing move, a crash or on time; 2 on a usage error
or when an engine lacks an option given to it, or a combo option the value (a match of some
other setting would be no answer).
"""

import argparse
import math
import os
import queue
import re
import shlex
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

# The referee is imported from beside this script; no bytecode is left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import referee  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OPENINGS = os.path.join(ROOT, "checks", "openings.txt")
# Seconds an engine has to start (uciok, the xboard features) and to answer isready.
START_SECONDS = 10.0
# Seconds for a move searched to a depth or a node count, which no clock bounds.
UNTIMED_MOVE_SECONDS = 60.0
MATE_CP = 100000

WIN_CP, WIN_MOVES = 1000, 4
DRAW_CP, DRAW_MOVES, DRAW_FROM_MOVE = 10, 8, 40

# How a game was lost by a fault rather than on the board; --strict fails on these.
FAULTS = ("illegal move", "no move", "false claim", "crash", "time")
# What an xboard engine's think gives instead of a move when it resigns or claims a result.
RESIGNS, CLAIMS = "resign", "claim "


class EngineFailure(Exception):
    """An engine ended or stopped answering; the kind is one of FAULTS."""

    def __init__(self, kind, text):
        super().__init__(text)
        self.kind = kind  # or "setup": the engine lacks an option or a value it was given


def await_answer(process, question, answer):
    """Sends `question` and reads the engine's lines until `answer`; an engine that does not
    give it within START_SECONDS has failed."""
    process.send(question)
    deadline = time.monotonic() + START_SECONDS
    while True:
        line = process.line(deadline)
        if line is None:
            raise EngineFailure("crash", f"no {answer.split()[0]}")
        if line.strip() == answer:
            return

class SetupError(Exception):
    """An engine cannot be set up as asked: the match would not be the one asked for."""


class Process:
    """An engine's process with its output read on a thread of its own, so that reading can
    wait with a deadline."""

    def __init__(self, command):
        self.command = command
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\r\n"))
        self.lines.put(None)

    def send(self, line):
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except (BrokenPipeError, OSError, ValueError):
            raise EngineFailure("crash", "its input is closed (it has ended)")

    def line(self, deadline):
        """The next line, or None at the deadline; EngineFailure when the output has ended."""
        wait = deadline - time.monotonic()
        try:
            line = self.lines.get(timeout=max(wait, 0.0)) if wait > 0 else self.lines.get_nowait()
        except queue.Empty:
            return None
        if line is None:
            self.lines.put(None)
            status = self.process.poll()
            raise EngineFailure("crash", "its output ended" +
                                (f" (exit status {status})" if status is not None else ""))
        return line

    def close(self, goodbye):
        if self.process.poll() is None:
            try:
                self.send(goodbye)
                self.process.stdin.close()
                self.process.wait(timeout=3)
            except (EngineFailure, OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
        self.reader.join(timeout=3)


class Think:
    """What one move's think gave: the move as the engine wrote it, its last score in cp from
    its own side, and the seconds from the request to the move."""

    def __init__(self, move, score, seconds):
        self.move, self.score, self.seconds = move, score, seconds


class UciEngine:
    def __init__(self, setup):
        self.setup = setup
        self.process = None
        self.name = setup.name

    def start(self):
        self.process = Process(self.setup.command)
        self.process.send("uci")
        deadline = time.monotonic() + START_SECONDS
        # Each option's name, and for a combo the values it takes.
        offered = {}
        while True:
            line = self.process.line(deadline)
            if line is None:
                raise EngineFailure("crash", "no uciok")
            if line.startswith("id name "):
                self.name = line[len("id name "):].strip()
            found = re.match(r"option name (.+?) type (\S+)(.*)", line)
            if found:
                choices = re.findall(r"\bvar (\S+)", found.group(3))
                offered[found.group(1).lower()] = choices if found.group(2) == "combo" else None
            if line.strip() == "uciok":
                break
        options = dict(self.setup.options)
        if "threads" in offered and not any(key.lower() == "threads" for key in options):
            options = {"Threads": "1", **options}
        for key, value in options.items():
            # An engine that does not have what was asked of it would play as something else.
            if key.lower() not in offered:
                raise EngineFailure("setup", f"it has no option {key}")
            choices = offered[key.lower()]
            if choices is not None and value.lower() not in (c.lower() for c in choices):
                raise EngineFailure("setup", f"its option {key} takes {'|'.join(choices)}, "
                                             f"not {value}")
            self.process.send(f"setoption name {key} value {value}")
        self.ready()

    def ready(self):
        await_answer(self.process, "isready", "readyok")

    def new_game(self, game, limits):
        self.process.send("ucinewgame")
        self.ready()

    def think(self, game, limits, clocks):
        moves = " ".join(game.moves)
        self.process.send("position startpos" + (f" moves {moves}" if moves else ""))
        if limits.movetime is not None:
            go = f"go movetime {round(limits.movetime * 1000)}"
        elif limits.tc is not None:
            go = (f"go wtime {max(round(clocks[0] * 1000), 1)} btime "
                  f"{max(round(clocks[1] * 1000), 1)} winc {round(limits.tc[1] * 1000)} "
                  f"binc {round(limits.tc[1] * 1000)}")
        elif limits.nodes is not None:
            go = f"go nodes {limits.nodes}"
        else:
            go = f"go depth {limits.depth}"
        sent = time.monotonic()
        self.process.send(go)
        deadline = sent + limits.allowed(clocks[0 if game.white_to_move else 1])
        score = None
        while True:
            line = self.process.line(deadline)
            if line is None:
                self.stop_late()
                raise EngineFailure("time", "no move in its time")
            words = line.split()
            if words and words[0] == "info" and "score" in words:
                at = words.index("score")
                if at + 2 < len(words) and words[at + 1] in ("cp", "mate"):
                    try:
                        number = int(words[at + 2])
                    except ValueError:
                        number = None
                    if number is not None and words[at + 1] == "cp":
                        score = number
                    elif number is not None:
                        score = MATE_CP - abs(number) if number > 0 else -MATE_CP + abs(number)
            elif words and words[0] == "bestmove":
                return Think(words[1] if len(words) > 1 else "", score, time.monotonic() - sent)

    def stop_late(self):
        """After a time loss: the late answer is read and dropped, or the engine is ended, so
        that the next game starts with an engine that answers in turn."""
        try:
            self.process.send("stop")
            deadline = time.monotonic() + 2
            while True:
                line = self.process.line(deadline)
                if line is None:
                    break
                if line.startswith("bestmove"):
                    return
        except EngineFailure:
            pass
        self.close()

    def alive(self):
        return self.process is not None and self.process.process.poll() is None

    def close(self):
        if self.process is not None:
            self.process.close("quit")
            self.process = None


class XboardEngine:
    """An engine of the xboard protocol (version 2), kept in force mode but for its own
    thinks, and told the moves it has not yet seen before each one."""

    def __init__(self, setup):
        self.setup = setup
        self.process = None
        self.name = setup.name
        self.features = {}
        self.told = 0

    def start(self):
        self.process = Process(self.setup.command)
        self.process.send("xboard")
        self.process.send("protover 2")
        deadline = time.monotonic() + START_SECONDS
        while True:
            line = self.process.line(deadline)
            if line is None:
                break  # a version 1 engine says no features; it is taken as it is
            if line.startswith("feature "):
                for key, value in re.findall(r'(\w+)=("[^"]*"|\S+)', line):
                    self.features[key] = value.strip('"')
                    if key not in ("done",):
                        self.process.send(f"accepted {key}")
                if self.features.get("done") == "1":
                    break
        if "myname" in self.features:
            self.name = self.features["myname"]
        options = dict(self.setup.options)
        if self.features.get("smp") == "1" and not any(k.lower() == "cores" for k in options):
            self.process.send("cores 1")
        for key, value in options.items():
            self.process.send(f"option {key}={value}")
        self.ping()

    def ping(self):
        if self.features.get("ping") != "1":
            return
        await_answer(self.process, "ping 1", "pong 1")

    def new_game(self, game, limits):
        self.process.send("new")
        self.process.send("force")
        self.process.send("easy")
        self.process.send("post")
        if limits.movetime is not None:
            self.process.send(f"st {round(limits.movetime)}")
        elif limits.tc is not None:
            base, increment = limits.tc
            self.process.send(f"level 0 {int(base // 60)}:{int(base % 60):02d} {increment:g}")
        elif limits.depth is not None:
            self.process.send(f"sd {limits.depth}")
        self.told = 0
        self.ping()

    def think(self, game, limits, clocks):
        self.process.send("force")
        usermove = "usermove " if self.features.get("usermove") == "1" else ""
        # An engine that asked for SAN (feature san=1) gets the moves so.
        told = game.sans if self.features.get("san") == "1" else game.moves
        for move in told[self.told:]:
            self.process.send(usermove + move)
        self.told = len(game.moves)
        if limits.tc is not None:
            mine, theirs = (clocks[0], clocks[1]) if game.white_to_move else (clocks[1], clocks[0])
            self.process.send(f"time {max(round(mine * 100), 1)}")
            self.process.send(f"otim {max(round(theirs * 100), 1)}")
        sent = time.monotonic()
        self.process.send("go")
        deadline = sent + limits.allowed(clocks[0 if game.white_to_move else 1])
        score = None
        while True:
            line = self.process.line(deadline)
            if line is None:
                self.close()
                raise EngineFailure("time", "no move in its time")
            words = line.split()
            if len(words) >= 4 and words[0].isdigit():
                try:
                    score = int(words[1])
                except ValueError:
                    pass
            elif words[:1] == ["move"] and len(words) > 1:
                self.told += 1
                return Think(words[1], score, time.monotonic() - sent)
            elif words[:1] == ["resign"]:
                return Think(RESIGNS, score, time.monotonic() - sent)
            elif words[:1] in (["1-0"], ["0-1"], ["1/2-1/2"]):
                # The referee has seen no end, or the game would be over: a claim is false.
                return Think(CLAIMS + line, score, time.monotonic() - sent)
            elif line.startswith("Illegal move") or line.startswith("Error"):
                return Think("", score, time.monotonic() - sent)

    def alive(self):
        return self.process is not None and self.process.process.poll() is None

    def close(self):
        if self.process is not None:
            self.process.close("quit")
            self.process = None


class EngineSetup:
    def __init__(self, name, command):
        self.name, self.command = name, command
        self.options = {}
        self.xboard = False

    def make(self):
        return XboardEngine(self) if self.xboard else UciEngine(self)


class Limits:
    def __init__(self, movetime=None, tc=None, nodes=None, depth=None, margin=0.1):
        self.movetime, self.tc, self.nodes, self.depth, self.margin = \
            movetime, tc, nodes, depth, margin

    def allowed(self, clock):
        if self.movetime is not None:
            return self.movetime + self.margin
        if self.tc is not None:
            return max(clock, 0.0) + self.margin
        return UNTIMED_MOVE_SECONDS

    def pgn_tag(self):
        if self.movetime is not None:
            return f"{self.movetime:g}/move"
        if self.tc is not None:
            return f"{self.tc[0]:g}+{self.tc[1]:g}"
        return "-"

    def text(self):
        if self.movetime is not None:
            return f"movetime {self.movetime:g} s"
        if self.tc is not None:
            return f"{self.tc[0]:g} s + {self.tc[1]:g} s a move"
        return f"nodes {self.nodes}" if self.nodes is not None else f"depth {self.depth}"


class Result:
    def __init__(self, number, opening, white, black):
        self.number, self.opening, self.white, self.black = number, opening, white, black
        self.result, self.termination, self.reason = "*", "unterminated", ""
        self.fault = None  # (engine index, kind) when a game was lost by a fault
        self.sans, self.start_plies, self.plies = [], 0, 0
        # The names the match gives the engines, and those they give themselves.
        self.white_label, self.black_label = "", ""
        self.white_name, self.black_name = "", ""
        self.comments = []

    def points_of(self, engine):
        """Points of engine 0 or 1 in this game."""
        if self.result == "1/2-1/2":
            return 0.5
        white_won = self.result == "1-0"
        return 1.0 if (self.white == engine) == white_won else 0.0


def adjudicated(scores, game):
    """The result the scores give, or None; scores holds (white engine's, black engine's) lists
    of each move's score from White's side, of both engines, newest last."""
    white_scores, black_scores = scores
    if len(white_scores) >= WIN_MOVES and len(black_scores) >= WIN_MOVES:
        recent = white_scores[-WIN_MOVES:] + black_scores[-WIN_MOVES:]
        if all(score is not None and score >= WIN_CP for score in recent):
            return "1-0"
        if all(score is not None and score <= -WIN_CP for score in recent):
            return "0-1"
    if game.fullmove >= DRAW_FROM_MOVE and len(white_scores) >= DRAW_MOVES and \
            len(black_scores) >= DRAW_MOVES:
        recent = white_scores[-DRAW_MOVES:] + black_scores[-DRAW_MOVES:]
        if all(score is not None and abs(score) <= DRAW_CP for score in recent):
            return "1/2-1/2"
    return None


def play_game(engines, oracle, result, opening_moves, limits, adjudicate):
    """Plays one game between engines[result.white] (White) and engines[result.black]."""
    game = referee.Game(oracle)
    for move in opening_moves:
        game.play(move)
    result.start_plies = len(opening_moves)
    clocks = [limits.tc[0], limits.tc[0]] if limits.tc else [0.0, 0.0]
    # Each engine's scores, from White's side, of its own moves.
    scores = ([], [])
    by_side = (result.white, result.black)
    result.white_label = engines[result.white].setup.name
    result.black_label = engines[result.black].setup.name
    result.white_name, result.black_name = result.white_label, result.black_label
    for index in by_side:
        engine = engines[index]
        try:
            if not engine.alive():
                engine.start()
            engine.new_game(game, limits)
        except EngineFailure as failure:
            if failure.kind == "setup":
                raise SetupError(f"{engine.setup.name}: {failure}")
            side = by_side.index(index)
            finish(result, game, "0-1" if side == 0 else "1-0", "abandoned",
                   f"{colour(side)} ({engine.setup.name}) did not start: {failure}")
            result.fault = (index, failure.kind)
            engine.close()
            return
    result.white_name = engines[result.white].name
    result.black_name = engines[result.black].name
    while game.result is None:
        side = 0 if game.white_to_move else 1
        index = by_side[side]
        engine = engines[index]
        loses = "0-1" if side == 0 else "1-0"
        who = f"{colour(side)} ({engine.setup.name})"
        try:
            think = engine.think(game, limits, clocks)
        except EngineFailure as failure:
            if failure.kind == "time":
                finish(result, game, loses, "time forfeit", f"{who} loses on time: {failure}")
            else:
                finish(result, game, loses, "abandoned", f"{who} crashed: {failure}")
                engine.close()
            result.fault = (index, failure.kind)
            return
        if limits.tc is not None:
            clocks[side] -= think.seconds
            if clocks[side] < -limits.margin:
                finish(result, game, loses, "time forfeit",
                       f"{who} loses on time ({-clocks[side]:.3f} s over)")
                result.fault = (index, "time")
                return
            clocks[side] += limits.tc[1]
        if think.move == RESIGNS:
            finish(result, game, loses, "normal", f"{who} resigns")
            return
        if think.move.startswith(CLAIMS):
            finish(result, game, loses, "rules infraction",
                   f"{who} claims what the rules do not give: {think.move[len(CLAIMS):]}")
            result.fault = (index, "false claim")
            return
        move = game.move_of(think.move) if think.move not in ("", "0000", "(none)") else None
        if move is None:
            kind = "no move" if think.move in ("", "0000", "(none)") else "illegal move"
            finish(result, game, loses, "rules infraction",
                   f"{who} plays {kind}" + (f" {think.move}" if kind == "illegal move" else ""))
            result.fault = (index, kind)
            return
        game.play(move)
        if think.score is not None:
            white_score = think.score if side == 0 else -think.score
            scores[side].append(white_score)
        else:
            scores[side].append(None)
        result.comments.append(f"{shown_score(think.score)}{think.seconds:.2f}s")
        if game.result is not None:
            finish(result, game, game.result, "normal", game.reason)
            return
        verdict = adjudicated(scores, game) if adjudicate else None
        if verdict is not None:
            finish(result, game, verdict, "adjudication",
                   "Adjudicated " + ("a draw: both scores near zero" if verdict == "1/2-1/2"
                                     else f"a win for {'White' if verdict == '1-0' else 'Black'}"
                                     ": both engines' scores beyond 10 pawns"))
            return


def shown_score(score):
    """A score as a PGN comment has it: pawns, or moves to mate (+M3, -M2)."""
    if score is None:
        return ""
    if abs(score) > MATE_CP - 1000:
        return f"{'+' if score > 0 else '-'}M{MATE_CP - abs(score)}/"
    return f"{score / 100:+.2f}/"


def colour(side):
    return "White" if side == 0 else "Black"


def finish(result, game, outcome, termination, reason):
    result.result, result.termination, result.reason = outcome, termination, reason
    result.sans = list(game.sans)
    result.plies = len(game.moves)
    result.final_fen = game.fen


def pgn_text(result, limits, event, date):
    tags = [("Event", event), ("Site", "checks/match.py"), ("Date", date),
            ("Round", str(result.number)), ("White", result.white_label),
            ("Black", result.black_label), ("Result", result.result),
            ("TimeControl", limits.pgn_tag()), ("Opening", result.opening),
            ("Termination", result.termination), ("PlyCount", str(result.plies)),
            ("WhiteEngine", result.white_name), ("BlackEngine", result.black_name)]
    lines = [f'[{key} "{value}"]' for key, value in tags]
    words = []
    for ply, san in enumerate(result.sans):
        if ply % 2 == 0:
            words.append(f"{ply // 2 + 1}.")
        words.append(san)
        if ply == result.start_plies - 1:
            words.append("{end of the opening line}")
        elif ply >= result.start_plies:
            words.append("{" + result.comments[ply - result.start_plies] + "}")
    words.append("{" + result.reason.replace("}", ")") + "}")
    words.append(result.result)
    body, line = [], ""
    for word in words:
        if line and len(line) + 1 + len(word) > 79:
            body.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    body.append(line)
    return "\n".join(lines) + "\n\n" + "\n".join(body) + "\n\n"


def elo_of(score):
    return -400 * math.log10(1 / score - 1)


def elo_interval(score, standard_error):
    """Elo of the score and of the ends of its 95% interval; an end at 0% or 100% is
    infinite."""
    def elo(value):
        if value <= 0:
            return -math.inf
        if value >= 1:
            return math.inf
        return elo_of(value)
    spread = 1.959963985 * standard_error
    return elo(score), elo(score - spread), elo(score + spread)


def trinomial(wins, draws, losses):
    """The score and its standard error, each game one sample."""
    games = wins + draws + losses
    score = (wins + draws / 2) / games
    variance = (wins * (1 - score) ** 2 + draws * (0.5 - score) ** 2 +
                losses * score ** 2) / games
    return score, math.sqrt(variance / games)


def pentanomial(pairs):
    """The score and its standard error, each pair of games one sample; pairs holds the
    counts of pairs scoring 0, 0.5, 1, 1.5 and 2 points."""
    count = sum(pairs)
    means = [points / 2 for points in (0, 0.5, 1, 1.5, 2)]
    score = sum(n * mean for n, mean in zip(pairs, means)) / count
    variance = sum(n * (mean - score) ** 2 for n, mean in zip(pairs, means)) / count
    return score, math.sqrt(variance / count)


def shown_elo(value):
    return f"{value:+.0f}" if math.isfinite(value) else ("+inf" if value > 0 else "-inf")


def summary(results, names, anchor):
    wins = sum(result.points_of(0) == 1 for result in results)
    draws = sum(result.points_of(0) == 0.5 for result in results)
    losses = len(results) - wins - draws
    score, error = trinomial(wins, draws, losses)
    elo, low, high = elo_interval(score, error)
    text = (f"{names[0]} vs {names[1]}: {len(results)} games, +{wins} ={draws} -{losses}, "
            f"score {100 * score:.1f}%, Elo {shown_elo(elo)} "
            f"[{shown_elo(low)}, {shown_elo(high)}] (95%, trinomial)")
    by_number = {result.number: result for result in results}
    pairs = [0] * 5
    for number in range(1, len(results) + 1, 2):
        if number in by_number and number + 1 in by_number:
            points = by_number[number].points_of(0) + by_number[number + 1].points_of(0)
            pairs[int(points * 2)] += 1
    if sum(pairs) >= 2:
        pair_score, pair_error = pentanomial(pairs)
        _, pair_low, pair_high = elo_interval(pair_score, pair_error)
        text += (f", [{shown_elo(pair_low)}, {shown_elo(pair_high)}] (pentanomial, "
                 f"{sum(pairs)} pairs {'/'.join(map(str, pairs))})")
    if anchor is not None:
        text += (f"; {names[0]} about {anchor + elo:.0f}" if math.isfinite(elo)
                 else f"; {names[0]} {'above' if elo > 0 else 'below'} any estimate")
        text += f" against {names[1]} at {anchor:g}"
    return text


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__.split("\n\n", 1)[1])
    parser.add_argument("--engine", action="append", default=[], metavar="NAME=COMMAND",
                        help="an engine: its name and the command that starts it (twice)")
    parser.add_argument("--option", action="append", default=[], metavar="NAME:KEY=VALUE",
                        help="an engine option, sent as setoption (UCI) or option (xboard)")
    parser.add_argument("--xboard", action="append", default=[], metavar="NAME",
                        help="this engine speaks the xboard protocol, not UCI")
    parser.add_argument("--games", type=int, default=2)
    timing = parser.add_mutually_exclusive_group(required=True)
    timing.add_argument("--movetime", type=float, metavar="SECONDS")
    timing.add_argument("--tc", metavar="BASE+INC", help="a clock: seconds, plus each move")
    timing.add_argument("--nodes", type=int)
    timing.add_argument("--depth", type=int)
    parser.add_argument("--margin", type=float, default=0.1,
                        help="seconds a move may overstep its time (default 0.1)")
    parser.add_argument("--openings", default=DEFAULT_OPENINGS)
    parser.add_argument("--first-opening", type=int, default=0,
                        help="the index of the opening line the match starts with")
    parser.add_argument("--no-adjudication", action="store_true")
    parser.add_argument("--concurrency", type=int, default=1,
                        help="games played at once, each with engines of its own")
    parser.add_argument("--pgn", metavar="FILE")
    parser.add_argument("--event", default="Orvant engine match")
    parser.add_argument("--anchor-elo", type=float, help="the second engine's rating")
    parser.add_argument("--strict", action="append", default=[], metavar="NAME",
                        help="status 1 when this engine loses a game by a fault")
    parser.add_argument("--quiet", action="store_true", help="no line for each game")
    args = parser.parse_args(argv)
    if len(args.engine) != 2:
        parser.error("give two --engine NAME=COMMAND")
    setups = []
    for text in args.engine:
        name, separator, command = text.partition("=")
        if not separator or not name or not command.strip():
            parser.error(f"--engine {text!r}: it is NAME=COMMAND")
        setups.append(EngineSetup(name, shlex.split(command)))
    if setups[0].name == setups[1].name:
        parser.error("the two engines need different names")
    by_name = {setup.name: setup for setup in setups}
    for text in args.option:
        name, separator, setting = text.partition(":")
        key, equals, value = setting.partition("=")
        if not separator or not equals or name not in by_name or not key:
            parser.error(f"--option {text!r}: it is NAME:KEY=VALUE with NAME an engine's")
        by_name[name].options[key] = value
    for name in args.xboard + args.strict:
        if name not in by_name:
            parser.error(f"{name!r} is not the name of an engine")
    for name in args.xboard:
        by_name[name].xboard = True
    tc = None
    if args.tc is not None:
        found = re.fullmatch(r"(\d+(?:\.\d+)?)(?:\+(\d+(?:\.\d+)?))?", args.tc)
        if not found:
            parser.error("--tc is BASE+INC in seconds, as 60+0.6")
        tc = (float(found.group(1)), float(found.group(2) or 0))
    if any(setup.xboard for setup in setups) and args.nodes is not None:
        parser.error("--nodes has no xboard counterpart")
    if args.games < 1 or args.concurrency < 1:
        parser.error("--games and --concurrency count from 1")
    limits = Limits(args.movetime, tc, args.nodes, args.depth, args.margin)
    return args, setups, limits


def main(argv=None):
    args, setups, limits = parse_arguments(argv)
    if limits.movetime is not None and any(setup.xboard for setup in setups):
        # xboard's st takes whole seconds; both sides get them, so that neither has more.
        limits.movetime = max(1, round(limits.movetime))
    oracle = referee.Oracle()
    try:
        openings = [(name, referee.opening_moves(oracle, sans))
                    for name, sans in referee.read_openings(args.openings)]
    except (ValueError, referee.IllegalMove) as error:
        sys.exit(f"match: {args.openings}: {error}")
    finally:
        oracle.close()
    date = time.strftime("%Y.%m.%d", time.gmtime())
    pgn_lock = threading.Lock()
    pgn_file = open(args.pgn, "w", encoding="utf-8") if args.pgn else None
    plan = queue.Queue()
    for number in range(1, args.games + 1):
        name, moves = openings[(args.first_opening + (number - 1) // 2) % len(openings)]
        white = (number - 1) % 2
        plan.put((number, name, moves, white))
    results = []
    abort = threading.Event()

    def worker():
        engines = [setup.make() for setup in setups]
        oracle = referee.Oracle()
        try:
            while not abort.is_set():
                try:
                    number, name, moves, white = plan.get_nowait()
                except queue.Empty:
                    return
                result = Result(number, name, white, 1 - white)
                try:
                    play_game(engines, oracle, result, moves, limits, not args.no_adjudication)
                except SetupError:
                    abort.set()
                    raise
                with pgn_lock:
                    results.append(result)
                    if pgn_file:
                        pgn_file.write(pgn_text(result, limits, args.event, date))
                        pgn_file.flush()
                    if not args.quiet:
                        print(f"game {number} ({name}): {setups[white].name} - "
                              f"{setups[1 - white].name} {result.result} ({result.reason}, "
                              f"{result.plies} plies)", flush=True)
        finally:
            for engine in engines:
                engine.close()
            oracle.close()

    try:
        with ThreadPoolExecutor(max_workers=args.concurrency) as pool:
            for running in [pool.submit(worker) for _ in range(args.concurrency)]:
                running.result()
    except SetupError as error:
        print(f"match: {error}; no match played", file=sys.stderr)
        return 2
    finally:
        if pgn_file:
            pgn_file.close()
    results.sort(key=lambda result: result.number)
    faults = {}
    for result in results:
        if result.fault:
            key = (setups[result.fault[0]].name, result.fault[1])
            faults[key] = faults.get(key, 0) + 1
    terminations = {}
    for result in results:
        terminations[result.termination] = terminations.get(result.termination, 0) + 1
    print(f"match: {summary(results, [setup.name for setup in setups], args.anchor_elo)}; "
          f"{limits.text()}; endings "
          + ", ".join(f"{key} {count}" for key, count in sorted(terminations.items()))
          + "".join(f"; {name} lost {count} by {kind}" for (name, kind), count in
                    sorted(faults.items())))
    strict_faults = [key for key in faults if key[0] in args.strict]
    return 1 if strict_faults else 0


if __name__ == "__main__":
    sys.exit(main())
