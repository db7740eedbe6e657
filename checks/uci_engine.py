"""A UCI engine in a process of its own, as the checks that time orvant-engine talk to it."""

import subprocess


class UciEngine:
    def __init__(self, program, options=None):
        """Starts `program`, waits for `uciok` and sets each of `options` (name to value)."""
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        for name, value in (options or {}).items():
            self.send(f"setoption name {name} value {value}")

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def wait_for(self, prefix):
        """The first line from now on that starts with `prefix`; None when the engine ended."""
        while True:
            line = self.process.stdout.readline()
            if not line:
                return None
            if line.startswith(prefix):
                return line.strip()

    def ready(self, position):
        """Sends `position ...` and waits until the engine has taken it."""
        self.send("position " + position)
        self.send("isready")
        self.wait_for("readyok")

    def close(self):
        self.send("quit")
        self.process.stdin.close()
        self.process.wait(timeout=10)
