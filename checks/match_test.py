#!/usr/bin/env python3
"""Tests of checks/match.py and checks/referee.py: the draw rules and mate on small games, the
notation, the adjudication, the Elo arithmetic, and whole matches against stand-in engines that
break the rules (an illegal move, no move, a crash, a think past the clock).

    checks/match_test.py

One line when every test passes, the failures otherwise (status 1). Needs Stockfish, the
referee's move lister.
"""

import io
import math
import os
import sys
import tempfile
import textwrap
import unittest
from contextlib import redirect_stderr, redirect_stdout

# The referee is imported from beside this script; no bytecode is left in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import match  # noqa: E402
import referee  # noqa: E402

START = referee.START_FEN
KNIGHTS_OUT_AND_BACK = "g1f3 g8f6 f3g1 f6g8"


class RefereeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.oracle = referee.Oracle()

    @classmethod
    def tearDownClass(cls):
        cls.oracle.close()

    def played(self, fen, moves):
        game = referee.Game(self.oracle, fen)
        for move in moves.split():
            self.assertIsNone(game.result, f"the game ended before {move}: {game.reason}")
            game.play(move)
        return game

    def test_endings(self):
        cases = [
            # (shows, start, moves, result, reason)
            ("fool's mate", START, "f2f3 e7e5 g2g4 d8h4", "0-1", "Black mates"),
            ("a queen's move that leaves no move and no check", "k7/8/2Q5/8/8/8/8/7K w - - 0 1",
             "c6b6", "1/2-1/2", "Stalemate"),
            ("the start position a third time", START, KNIGHTS_OUT_AND_BACK * 1 + " " +
             KNIGHTS_OUT_AND_BACK, "1/2-1/2", "Threefold repetition"),
            ("the hundredth half-move without a capture or a pawn move",
             "8/8/8/8/8/5k2/8/R3K3 w - - 99 80", "a1a2", "1/2-1/2", "Fifty-move rule"),
            ("a mate on the hundredth half-move is a mate", "7k/8/6K1/8/8/8/8/R7 w - - 99 80",
             "a1a8", "1-0", "White mates"),
            ("the last queen taken leaves two kings", "4k3/8/8/8/8/8/3q4/4K3 w - - 0 1",
             "e1d2", "1/2-1/2", "Insufficient material"),
            ("the last rook taken leaves bishops on dark squares",
             "4k3/8/8/2b5/8/8/3r4/4K1B1 w - - 0 1", "e1d2", "1/2-1/2", "Insufficient material"),
            ("a double step whose capture en passant is illegal changes nothing",
             "k3r3/3p4/8/4P3/8/8/8/4K1N1 b - - 0 1",
             "d7d5 " + " ".join(["g1f3 a8b8 f3g1 b8a8"] * 2), "1/2-1/2", "Threefold repetition"),
        ]
        for shows, fen, moves, result, reason in cases:
            with self.subTest(shows):
                game = self.played(fen, moves)
                self.assertEqual((game.result, game.reason), (result, reason))

    def test_no_ending_one_move_early(self):
        cases = [
            ("the start position twice", START, KNIGHTS_OUT_AND_BACK + " g1f3 g8f6 f3g1"),
            ("the repetition after en passant was possible counts from the next one",
             "4k3/3p4/8/4P3/8/8/8/4K1N1 b - - 0 1",
             "d7d5 " + " ".join(["g1f3 e8e7 f3g1 e7e8"] * 2)),
            ("ninety-nine half-moves", "8/8/8/8/8/5k2/8/R3K3 w - - 98 80", "a1a2"),
            ("a knight against a bishop can still mate", "4k3/8/8/8/8/3b4/8/4K1N1 w - - 0 1",
             "g1f3"),
        ]
        for shows, fen, moves in cases:
            with self.subTest(shows):
                self.assertIsNone(self.played(fen, moves).result)

    def test_insufficient_material(self):
        cases = [
            ("two kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", True),
            ("a knight", "4k3/8/8/8/8/8/8/4KN2 w - - 0 1", True),
            ("bishops on light squares, both sides", "4k3/8/8/8/8/1b6/8/3BK3 w - - 0 1", True),
            ("bishops on dark squares, both sides", "4k3/8/8/8/8/4b3/8/2B1K3 w - - 0 1", True),
            ("two bishops of one colour", "4k3/8/8/8/8/4B3/8/2B1K3 w - - 0 1", True),
            ("bishops on both colours", "4k3/8/8/8/8/8/8/2BBK3 w - - 0 1", False),
            ("two knights can mate with help", "4k3/8/8/8/8/8/8/4KNN1 w - - 0 1", False),
            ("a knight against a bishop", "4k3/8/8/8/8/8/4b3/4KN2 w - - 0 1", False),
            ("a pawn", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", False),
            ("a rook", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", False),
        ]
        for shows, fen, dead in cases:
            with self.subTest(shows):
                self.assertEqual(referee.insufficient_material(fen), dead)

    def test_notation(self):
        cases = [
            ("castling short", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"),
            ("castling long", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"),
            ("a promotion with check", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", "b8=Q+"),
            ("en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5d6", "exd6"),
            ("two knights to one square, by file", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1d2",
             "Nbd2"),
            ("two rooks on one file, by rank", "4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "a1a4",
             "R1a4"),
            ("three queens, by square", "7k/8/8/8/Q1Q5/8/Q7/4K3 w - - 0 1", "a4b3", "Qa4b3"),
            ("a pinned knight needs no qualifier", "7k/4r3/8/8/8/8/4N3/1N2K3 w - - 0 1",
             "b1c3", "Nc3"),
            ("mate", START, "f2f3 e7e5 g2g4 d8h4", "Qh4#"),
        ]
        for shows, fen, moves, san in cases:
            with self.subTest(shows):
                game = referee.Game(self.oracle, fen)
                for move in moves.split():
                    game.play(move)
                self.assertEqual(game.sans[-1], san)
                if len(moves.split()) == 1:
                    self.assertEqual(referee.Game(self.oracle, fen).move_of(san), moves)

    def test_an_illegal_move_is_refused(self):
        game = referee.Game(self.oracle)
        with self.assertRaises(referee.IllegalMove):
            game.play("e2e5")
        self.assertIsNone(game.move_of("e2e5"))
        self.assertEqual(game.move_of("Nf3"), "g1f3")
        promoting = referee.Game(self.oracle, "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1")
        self.assertEqual(promoting.move_of("b7b8Q"), "b7b8q")
        self.assertEqual(promoting.move_of("b8=N"), "b7b8n")
        self.assertIsNone(promoting.move_of("b7b8"))

    def test_every_opening_reads(self):
        openings = referee.read_openings(match.DEFAULT_OPENINGS)
        self.assertGreaterEqual(len(openings), 12)
        for name, sans in openings:
            with self.subTest(name):
                moves = referee.opening_moves(self.oracle, sans)
                game = self.played(START, " ".join(moves))
                self.assertEqual([san.rstrip("+") for san in game.sans],
                                 [san.rstrip("+") for san in sans])


class EloTest(unittest.TestCase):
    def test_elo_of_a_score(self):
        for score, elo in ((0.5, 0.0), (0.75, 190.85), (0.25, -190.85), (0.64, 99.95)):
            with self.subTest(score=score):
                self.assertAlmostEqual(match.elo_of(score), elo, places=2)

    def test_trinomial_interval(self):
        # 30 wins, 40 draws, 30 losses: a variance of 0.15 a game, so 0.5 +- 1.96 * 0.0387.
        score, error = match.trinomial(30, 40, 30)
        self.assertAlmostEqual(score, 0.5)
        self.assertAlmostEqual(error, math.sqrt(0.15 / 100))
        elo, low, high = match.elo_interval(score, error)
        self.assertAlmostEqual(elo, 0.0)
        self.assertAlmostEqual(low, -53.16, places=1)
        self.assertAlmostEqual(high, 53.16, places=1)

    def test_trinomial_uneven(self):
        # 60 wins, 20 draws, 20 losses: score 0.7; variance (60*.09 + 20*.04 + 20*.49)/100.
        score, error = match.trinomial(60, 20, 20)
        self.assertAlmostEqual(score, 0.7)
        self.assertAlmostEqual(error, math.sqrt(0.16 / 100))
        elo, low, high = match.elo_interval(score, error)
        self.assertAlmostEqual(elo, 147.19, places=1)
        self.assertAlmostEqual(low, match.elo_of(0.7 - 1.959964 * 0.04), places=2)
        self.assertAlmostEqual(high, match.elo_of(0.7 + 1.959964 * 0.04), places=2)

    def test_pentanomial(self):
        # Ten pairs lost and ten won whole: a variance of 0.25 a pair.
        score, error = match.pentanomial([10, 0, 0, 0, 10])
        self.assertAlmostEqual(score, 0.5)
        self.assertAlmostEqual(error, math.sqrt(0.25 / 20))
        # Every pair split: no spread at all.
        score, error = match.pentanomial([0, 0, 7, 0, 0])
        self.assertEqual((score, error), (0.5, 0.0))

    def test_all_won_is_infinite(self):
        score, error = match.trinomial(4, 0, 0)
        self.assertEqual(match.elo_interval(score, error)[0], math.inf)

    def test_summary_with_an_anchor(self):
        results = []
        for number, outcome in enumerate(("1-0", "1-0", "1/2-1/2", "0-1"), 1):
            result = match.Result(number, "x", (number - 1) % 2, number % 2)
            result.result = outcome
            results.append(result)
        # Engine 0 is White in games 1 and 3: it wins 1, loses 2, draws 3, wins 4; its pairs
        # score 1 and 1.5.
        text = match.summary(results, ["a", "b"], 1500)
        self.assertIn("+2 =1 -1", text)
        self.assertIn("score 62.5%", text)
        self.assertIn(f"a about {1500 + match.elo_of(0.625):.0f} against b at 1500", text)
        self.assertIn("2 pairs 0/0/1/1/0", text)


class Position:
    def __init__(self, fullmove):
        self.fullmove = fullmove


class AdjudicationTest(unittest.TestCase):
    def test_cases(self):
        far, near = match.WIN_CP, match.DRAW_CP
        cases = [
            ("both engines see White far ahead for four moves each", 20, [far] * 4, [far] * 4,
             "1-0"),
            ("both see Black far ahead", 20, [-far] * 4, [-far - 5] * 4, "0-1"),
            ("one engine disagrees once", 20, [far] * 4, [far, far, far - 1, far], None),
            ("three moves are not enough", 20, [far] * 3, [far] * 4, None),
            ("a missing score breaks the run", 20, [far] * 4, [far, None, far, far], None),
            ("near zero for eight moves each from move 40", 40, [near] * 8, [-near] * 8,
             "1/2-1/2"),
            ("near zero but before move 40", 39, [0] * 8, [0] * 8, None),
            ("near zero for seven moves", 50, [0] * 7, [0] * 8, None),
            ("one score beyond 10 cp", 50, [0] * 7 + [near + 1], [0] * 8, None),
        ]
        for shows, fullmove, white, black, verdict in cases:
            with self.subTest(shows):
                self.assertEqual(match.adjudicated((white, black), Position(fullmove)), verdict)


STAND_IN = textwrap.dedent("""\
    import sys, time
    fault = sys.argv[1]
    moves = 0
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "uci":
            print("id name stand-in\\noption name Threads type spin default 4 min 1 max 8\\n"
                  "option name Brain type combo default minimax var minimax\\nuciok", flush=True)
        elif words[0] == "isready":
            print("readyok", flush=True)
        elif words[0] == "position":
            moves = len(words) - 3 if "moves" in words else 0
        elif words[0] == "go":
            if fault == "illegal":
                print("bestmove e2e5" if moves % 2 == 0 else "bestmove e7e5", flush=True)
            elif fault == "none":
                print("bestmove 0000", flush=True)
            elif fault == "crash":
                sys.exit(3)
            elif fault == "slow":
                time.sleep(1.5)
                print("bestmove a2a3" if moves % 2 == 0 else "bestmove a7a6", flush=True)
        elif words[0] == "quit":
            break
""")


XBOARD_STAND_IN = textwrap.dedent("""\
    import sys
    fault = sys.argv[1]
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["protover"]:
            print('feature myname="xboard stand-in" ping=1 usermove=1 done=1', flush=True)
        elif words[:1] == ["ping"]:
            print("pong " + words[1], flush=True)
        elif words[:1] == ["go"]:
            answer = {"resign": "resign", "claim": "1/2-1/2 {Draw by repetition}",
                      "illegal": "move e2e5"}[fault]
            print(answer, flush=True)
        elif words[:1] == ["quit"]:
            break
""")


class MatchTest(unittest.TestCase):
    """Whole matches of Stockfish against a stand-in engine with one fault."""

    def run_match(self, fault, *extra, xboard=False):
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "stand_in.py")
            with open(script, "w", encoding="utf-8") as out:
                out.write(XBOARD_STAND_IN if xboard else STAND_IN)
            if xboard:
                extra += ("--xboard", "bad")
            pgn = os.path.join(folder, "games.pgn")
            printed = io.StringIO()
            with redirect_stdout(printed), redirect_stderr(io.StringIO()):
                status = match.main([
                    "--engine", f"bad={sys.executable} {script} {fault}",
                    "--engine", f"sf={referee.stockfish_program()}", "--games", "2",
                    "--pgn", pgn, "--strict", "bad", "--quiet", *extra])
            with open(pgn, encoding="utf-8") as games:
                return status, printed.getvalue(), games.read()

    def test_faults(self):
        cases = [
            ("illegal", ["--movetime", "0.05"], "rules infraction", "plays illegal move e2e5",
             "bad lost 2 by illegal move"),
            ("none", ["--movetime", "0.05"], "rules infraction", "plays no move",
             "bad lost 2 by no move"),
            ("crash", ["--movetime", "0.05"], "abandoned", "crashed", "bad lost 2 by crash"),
            ("slow", ["--tc", "1+0"], "time forfeit", "loses on time",
             "bad lost 2 by time"),
            ("slow", ["--movetime", "0.5"], "time forfeit", "loses on time",
             "bad lost 2 by time"),
        ]
        for fault, limits, termination, reason, said in cases:
            with self.subTest(f"{fault} {' '.join(limits)}"):
                status, printed, pgn = self.run_match(fault, *limits)
                self.assertEqual(status, 1, printed)
                self.assertIn(said, printed)
                self.assertEqual(pgn.count(f'[Termination "{termination}"]'), 2, pgn)
                self.assertIn(reason, pgn)
                self.assertEqual(pgn.count('[Result "0-1"]'), 1, pgn)
                self.assertEqual(pgn.count('[Result "1-0"]'), 1, pgn)

    def test_xboard_engines(self):
        cases = [
            ("illegal", "rules infraction", "plays illegal move e2e5",
             "bad lost 2 by illegal move"),
            ("claim", "rules infraction", "claims what the rules do not give: 1/2-1/2",
             "bad lost 2 by false claim"),
            ("resign", "normal", "resigns", None),
        ]
        for fault, termination, reason, said in cases:
            with self.subTest(fault):
                status, printed, pgn = self.run_match(fault, "--depth", "1", xboard=True)
                self.assertEqual(status, 1 if said else 0, printed)
                if said:
                    self.assertIn(said, printed)
                else:
                    self.assertNotIn(" by ", printed.split("endings")[1])
                self.assertEqual(pgn.count(f'[Termination "{termination}"]'), 2, pgn)
                self.assertIn(reason, pgn)
                self.assertEqual(pgn.count('[BlackEngine "xboard stand-in"]'), 1, pgn)

    def test_an_option_the_engine_lacks_stops_the_match(self):
        cases = [("an option Stockfish does not have", ["--option", "sf:Nonsense=1"]),
                 ("a value the combo does not offer", ["--option", "bad:Brain=strong"])]
        for shows, option in cases:
            with self.subTest(shows):
                status, _, pgn = self.run_match("illegal", "--movetime", "0.05", *option)
                self.assertEqual((status, pgn), (2, ""))

    def test_a_slow_move_within_the_margin_is_kept(self):
        # The stand-in answers after 1.5 s: within 1.45 s and a margin of 0.3 s. Its second
        # move repeats its first, which is then illegal.
        status, printed, pgn = self.run_match("slow", "--movetime", "1.45", "--margin", "0.3")
        self.assertIn("bad lost 2 by illegal move", printed)
        self.assertNotIn("by time", printed)


def main():
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])
    report = io.StringIO()
    outcome = unittest.TextTestRunner(stream=report, verbosity=2).run(suite)
    if not outcome.wasSuccessful():
        print(report.getvalue())
        print(f"match tests: {len(outcome.failures) + len(outcome.errors)} of "
              f"{outcome.testsRun} failed")
        return 1
    print(f"match tests: {outcome.testsRun} tests of the referee's endings and notation, the "
          f"adjudication, the Elo arithmetic and faulty engines' matches passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
