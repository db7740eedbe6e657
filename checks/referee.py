"""The rules of a game of chess between programs: which moves are legal, how a move is written
in SAN, and when the game is over (mate, stalemate, threefold repetition, the fifty-move rule,
insufficient material).

Legal moves and the position after a move come from Stockfish (`go perft 1` lists the legal
moves, `d` gives the FEN and the checkers), so that no second move generator of ours can be
wrong in the same way as the engines it judges; the draw rules, the notation and the game's
history are kept here. Used by checks/match.py and tools/tuner/make_tuning_data.py.
"""

import os
import re
import shutil
import subprocess

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
PERFT_LINE = re.compile(r"^([a-h][1-8][a-h][1-8][qrbn]?): 1$")
FILES = "abcdefgh"


def stockfish_program():
    program = shutil.which("stockfish") or "/usr/games/stockfish"
    if not os.path.exists(program):
        raise RuntimeError("Stockfish is not installed (setup/install_packages.sh ci)")
    return program


class Oracle:
    """A Stockfish process asked only about the rules: the legal moves of a position and the
    position after a move."""

    def __init__(self, program=None):
        self.process = subprocess.Popen([program or stockfish_program()], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci")
        self.until("uciok")

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def until(self, prefix):
        for line in self.process.stdout:
            if line.startswith(prefix):
                return line.rstrip("\n")
        raise RuntimeError("the referee's Stockfish ended unexpectedly")

    def legal_moves(self, fen):
        self.send(f"position fen {fen}")
        self.send("go perft 1")
        moves = []
        for line in self.process.stdout:
            if line.startswith("Nodes searched"):
                return sorted(moves)
            found = PERFT_LINE.match(line.strip())
            if found:
                moves.append(found.group(1))
        raise RuntimeError("the referee's Stockfish ended unexpectedly")

    def after(self, fen, move):
        """The FEN after the move and whether the side then to move is in check."""
        self.send(f"position fen {fen} moves {move}")
        self.send("d")
        new_fen = self.until("Fen:").split(":", 1)[1].strip()
        checkers = self.until("Checkers:").split(":", 1)[1].strip()
        return new_fen, bool(checkers)

    def in_check(self, fen):
        self.send(f"position fen {fen}")
        self.send("d")
        self.until("Fen:")
        return bool(self.until("Checkers:").split(":", 1)[1].strip())

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("quit")
                self.process.stdin.close()
                self.process.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()


def placement(fen):
    """The pieces of a FEN by square name ("e1": "K")."""
    board = {}
    for row, rank_text in enumerate(fen.split()[0].split("/")):
        column = 0
        for char in rank_text:
            if char.isdigit():
                column += int(char)
            else:
                board[f"{FILES[column]}{8 - row}"] = char
                column += 1
    return board


def square_colour(square):
    return (FILES.index(square[0]) + int(square[1])) % 2


def insufficient_material(fen):
    """No sequence of legal moves can mate: kings alone, one minor piece, or bishops all on
    squares of one colour."""
    pieces = {square: piece for square, piece in placement(fen).items() if piece not in "Kk"}
    if any(piece in "PpRrQq" for piece in pieces.values()):
        return False
    if len(pieces) <= 1:
        return True
    if all(piece in "Bb" for piece in pieces.values()):
        return len({square_colour(square) for square in pieces}) == 1
    return False


def is_capture(fen, move):
    board = placement(fen)
    if move[2:4] in board:
        return True
    # A pawn's diagonal step onto an empty square is en passant.
    return board.get(move[:2], "") in "Pp" and move[0] != move[2]


def san_without_suffix(fen, move, legal):
    board = placement(fen)
    origin, target = move[:2], move[2:4]
    piece = board[origin]
    kind = piece.upper()
    if kind == "K" and abs(FILES.index(origin[0]) - FILES.index(target[0])) == 2:
        return "O-O" if target[0] == "g" else "O-O-O"
    capture = is_capture(fen, move)
    if kind == "P":
        text = (origin[0] + "x" if capture else "") + target
        return text + ("=" + move[4].upper() if len(move) == 5 else "")
    rivals = [other[:2] for other in legal
              if other[2:4] == target and other[:2] != origin and board.get(other[:2]) == piece]
    qualifier = ""
    if rivals:
        if all(rival[0] != origin[0] for rival in rivals):
            qualifier = origin[0]
        elif all(rival[1] != origin[1] for rival in rivals):
            qualifier = origin[1]
        else:
            qualifier = origin
    return kind + qualifier + ("x" if capture else "") + target


def repetition_key(fen, legal):
    """What must be equal for two positions to be the same one: the pieces, the side to move,
    the castling rights, and the en passant square only when a capture there is legal."""
    fields = fen.split()
    target = fields[3]
    board = placement(fen)
    if target != "-" and not any(move[2:4] == target and board.get(move[:2]) in ("P", "p")
                                 for move in legal):
        target = "-"
    return " ".join(fields[:3] + [target])


class IllegalMove(Exception):
    pass


class Game:
    """One game's history from its start, judged by the rules after every move."""

    def __init__(self, oracle, start_fen=START_FEN):
        self.oracle = oracle
        self.start_fen = start_fen
        self.fen = start_fen
        self.moves = []
        self.sans = []
        self.fens = [start_fen]
        self.legal = oracle.legal_moves(start_fen)
        self.check = oracle.in_check(start_fen)
        self.seen = {repetition_key(start_fen, self.legal): 1}
        self.result = None
        self.reason = None
        self.judge()

    @property
    def white_to_move(self):
        return self.fen.split()[1] == "w"

    @property
    def fullmove(self):
        return int(self.fen.split()[5])

    def move_of(self, text):
        """The legal move a coordinate move or a SAN names, or None."""
        if text in self.legal:
            return text
        if len(text) == 5 and text[:4] + text[4].lower() in self.legal:
            return text[:4] + text[4].lower()  # a promotion's piece in capitals
        wanted = text.rstrip("+#!?")
        for move in self.legal:
            if san_without_suffix(self.fen, move, self.legal) == wanted:
                return move
        return None

    def play(self, move):
        if move not in self.legal:
            raise IllegalMove(move)
        san = san_without_suffix(self.fen, move, self.legal)
        self.fen, self.check = self.oracle.after(self.fen, move)
        self.legal = self.oracle.legal_moves(self.fen)
        self.moves.append(move)
        self.fens.append(self.fen)
        key = repetition_key(self.fen, self.legal)
        self.seen[key] = self.seen.get(key, 0) + 1
        self.judge(key)
        if self.check:
            san += "#" if not self.legal else "+"
        self.sans.append(san)
        return san

    def judge(self, key=None):
        """Sets result and reason when the position ends the game."""
        if not self.legal:
            if self.check:
                self.result = "0-1" if self.white_to_move else "1-0"
                self.reason = ("Black" if self.white_to_move else "White") + " mates"
            else:
                self.result, self.reason = "1/2-1/2", "Stalemate"
        elif insufficient_material(self.fen):
            self.result, self.reason = "1/2-1/2", "Insufficient material"
        elif int(self.fen.split()[4]) >= 100:
            self.result, self.reason = "1/2-1/2", "Fifty-move rule"
        elif key is not None and self.seen[key] >= 3:
            self.result, self.reason = "1/2-1/2", "Threefold repetition"


def read_openings(path):
    """The opening lines of a file: `name: SAN moves`, one a line; # starts a comment."""
    openings = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, separator, moves = line.partition(":")
            if not separator or not moves.split():
                raise ValueError(f"{path}:{number}: an opening is `name: moves`")
            openings.append((name.strip(), moves.split()))
    return openings


def opening_moves(oracle, sans):
    """The coordinate moves of an opening's SAN, checked against the rules."""
    game = Game(oracle)
    moves = []
    for san in sans:
        if san[0].isdigit():
            continue  # a move number
        move = game.move_of(san)
        if move is None:
            raise IllegalMove(san)
        game.play(move)
        moves.append(move)
    return moves
