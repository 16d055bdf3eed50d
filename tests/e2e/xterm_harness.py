"""Runs a program in a real xterm on a private X server (Xvfb), presses keys and clicks
with xdotool, and reads the screen back through xterm's own screen dump.

Each XTerm gets an X server of its own (Xvfb picks a free display), started without X
resources, so the terminal is xterm as it comes. The program runs in a shell line that
records its terminal, its exit status, and then runs a probe that writes down the bytes
the terminal sends for the keys and clicks that follow: what a shell would get after
the program ended. Every wait polls for the expected state; nothing relies on a fixed
sleep, and the waits are long, for a loaded machine.
"""

import glob
import html
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

import tmux_harness
from tmux_harness import Failure  # noqa: F401 (the tests raise it through this module)

WAIT_SECONDS = 30.0
SKIP = 77  # CTest's SKIP_RETURN_CODE
TOOLS = ("Xvfb", "xterm", "xdotool")

# Written into the terminal by the probe: it reads bytes in raw mode until Enter.
PROBE = r"""
import os, sys, termios, tty
out = sys.argv[1]
saved = termios.tcgetattr(0)
tty.setraw(0)
os.write(1, b"\r\nPROBE READY\r\n")
got = b""
while not got.endswith(b"\r"):
    got += os.read(0, 64)
termios.tcsetattr(0, termios.TCSADRAIN, saved)
with open(out + ".part", "w") as f:
    f.write(got.hex())
os.rename(out + ".part", out)
"""




def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def require_tools():
    missing = missing_tools()
    if missing:
        print("skipped: %s not installed (tools/setup-deps.sh test installs them)"
              % ", ".join(missing))
        sys.exit(SKIP)


def wait_until(predicate, what, seconds=WAIT_SECONDS, describe=None):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for %s%s"
                          % (what, "; " + describe() if describe else ""))
        time.sleep(0.05)


