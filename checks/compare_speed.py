#!/usr/bin/env python3
"""Measures the search against a baseline commit, and perft against Stockfish, in one run.

Builds orvant-bench of the baseline commit and of the current tree in a temporary folder,
runs both on tools/bench/bench_suite.fen in the two builds' configurations (the current one on
one thread), and with --deep at depths 5 and 6 on the suite's start and middlegames (the
current one on --threads threads), alternately and several times, checks that every result
line is identical and prints the medians, the speed ratio and the slowest position.
With --deeper it measures what the cache and the last ply are for, the baseline and the
current tree alternated on the same cores (--cores, through taskset): depth 7 at breadth 25 on
the start and the middlegames on six threads, depth 6 on one thread, the current tree's
efficiency on six threads from the start at depths 6 and 7 (the one-thread time over six times
the six-thread time) beside the machine's own ceiling for six (six one-thread searches at once,
in processes of their own, against one alone), and the default move (depth 4) on six threads.
When Stockfish is installed it also times perft against Stockfish's single-threaded
"go perft" on the same positions, inside one Stockfish process so that its start-up is not
counted. Stockfish is only a measuring stick here; nothing of Orvant uses it.

With --chess it times only perft under the rules of chess (--rules standard) against
Stockfish's, on the start to depth 6 and Kiwipete to depth 5, with an orvant-bench already
built (--bench, by default build/orvant-bench).

With --rule-sets it gives the before and after of a change that must leave every result as it
was (the baseline named by --baseline, which this mode needs), the two alternated on the same
cores (--cores, through taskset): the default bench on one thread, depth 6 on one thread on the
start and the middlegames, depth 7 on six threads on the start and the middlegames with castled
kings, a default game's time a computer move (the game program on its default threads, as many
as the cores, fed a fixed game on standard input, each move timed from its thinking line to its
done line), perft under the rules of chess on the start and Kiwipete, and the chess search at
depth 6 on one thread. Each figure shows both medians, their spread over the runs and the
ratio, and says whether the current tree is slower beyond the spread (its fastest run slower
than the baseline's slowest); any result line (move, score, nodes, depth, the game's output and
records apart from times and file names) that differs between the two stops it with status 1.

    checks/compare_speed.py [--baseline COMMIT] [--runs N] [--deep [--threads N]]
                            [--deeper [--cores LIST]]
    checks/compare_speed.py --chess [--bench PATH] [--runs N]
    checks/compare_speed.py --rule-sets --baseline COMMIT [--runs N] [--cores LIST]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUITE = os.path.join(ROOT, "tools", "bench", "bench_suite.fen")


def build_configs():
    """The two builds' depth and breadth, as players/search_settings.h defines them."""
    with open(os.path.join(ROOT, "players", "search_settings.h")) as header:
        text = header.read()
    found = re.findall(r"namespace \w+_build \{\s*constexpr std::int32_t AI_DEPTH = (\d+);"
                       r"\s*constexpr std::int32_t SEARCH_BREADTH = (\d+);", text)
    if len(found) != 2:
        sys.exit("players/search_settings.h: the two builds' settings were not found")
    return [(int(depth), int(breadth)) for depth, breadth in found]


CONFIGS = build_configs()
PERFT_CASES = [
    ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 6),
    ("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w", 5),
    ("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w", 6),
    ("r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R3K2R b", 5),
]

# Under the rules of chess: whole FEN records, as Stockfish takes them.
CHESS_PERFT_CASES = [
    ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6),
    ("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5),
]


