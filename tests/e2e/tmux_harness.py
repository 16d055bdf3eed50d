"""Runs a program in a private tmux server, 80x25, and reads back what the terminal shows.

Every test gets a server of its own (a socket named after the test and the process id),
so tests can run side by side and leave nothing behind. Every wait polls until the screen
shows what is expected or a timeout runs out; nothing relies on a fixed sleep.
"""

import itertools
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

WAIT_SECONDS = 10.0
SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests

PROMPT = "e2e$ "


def require_tmux():
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        sys.exit(SKIP)


class Failure(Exception):
    pass


class Terminal:
    """A tmux pane running an interactive shell, in which a test starts its program."""

    # Each terminal gets a server of its own: a test that opens a second terminal right
    # after closing the first must not reach the first server while it shuts down.
    _opened = itertools.count()

    def __init__(self, name, cwd, terminal_type="tmux-256color"):
        self.socket = "lumo-e2e-%s-%d-%d" % (name, os.getpid(), next(Terminal._opened))
        self.session = "%s%d" % (name, os.getpid())
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        self._env = env
        self.runs = 0
        # tmux sets TERM in a new pane itself; the shell gets the type under test.
        shell = "env TERM=%s PS1=%s bash --norc --noprofile -i" % (
            shlex.quote(terminal_type), shlex.quote(PROMPT))
        self._tmux("-f", "/dev/null", "new-session", "-d", "-s", self.session, "-x", "80",
                   "-y", "25", "-c", cwd, "-e", "LANG=C.UTF-8", "-e", "LC_ALL=C.UTF-8", shell)
        self.wait_for_text(PROMPT.strip())

    def _tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket] + list(args), env=self._env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if check and result.returncode != 0:
            raise Failure("tmux %s failed: %s" % (args[0], result.stderr.strip()))
        return result.stdout

    def close(self):
        # The server leaves its socket file behind when killed: remove it too, so runs
        # of the tests leave nothing in the socket directory.
        socket_path = self._tmux("display-message", "-p", "#{socket_path}", check=False).strip()
        self._tmux("kill-server", check=False)
        if socket_path and os.path.basename(socket_path) == self.socket:
            try:
                os.remove(socket_path)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Input
    def keys(self, *names):
        """Presses keys by tmux's names (F1, S-F5, M-x, Escape, Enter...)."""
        self._tmux("send-keys", "-t", self.session, *names)

    def text(self, text):
        self._tmux("send-keys", "-t", self.session, "-l", text)

    def run_checked(self, command):
        """Types a command line that runs `command` and then reports its exit status and
        whether the terminal modes came back unchanged."""
        self.runs += 1
        line = ('clear; ulimit -c 0; S1=$(stty -g); %s; echo "RUN%d EXIT=$?"; S2=$(stty -g); '
                '[ "$S1" = "$S2" ] && echo "STTY=same" || echo "STTY=changed"'
                % (command, self.runs))
        self.text(line)
        self.keys("Enter")

    def run_checked_recording_pid(self, program, pid_file, redirect=""):
        """run_checked for `program`, started so that its process id lands in pid_file
        (written before the program starts: read it with read_pid once it shows)."""
        if os.path.exists(pid_file):
            os.remove(pid_file)
        self.run_checked("sh -c 'echo $$ > %s; exec %s'%s"
                         % (quote(pid_file), quote(program), redirect))

    def resize(self, columns, rows):
        self._tmux("resize-window", "-t", self.session, "-x", str(columns), "-y", str(rows))

    # Output
    def screen(self):
        return self._tmux("capture-pane", "-p", "-t", self.session)

    def rows(self):
        lines = self.screen().split("\n")
        return (lines + [""] * 25)[:25]

    def screen_with_attributes(self):
        return self._tmux("capture-pane", "-p", "-e", "-t", self.session)

    def pane_format(self, fmt):
        return self._tmux("display-message", "-p", "-t", self.session, fmt).strip()

    def pane_pid(self):
        return int(self.pane_format("#{pane_pid}"))

    def wait_until(self, predicate, what, seconds=WAIT_SECONDS):
        deadline = time.monotonic() + seconds
        while True:
            if predicate():
                return
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for %s; the screen shows:\n%s"
                              % (what, self.screen()))
            time.sleep(0.05)

    def wait_for_text(self, text, seconds=WAIT_SECONDS):
        self.wait_until(lambda: text in self.screen(), repr(text), seconds)

    def wait_for_exit_report(self):
        """Waits for the lines of run_checked; returns (exit status, terminal modes same)."""
        pattern = re.compile(r"^RUN%d EXIT=(\d+)\s*\nSTTY=(same|changed)" % self.runs, re.M)
        found = []

        def reported():
            match = pattern.search(self.screen())
            if match:
                found.append(match)
            return bool(match)

        self.wait_until(reported, "the exit report")
        return int(found[0].group(1)), found[0].group(2) == "same"

    def expect_restored(self, how, status_wanted):
        """Waits for the lines of run_checked; fails unless the exit status is
        status_wanted, the terminal modes are as before and the main screen is back."""
        status, modes_same = self.wait_for_exit_report()
        if status != status_wanted:
            raise Failure("%s: exit status %d, expected %d" % (how, status, status_wanted))
        if not modes_same:
            raise Failure("%s: the terminal modes were not restored" % how)
        if self.pane_format("#{alternate_on}") != "0":
            raise Failure("%s: still on the alternate screen" % how)

    def expect_cursor_shown(self, how):
        if self.pane_format("#{cursor_flag}") != "1":
            raise Failure("%s: the cursor stays hidden" % how)