def stop(process):
    """Ends a process we started: politely, then for certain."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class XServer:
    """A private Xvfb; its display number is the one it chose."""

    def __init__(self, width=1280, height=800):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                piece = pipe.read(1)
                if not piece:
                    break
                number += piece
        if not number.strip():
            self.process.kill()
            raise Failure("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def close(self):
        stop(self.process)


class XTerm:
    """An 80x25 xterm running `command` (a shell line) in `cwd` under `locale`."""

    def __init__(self, command, cwd, locale="C.UTF-8", resources=(), font=None,
                 environment=None, layout=None):
        self.x = XServer()
        if layout:
            # A keyboard with the letters to be typed: xdotool would otherwise bind a
            # spare key for each and take the binding back, on a loaded machine before
            # xterm has read the key.
            subprocess.run(["setxkbmap", "-display", self.x.display, layout], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.dir = tempfile.mkdtemp(prefix="lumo-xterm-")
        self.tty_file = os.path.join(self.dir, "tty")
        self.status_file = os.path.join(self.dir, "status")
        self.probe_file = os.path.join(self.dir, "probe")
        probe_script = os.path.join(self.dir, "probe.py")
        with open(probe_script, "w") as f:
            f.write(PROBE)
        self.env = dict(os.environ, DISPLAY=self.x.display, LANG=locale, LC_ALL=locale)
        self.env.pop("XAUTHORITY", None)
        if environment:
            self.env.update(environment)
        line = "tty > %s; cd %s; %s; echo $? > %s; exec %s %s %s" % (
            q(self.tty_file), q(cwd), command, q(self.status_file), q(sys.executable),
            q(probe_script), q(self.probe_file))
        args = ["xterm", "-geometry", "80x25+0+0"]
        if font:
            args += ["-fa", font[0], "-fs", str(font[1])]
        for resource in resources:
            args += ["-xrm", resource]
        # No resources from the user's files: xterm as it comes.
        self.env["XENVIRONMENT"] = os.devnull
        self.env["XAPPLRESDIR"] = self.dir
        self.env["XUSERFILESEARCHPATH"] = os.path.join(self.dir, "%N")
        self.process = subprocess.Popen(args + ["-e", "sh", "-c", line], cwd=self.dir,
                                        env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        try:
            self.window = wait_until(self._find_window, "the xterm window")
            wait_until(lambda: os.path.exists(self.tty_file) and self._tty(), "the terminal")
            # No window manager gives the window the keyboard: the pointer in it does.
            self._xdotool("mousemove", "--window", self.window, "5", "5")
            self._xdotool("windowfocus", "--sync", self.window, check=False)
        except Failure:
            self.close()
            raise

    def _find_window(self):
        found = self._xdotool("search", "--classname", "xterm", check=False).split()
        return found[0] if found else None

    def _tty(self):
        with open(self.tty_file) as f:
            return f.read().strip()

    def _xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool"] + list(args), env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        if check and result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (args[0], result.stderr.strip()))
        return result.stdout

    def close(self):
        stop(self.process)
        self.x.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Input
    def keys(self, *names):
        """Presses keys by X names with modifiers (alt+x, shift+F7, ctrl+F8, Return)."""
        for name in names:
            self._xdotool("key", "--clearmodifiers", name)

    def text(self, text):
        self._xdotool("type", "--delay", "20", text)

    def cell_size(self):
        """The pixel size of one character cell, from the window's size."""
        geometry = self._xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        return int(values["WIDTH"]) / 80.0, int(values["HEIGHT"]) / 25.0

    def click(self, row, col, button=1):
        """Clicks the middle of the cell at row, col (from 0) with an X button (1 left,
        3 right, 4 and 5 the wheel)."""
        width, height = self.cell_size()
        self._xdotool("mousemove", "--window", self.window, str(int((col + 0.5) * width)),
                      str(int((row + 0.5) * height)))
        self._xdotool("click", str(button))

    # Output
    def dump(self):
        """xterm's screen dump (XHTML), written to its directory when the terminal is
        sent CSI 10 i."""
        for old in glob.glob(os.path.join(self.dir, "*.xhtml")):
            os.remove(old)
        with open(self._tty(), "w") as terminal:
            terminal.write("\033[10i")
        dump = wait_until(self._finished_dump, "xterm's screen dump")
        for old in glob.glob(os.path.join(self.dir, "*.xhtml")):
            os.remove(old)
        return dump

    def _finished_dump(self):
        for path in glob.glob(os.path.join(self.dir, "*.xhtml")):
            # Line drawing outside UTF-8 comes as control codes, CR among them: read as is.
            with open(path, encoding="utf-8", errors="replace", newline="") as f:
                text = f.read()
            if "</html>" in text:
                return text
        return None

    def screen(self):
        """The rows as text."""
        return "\n".join("".join(text for text, _ in row) for row in parse_dump(self.dump()))

    def styled_rows(self):
        """The rows as runs of (text, style): the style is the run's colours."""
        return parse_dump(self.dump())

    def rows(self):
        return (self.screen().split("\n") + [""] * 25)[:25]

    def wait_for(self, predicate, what, seconds=WAIT_SECONDS):
        """Polls the screen until predicate(rows) holds."""
        last = []

        def check():
            last[:] = [self.rows()]
            return predicate(last[0])

        return wait_until(check, what, seconds, lambda: "the screen shows:\n" + "\n".join(last[0]))

    def wait_for_text(self, text, seconds=WAIT_SECONDS):
        return self.wait_for(lambda rows: any(text in r for r in rows), repr(text), seconds)

    def exit_status(self):
        """The program's exit status, once it has ended and the probe has started."""
        wait_until(lambda: os.path.exists(self.status_file), "the program's end",
                   describe=lambda: "the screen shows:\n" + self.screen())
        self.wait_for_text("PROBE READY")
        with open(self.status_file) as f:
            return int(f.read())

    def probe_bytes(self):
        """What the terminal sent the probe up to and including Enter (press it last)."""
        wait_until(lambda: os.path.exists(self.probe_file), "the probe's report")
        with open(self.probe_file) as f:
            return bytes.fromhex(f.read())

    def screenshot(self, path):
        """The window as a PNG (ImageMagick's import)."""
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True)


# Outside UTF-8 xterm's dump gives a character of its line-drawing set (ESC ( 0) as
# the code it keeps for it: the character's final byte less 5Fh.
DEC_GRAPHICS = "\u00a0◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"
FROM_DEC_CODES = {code: DEC_GRAPHICS[code] for code in range(1, 32)}


SPAN = re.compile(r"<span[^>]*style='([^']*)'[^>]*>(.*?)</span>", re.S)


def parse_dump(text):
    """The dump's rows, each a list of (text, style) runs."""
    body = text.split("<pre>", 1)[1].split("</pre>", 1)[0]
    rows = []
    for line in body.split("\n"):
        runs = []
        for style, inner in SPAN.findall(line):
            # Blanks come as no-break spaces.
            shown = html.unescape(re.sub(r"<[^>]*>", "", inner)).translate(FROM_DEC_CODES)
            runs.append((shown.replace("\xa0", " "), style))
        rows.append(runs)
    return rows


def marked(rows, text):
    """True when `text` stands on the screen in colours other than those of most of the
    text: the selection bar or a selected link."""
    counts = {}
    for row in rows:
        for shown, style in row:
            counts[style] = counts.get(style, 0) + len(shown.strip())
    normal = max(counts, key=counts.get)
    for row in rows:
        line = "".join(shown for shown, _ in row)
        at = line.find(text)
        if at < 0:
            continue
        start = 0
        for shown, style in row:
            if start <= at < start + len(shown):
                return style != normal
            start += len(shown)
    return False


def q(text):
    return shlex.quote(text)


def main(test):
    """Runs test() where xterm, Xvfb and xdotool are installed (else skips it)."""
    tmux_harness.main(test, require_tools)