def build_bench(source, folder, targets=("orvant-bench",)):
    """Builds the targets and returns the path of the first."""
    subprocess.run(["cmake", "-S", source, "-B", folder, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DORVANT_TESTS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", folder, "--target", *targets],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(folder, targets[0])


def suite_positions(sections=None):
    """The suite's positions, or those under the given section comments of the suite file."""
    chosen, section = [], None
    with open(SUITE) as suite:
        for line in suite:
            line = line.strip()
            if line.startswith("#"):
                section = line[1:].strip()
            elif line and (sections is None or section in sections):
                chosen.append(line)
    return "\n".join(chosen) + "\n"


# The deep runs: the start and the crowded middlegames of the suite.
DEEP_POSITIONS = [suite_positions(["Crowded middlegames"]),
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b\n"]


def think(bench, depth, breadth, positions, extra, cores=None):
    """The result lines without their clock figures, each line's milliseconds, and the
    tool's own total nodes and milliseconds."""
    pinned = ["taskset", "-c", cores] if cores else []
    out = subprocess.run(pinned + [bench, "think", "--depth", str(depth), "--breadth", str(breadth)] +
                         extra, input=positions, capture_output=True, text=True,
                         check=True).stdout
    lines = [line for line in out.splitlines() if line.startswith("best=")]
    results = [re.sub(r" ms=\d+", "", line) for line in lines]
    each = [int(re.search(r" ms=(\d+)", line).group(1)) for line in lines]
    total = re.search(r"total nodes=(\d+) ms=(\d+)", out)
    return results, each, int(total.group(1)), int(total.group(2))


def compare_search(baseline, current, runs, threads, deep, same_threads=False):
    """Each configuration alternately on both; the current one on one thread for the builds'
    configurations and on `threads` for the deep runs, and so the baseline with
    `same_threads` (a baseline that has --threads), otherwise on its own default."""
    configs = [(f"{d}/{b} suite, one thread", d, b, suite_positions(None), ["--threads", "1"])
               for d, b in CONFIGS]
    if deep:
        start_and_middlegames = "".join(DEEP_POSITIONS)
        configs += [(f"{d}/25 start and middlegames, {threads} threads", d, 25,
                     start_and_middlegames, ["--threads", str(threads)]) for d in (5, 6)]
    for label, depth, breadth, positions, extra in configs:
        times = {"baseline": [], "current": []}
        slowest = []
        reference = None
        for _ in range(runs):
            for name, bench, options in (("baseline", baseline, extra if same_threads else []),
                                         ("current", current, extra)):
                results, each, nodes, ms = think(bench, depth, breadth, positions, options)
                if reference is None:
                    reference = (results, nodes)
                elif (results, nodes) != reference:
                    sys.exit(f"{label}: the {name} search gives other results")
                times[name].append(ms)
                if name == "current":
                    slowest.append(max(each))
        base = statistics.median(times["baseline"])
        now = max(statistics.median(times["current"]), 1)
        print(f"search {label}: nodes={reference[1]} identical results, median ms "
              f"baseline={base} current={now} ratio={base / now:.1f}, slowest position "
              f"current={statistics.median(slowest)} ms", flush=True)


def alternate(label, runs, benches, depth, breadth, positions, cores):
    """Runs each (name, bench, options) in turn, `runs` times over, checks that all give the
    same results and returns the median milliseconds of each name."""
    times = {name: [] for name, _, _ in benches}
    reference = None
    for _ in range(runs):
        for name, bench, options in benches:
            results, _, nodes, ms = think(bench, depth, breadth, positions, options, cores)
            if reference is None:
                reference = (results, nodes)
            elif (results, nodes) != reference:
                sys.exit(f"{label}: {name} gives other results")
            times[name].append(ms)
    return {name: max(statistics.median(each), 1) for name, each in times.items()}, reference[1]


def machine_load():
    """The load averages over 1, 5 and 15 minutes, for judging how busy the shared machine was."""
    return "load average %.1f %.1f %.1f" % os.getloadavg()


def core_list(cores):
    """The processors of a taskset list such as 8-13 or 0,2,4-6."""
    chosen = []
    for part in cores.split(","):
        first, _, last = part.partition("-")
        chosen += list(range(int(first), int(last or first) + 1))
    return chosen


def together(bench, depth, position, cores):
    """The milliseconds of a one-thread search of `position` in one process a core of
    `cores`, all started at once: each process first makes its cache on a bare position, so
    that none starts late for making it, and then all are handed the position together."""
    warm_up = "4k3/8/8/8/8/8/8/4K3 b\n"
    started = [subprocess.Popen(["taskset", "-c", str(core), bench, "think", "--depth",
                                 str(depth), "--breadth", "25", "--threads", "1"],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
               for core in cores]
    for process in started:
        process.stdin.write(warm_up)
        process.stdin.flush()
    time.sleep(2)
    for process in started:
        process.stdin.write(position)
        process.stdin.close()
    times = []
    for process in started:
        lines = [line for line in process.stdout.read().splitlines() if line.startswith("best=")]
        process.wait()
        times.append(int(re.search(r" ms=(\d+)", lines[1]).group(1)))
    return times


def machine_ceiling(bench, depth, position, cores, runs):
    """How much of a lone search's speed each of six keeps when six run at once, a core each,
    in processes of their own (nothing shared but the machine): the most six threads of one
    search could be efficient on these cores, whatever the search does."""
    six = core_list(cores)[:6]
    alone, at_once = [], []
    for _ in range(runs):
        alone += together(bench, depth, position, six[:1])
        at_once += together(bench, depth, position, six)
    return statistics.median(alone) / max(statistics.median(at_once), 1)


def compare_deeper(baseline, current, runs, cores):
    """The figures the issue of depth 7 asks for, each alternated on the same cores, each with
    the machine's load when it ended."""
    start_and_middlegames = "".join(DEEP_POSITIONS)
    start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b\n"
    six, one = ["--threads", "6"], ["--threads", "1"]
    for label, depth, options, target in (
            ("depth 7/25 start and middlegames, six threads", 7, six, 2.0),
            ("depth 6/25 start and middlegames, one thread", 6, one, 1.5)):
        medians, nodes = alternate(label, runs, [("baseline", baseline, options),
                                                 ("current", current, options)],
                                   depth, 25, start_and_middlegames, cores)
        ratio = medians["baseline"] / medians["current"]
        print(f"{label}: nodes={nodes} identical results, median ms baseline="
              f"{medians['baseline']} current={medians['current']} ratio={ratio:.2f} "
              f"(target {target}: {'met' if ratio >= target else 'NOT met'}), {machine_load()}",
              flush=True)
    # The start's searches are short, so a shared machine's noise moves them most: more runs.
    for depth in (6, 7):
        label = f"efficiency from the start at depth {depth}"
        medians, _ = alternate(label, max(runs, 7), [("one", current, one),
                                                     ("six", current, six)],
                               depth, 25, start, cores)
        efficiency = medians["one"] / (6 * medians["six"])
        print(f"{label}: current one thread={medians['one']} ms six threads={medians['six']} ms "
              f"efficiency={efficiency:.0%} (target 85%: "
              f"{'met' if efficiency >= 0.85 else 'NOT met'}), {machine_load()}", flush=True)
        ceiling = machine_ceiling(current, depth, start, cores, 5)
        print(f"{label}: six one-thread searches at once, each in a process of its own, keep "
              f"{ceiling:.0%} of one alone's speed on these cores (the machine's own ceiling "
              f"for six threads), {machine_load()}", flush=True)
    # The default move: the tool's microsecond totals over many searches of the start.
    label = "default move (depth 4/25) from the start, six threads"
    moves = start * 50
    medians, _ = alternate(label, runs, [("baseline", baseline, six), ("current", current, six)],
                           4, 25, moves, cores)
    each = {name: ms / 50 for name, ms in medians.items()}
    print(f"{label}: median ms a move baseline={each['baseline']:.2f} current="
          f"{each['current']:.2f} (target 1.0 ms: "
          f"{'met' if each['current'] <= 1.0 else 'NOT met'}), {machine_load()}", flush=True)


def time_our_perft(bench, fen, depth, runs, rules="orvant"):
    times = []
    for _ in range(runs):
        start = time.monotonic()
        out = subprocess.run([bench, "perft", str(depth), "--rules", rules], input=fen + "\n",
                             capture_output=True, text=True, check=True).stdout
        times.append(time.monotonic() - start)
    return int(out.split()[0]), statistics.median(times)


def time_stockfish_perft(stockfish, runs, cases=None):
    engine = subprocess.Popen([stockfish], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True, bufsize=1)

    def send(command):
        engine.stdin.write(command + "\n")
        engine.stdin.flush()

    def wait_for(prefix):
        for line in engine.stdout:
            if line.startswith(prefix):
                return line

    send("uci")
    wait_for("uciok")
    send("setoption name Threads value 1")
    send("isready")
    wait_for("readyok")
    figures = []
    for fen, depth in cases or [(f"{fen} - - 0 1", depth) for fen, depth in PERFT_CASES]:
        times = []
        for _ in range(runs):
            send(f"position fen {fen}")
            start = time.monotonic()
            send(f"go perft {depth}")
            nodes = int(wait_for("Nodes searched").split(":")[1])
            times.append(time.monotonic() - start)
        figures.append((nodes, statistics.median(times)))
    send("quit")
    engine.wait()
    return figures


def compare_perft(current, runs, rules="orvant"):
    stockfish = shutil.which("stockfish") or ("/usr/games/stockfish" if os.path.exists(
        "/usr/games/stockfish") else None)
    if stockfish is None:
        print("perft: Stockfish is not installed (apt-get install stockfish); not compared")
        return
    cases = CHESS_PERFT_CASES if rules == "standard" else PERFT_CASES
    theirs = time_stockfish_perft(stockfish, runs, CHESS_PERFT_CASES if rules == "standard"
                                  else None)
    ours_nodes = ours_seconds = their_nodes = their_seconds = 0.0
    for (fen, depth), (sf_nodes, sf_seconds) in zip(cases, theirs):
        nodes, seconds = time_our_perft(current, fen, depth, runs, rules)
        if rules == "standard" and nodes != sf_nodes:
            sys.exit(f"perft {fen} depth {depth}: orvant counts {nodes}, stockfish {sf_nodes}")
        print(f"perft --rules {rules} {fen} depth {depth}: orvant {nodes / seconds / 1e6:.1f} "
              f"M/s, stockfish {sf_nodes / sf_seconds / 1e6:.1f} M/s, "
              f"ratio={(nodes / seconds) / (sf_nodes / sf_seconds):.2f}")
        ours_nodes += nodes
        ours_seconds += seconds
        their_nodes += sf_nodes
        their_seconds += sf_seconds
    ours = ours_nodes / ours_seconds
    their = their_nodes / their_seconds
    print(f"perft --rules {rules} total: orvant {ours / 1e6:.1f} M/s (start-up included), "
          f"stockfish {their / 1e6:.1f} M/s, ratio={ours / their:.2f}")


# The rule sets' runs: depth 7 on six threads takes the start and the middlegames whose kings
# have castled, the other four taking as long as all of these together.
CASTLED_MIDDLEGAMES = [
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w",
    "r2q1rk1/1b1nbppp/p2ppn2/1p6/3NP3/1BN1BP2/PPPQ2PP/2KR3R b",
    "2rq1rk1/pb2bppp/1pn1pn2/2pp4/3P4/1PNBPN2/PBQ2PPP/2R2RK1 w",
]
CHESS_THINK_POSITIONS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQK2R w KQkq - 6 5",
    "r1bqk2r/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQkq - 0 7",
]
# WHITE's side of a default game: an opening of four moves, then a depth-3 search's choice, or
# a move picked at random where that choice would undo one of the last two. The computer's
# 45 answers run from the opening to an ending in which WHITE has its king and two pawns left.
SCRIPTED_GAME = (
    "e2e4 d2d4 g1f3 b1c3 c1g5 g5h4 a1b1 b1b2 d1d3 d3d4 f1b5 e4d5 b2b5 e1d2 b5b4 d4e3 e3e1 e1e6 "
    "d5e6 h1a1 c3b5 f3e5 h2h3 h4g3 a1h1 d2d3 d3e2 b5c7 h1d1 f2g3 d1d6 a2a4 c2c4 e2f3 f3g4 h3h4 "
    "g4h3 g3g4 h3g2 g2g1 g1h2 h2h1 h1g2 g2h3 h3g3").split()
SCRIPTED_GAME_MOVES = len(SCRIPTED_GAME)
BENCH_REPEATS = 10
GAME_REPEATS = 3


def unclocked(text):
    """Text of the tools with their clock figures masked."""
    return re.sub(r" (ms|nps)=[\d.]+", "", text)


def pinned(cores, command):
    return ["taskset", "-c", cores] + command


def run_bench(tools, cores):
    """The default bench on one thread, BENCH_REPEATS times: its lines without clock figures
    and the milliseconds of one bench's two configurations."""
    results, total = [], 0.0
    for _ in range(BENCH_REPEATS):
        out = subprocess.run(pinned(cores, [tools["bench"], "bench", "--threads", "1"]),
                             capture_output=True, text=True, check=True).stdout
        results.append(unclocked(out))
        total += sum(float(ms) for ms in re.findall(r"^total \S+ nodes=\d+ ms=([\d.]+)", out,
                                                       re.MULTILINE))
    return results, (total / BENCH_REPEATS,)


def run_think(depth, positions, extra):
    def measure(tools, cores):
        results, _, nodes, ms = think(tools["bench"], depth, 25, positions, extra, cores)
        return (results, nodes), (ms,)
    return measure


def run_chess_perft(tools, cores):
    """perft under the rules of chess, each case in a process of its own: the counts and the
    milliseconds of all, start-up included."""
    counts, seconds = [], 0.0
    for fen, depth in CHESS_PERFT_CASES:
        start = time.monotonic()
        out = subprocess.run(pinned(cores, [tools["bench"], "perft", str(depth), "--rules",
                                            "standard"]),
                             input=fen + "\n", capture_output=True, text=True, check=True).stdout
        seconds += time.monotonic() - start
        counts.append(out.split())
    return counts, (seconds * 1000,)


def game_records(folder):
    """The records a game left in `folder`, file names and times masked."""
    texts = []
    for place, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            with open(os.path.join(place, name)) as record:
                text = record.read()
            text = re.sub(r"(timing: |Seek Time[^:]*: )[-\d.e+]+", r"\1#", text)
            texts.append((os.path.relpath(place, folder), text))
    return texts


def play_scripted_game(game, cores, scratch):
    """Plays SCRIPTED_GAME with records in a folder of its own: the output and records without
    times and file names, the seconds of each computer move (from its thinking line to the line
    that says it is done, as the lines arrive) and of the whole game, start-up included."""
    with tempfile.TemporaryDirectory(dir=scratch) as records:
        start = time.monotonic()
        process = subprocess.Popen(pinned(cores, [game, "--records", records]),
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                   bufsize=1)
        process.stdin.write("".join(f"{move[:2]}\n{move[2:]}\n" for move in SCRIPTED_GAME) +
                            "x\n")
        process.stdin.close()
        output, moves, thinking = [], [], None
        for line in process.stdout:
            now = time.monotonic()
            if line.startswith("Computer:Thinking"):
                thinking = now
            elif thinking is not None and re.match(r"Depth \d+ computer done in", line):
                moves.append(now - thinking)
                thinking = None
            output.append(line)
        if process.wait() != 0:
            sys.exit(f"{game}: the scripted game ended with status {process.returncode}")
        whole = time.monotonic() - start
        text = "".join(output)
        text = re.sub(r"done in \d+ seconds", "done in # seconds", text)
        text = re.sub(r"Total Game Time: .*", "Total Game Time: #", text)
        text = re.sub(r"ORVANT_moveset_[^ \n]*\.xml", "ORVANT_moveset_#.xml", text)
        text = text.replace(records, "RECORDS")
        return (text, game_records(records)), moves, whole


def run_game(scratch):
    def measure(tools, cores):
        results, each, whole = [], [], 0.0
        for _ in range(GAME_REPEATS):
            result, moves, seconds = play_scripted_game(tools["game"], cores, scratch)
            if len(moves) != SCRIPTED_GAME_MOVES:
                sys.exit(f"{tools['game']}: the scripted game made {len(moves)} computer moves, "
                         f"not {SCRIPTED_GAME_MOVES}: the game went otherwise, so a move of "
                         "SCRIPTED_GAME was refused")
            results.append(result)
            each += moves
            whole += seconds
        return results, (1000 * sum(each) / len(each), 1000 * whole / len(each))
    return measure


def spread(times):
    """The median and the fastest and slowest run, to about four figures."""
    places = 0 if max(times) >= 1000 else 1 if max(times) >= 100 else 2 if max(times) >= 10 else 3
    return (f"{statistics.median(times):.{places}f} ({min(times):.{places}f} to "
            f"{max(times):.{places}f})")


def compare_rule_sets(baseline, current, runs, cores, scratch):
    """The before and after of a change that must not alter any result: each figure
    alternated on the same cores, the results held identical. Returns the figures in which
    the current tree is slower beyond the spread: its fastest run slower than the baseline's
    slowest."""
    start_and_middlegames = "".join(DEEP_POSITIONS)
    start_and_castled = "".join(line + "\n" for line in CASTLED_MIDDLEGAMES) + DEEP_POSITIONS[1]
    chess_positions = "".join(line + "\n" for line in CHESS_THINK_POSITIONS)
    figures = [
        (f"default bench on one thread, both configurations (ms a bench, {BENCH_REPEATS} "
         "a run)", run_bench, []),
        ("depth 6/25 start and middlegames, one thread (ms)",
         run_think(6, start_and_middlegames, ["--threads", "1"]), []),
        ("depth 7/25 start and middlegames with castled kings, six threads (ms)",
         run_think(7, start_and_castled, ["--threads", "6"]), []),
        (f"default game, {SCRIPTED_GAME_MOVES} computer moves (ms a move, {GAME_REPEATS} games a "
         "run)", run_game(scratch), ["the whole game a computer move, start-up included"]),
        ("perft --rules standard, the start to 6 and Kiwipete to 5 (ms, start-up included)",
         run_chess_perft, []),
        ("think --rules standard --depth 6, the start, Kiwipete and two middlegames, one "
         "thread (ms)", run_think(6, chess_positions, ["--rules", "standard", "--threads", "1"]),
         []),
    ]
    slower = []
    for label, measure, more in figures:
        times = {"baseline": [], "current": []}
        reference = None
        for _ in range(runs):
            for name, tools in (("baseline", baseline), ("current", current)):
                results, figures_of_run = measure(tools, cores)
                if reference is None:
                    reference = results
                elif results != reference:
                    sys.exit(f"{label}: the {name} tree gives other results than the baseline's "
                             "first run")
                times[name].append(figures_of_run)
        for index, what in enumerate([label] + more):
            base = [figure[index] for figure in times["baseline"]]
            now = [figure[index] for figure in times["current"]]
            beyond = min(now) > max(base)
            if beyond and index == 0:
                slower.append(label)
            ratio = statistics.median(base) / max(statistics.median(now), 1e-9)
            verdict = ("SLOWER beyond the spread" if beyond
                       else "not slower beyond the spread")
            print(f"{what}: identical results, median (min to max) baseline={spread(base)} "
                  f"current={spread(now)} ratio={ratio:.2f}, {verdict}, {machine_load()}",
                  flush=True)
    return slower


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--baseline", help="the commit to compare with (by default 9134da0; "
                        "--rule-sets needs it given)")
    parser.add_argument("--runs", type=int, default=5, help="runs of each, for the medians")
    parser.add_argument("--threads", type=int, default=5,
                        help="threads of the current search in the deep runs")
    parser.add_argument("--deep", action="store_true",
                        help="also depth 5 and 6 at breadth 25 on the start and the middlegames")
    parser.add_argument("--deeper", action="store_true",
                        help="depth 7 on six threads, depth 6 on one, the six threads' "
                        "efficiency and the default move, alternated on the same cores")
    parser.add_argument("--cores", default="0-5",
                        help="the cores (taskset's list) the --deeper and --rule-sets runs "
                        "share")
    parser.add_argument("--only-deeper", action="store_true",
                        help="with --deeper, leave out the other comparisons")
    parser.add_argument("--same-threads", action="store_true",
                        help="give the baseline the current one's threads (it must have "
                        "--threads)")
    parser.add_argument("--chess", action="store_true",
                        help="only perft under the rules of chess, against Stockfish")
    parser.add_argument("--rule-sets", action="store_true",
                        help="only the before and after of a change that keeps every result: "
                        "the bench, depth 6 and 7, a default game's moves, chess perft and the "
                        "chess search, alternated on the same cores")
    parser.add_argument("--bench", default=os.path.join(ROOT, "build", "orvant-bench"),
                        help="the orvant-bench that --chess times")
    args = parser.parse_args()
    if args.chess:
        compare_perft(args.bench, args.runs, "standard")
        return
    if args.rule_sets and args.baseline is None:
        parser.error("--rule-sets compares with the commit given by --baseline COMMIT")
    baseline_commit = args.baseline or "9134da0"
    with tempfile.TemporaryDirectory(prefix="orvant-compare-") as folder:
        source = os.path.join(folder, "baseline-source")
        os.makedirs(source)
        archive = subprocess.run(["git", "-C", ROOT, "archive", baseline_commit],
                                 check=True, capture_output=True).stdout
        subprocess.run(["tar", "-x", "-C", source], input=archive, check=True)
        if args.rule_sets:
            trees = {}
            for name, tree in (("baseline", source), ("current", ROOT)):
                build = os.path.join(folder, f"{name}-build")
                trees[name] = {"bench": build_bench(tree, build, ("orvant-bench", "orvant")),
                               "game": os.path.join(build, "orvant")}
            slower = compare_rule_sets(trees["baseline"], trees["current"], args.runs,
                                       args.cores, folder)
            print("rule sets: " + (f"slower beyond the spread: {'; '.join(slower)}" if slower
                                   else "none slower beyond the spread"))
            return
        baseline = build_bench(source, os.path.join(folder, "baseline-build"))
        current = build_bench(ROOT, os.path.join(folder, "current-build"))
        if not args.only_deeper:
            compare_search(baseline, current, args.runs, args.threads, args.deep,
                           args.same_threads)
        if args.deeper:
            compare_deeper(baseline, current, args.runs, args.cores)
        if not args.only_deeper:
            compare_perft(current, args.runs)


if __name__ == "__main__":
    main()