# Cells with colours, from capture-pane -e.
ANSI_CODES = re.compile(r"\x1b\[([0-9;]*)m")


class Cell:
    __slots__ = ("char", "fg", "bg", "bold", "blink")

    def __init__(self, char, fg, bg, bold, blink):
        self.char, self.fg, self.bg, self.bold, self.blink = char, fg, bg, bold, blink

    def __repr__(self):
        return "Cell(%r fg=%s bg=%s bold=%s blink=%s)" % (self.char, self.fg, self.bg,
                                                         self.bold, self.blink)


def parse_cells(captured):
    """Turns capture-pane -e output into rows of cells (colour None is the default)."""
    rows = []
    state = {"fg": None, "bg": None, "bold": False, "blink": False}
    for line in captured.split("\n"):
        cells = []
        pos = 0
        while pos < len(line):
            match = ANSI_CODES.match(line, pos)
            if match:
                apply_sgr(state, match.group(1))
                pos = match.end()
                continue
            cells.append(Cell(line[pos], state["fg"], state["bg"], state["bold"],
                              state["blink"]))
            pos += 1
        rows.append(cells)
    return rows


def apply_sgr(state, params):
    codes = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state.update(fg=None, bg=None, bold=False, blink=False)
        elif code == 1:
            state["bold"] = True
        elif code == 22:
            state["bold"] = False
        elif code == 5:
            state["blink"] = True
        elif code == 25:
            state["blink"] = False
        elif 30 <= code <= 37:
            state["fg"] = code - 30
        elif 90 <= code <= 97:
            state["fg"] = code - 90 + 8
        elif 40 <= code <= 47:
            state["bg"] = code - 40
        elif 100 <= code <= 107:
            state["bg"] = code - 100 + 8
        elif code == 39:
            state["fg"] = None
        elif code == 49:
            state["bg"] = None
        elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["fg" if code == 38 else "bg"] = codes[i + 2]
            i += 2
        i += 1


def main(test, require=require_tmux):
    """Runs test() after require() (which skips the test where its tools are missing)
    and turns a Failure into a message and exit status 1."""
    require()
    try:
        test()
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
    print("passed")


def quote(path):
    return shlex.quote(path)


def read_pid(pid_file):
    with open(pid_file) as f:
        return int(f.read())
