"""lumoinfo side by side with GNU info (and pinfo) on the installed Info manuals.

Each program runs in a pseudo-terminal of 80x25 (TERM=xterm-256color), started and
driven with key presses; a step's time runs from sending its keys (or starting the
program) to the last byte of output before a quiet period, once the text that shows
the step is done has appeared. The programs take turns in every repetition, and each
figure is the median over the repetitions. The pty handling follows ptybench.py.

Scenarios, on the largest installed manuals:
  open     a named node from the shell to its first full screen (lumoinfo's cache ready)
  follow   a menu entry of Top followed (info: m Enter, lumo and pinfo: Enter)
  search   the whole manual searched for a word near its end (info: s, lumo: Shift-F7)
  apropos  Shift-F7 over the directory of every manual against info --apropos
  first    lumoinfo on the largest split manual with an empty cache, conversion included,
           against info's open of the same manual (time, and peak memory beside info's)
  convert  lumovol info converting every installed manual: time and peak memory
  floor    the harness's own time for a step (a key echoed by cat), to judge the
           figures of a millisecond or less by

Usage: info_bench.py BUILD_DIR [--reps N] [--manuals N]
"""

import argparse
import errno
import fcntl
import gzip
import lzma
import bz2
import os
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
QUIET_MS = 30.0
MAX_WAIT_S = 30.0
INFO_DIR = "/usr/share/info"
SPLIT_FILE = re.compile(r"^(.*)\.info-(\d+)(\.gz|\.xz|\.bz2)?$")
MAIN_FILE = re.compile(r"^(.*)\.info(\.gz|\.xz|\.bz2)?$")
WORD = re.compile(r"[A-Za-z]{8,}")


def now_ns():
    return time.perf_counter_ns()


class Pty:
    """One program in an 80x25 pty; answers the cursor-position query info sends."""

    def __init__(self, argv, env, cwd=None):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        self.t_spawn = now_ns()
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                if cwd:
                    os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid, self.fd, self.eof = pid, master, False

    def send(self, data):
        os.write(self.fd, data.encode("latin-1") if isinstance(data, str) else data)

    def wait(self, pattern=None, t_from=None, quiet_ms=QUIET_MS):
        """Output until `pattern` (a regex on the bytes) has shown and a quiet period
        followed; returns (ms from t_from to the last byte, whether the pattern showed)."""
        t_from = t_from or now_ns()
        rx = re.compile(pattern.encode("latin-1")) if pattern else None
        seen = rx is None
        got = bytearray()
        t_last = None
        quiet = int(quiet_ms * 1e6)
        while True:
            start = t_last if (seen and t_last) else t_from
            limit = quiet if seen and t_last else int(MAX_WAIT_S * 1e9)
            left = start + limit - now_ns()
            if left <= 0:
                break
            ready, _, _ = select.select([self.fd], [], [], left / 1e9)
            if not ready:
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError as e:
                if e.errno != errno.EIO:
                    raise
                chunk = b""
            if not chunk:
                self.eof = True
                break
            t_last = now_ns()
            if b"\x1b[6n" in chunk:
                self.send("\x1b[1;1R")
            got += chunk
            if not seen and rx.search(got[-8192:]):
                seen = True
        ms = None if t_last is None else (t_last - t_from) / 1e6
        self.last_output = bytes(got)
        return ms, seen

    def peak_kib(self):
        """The program's own peak memory so far (VmHWM). The rusage of a child forked from
        this harness would count the harness's own pages, copied at the fork, as its."""
        try:
            with open(f"/proc/{self.pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        _, status, usage = os.wait4(self.pid, 0)
        os.close(self.fd)
        return usage.ru_maxrss


# --------------------------------------------------------------------------
# The manuals
# --------------------------------------------------------------------------
def read_compressed(path):
    opener = {".gz": gzip.open, ".xz": lzma.open, ".bz2": bz2.open}.get(os.path.splitext(path)[1], open)
    with opener(path, "rb") as f:
        return f.read()


def installed_manuals():
    """name -> (main file, decompressed bytes of all its files, number of files)."""
    manuals = {}
    for name in sorted(os.listdir(INFO_DIR)):
        path = os.path.join(INFO_DIR, name)
        split, main = SPLIT_FILE.match(name), MAIN_FILE.match(name)
        stem = (split or main).group(1) if (split or main) else None
        if not stem:
            continue
        entry = manuals.setdefault(stem, [None, 0, 0])
        if main:
            entry[0] = path
        try:
            entry[1] += len(read_compressed(path))
        except OSError:
            continue
        entry[2] += 1
    return {k: tuple(v) for k, v in manuals.items() if v[0]}


def info_text(env, manual, node=None, *args):
    """What info prints for a node (by --node, so that a name is never taken for a
    menu item) or, with --subnodes, for the whole manual."""
    nodes = ["--node=" + node] if node else []
    result = subprocess.run(["info", *args, *nodes, manual, "--output=-"], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    return result.stdout.decode("utf-8", "replace")


def distinctive_word(text, avoid):
    """A long word of `text` that `avoid` does not hold, to tell its screen by."""
    for word in WORD.findall(text):
        if word not in avoid:
            return word
    return None


def first_menu_target(top_text):
    for line in top_text.splitlines():
        m = re.match(r"^\* ([^:]+)::", line) or re.match(r"^\* [^:]+: ([^.,\t]+)[.,\t]", line)
        if m:
            return m.group(1).strip()
    return None


def manual_text(main_file):
    """The manual's nodes in file order (its subfiles in turn), index nodes left out."""
    folder, name = os.path.split(main_file)
    stem = MAIN_FILE.match(name).group(1)
    subfiles = sorted((int(m.group(2)), n) for n in os.listdir(folder)
                      for m in [SPLIT_FILE.match(n)] if m and m.group(1) == stem)
    files = [name] if not subfiles else [n for _, n in subfiles]
    text = b"".join(read_compressed(os.path.join(folder, n)) for n in files)
    nodes = [n for n in text.split(b"\x1f") if n.startswith(b"\nFile:") and b"\x00\x08[index\x00\x08]" not in n]
    return b"".join(nodes).decode("utf-8", "replace")


def word_near_end(main_file):
    """A word that appears only in the last tenth of the manual's text, outside its
    index nodes (info's search passes over them)."""
    body = manual_text(main_file)
    cut = len(body) * 9 // 10
    early = set(WORD.findall(body[:cut]))
    for word in WORD.findall(body[cut:]):
        if word not in early:
            return word
    return None


ANSI = re.compile(rb"\x1b(\[[0-9;?]*[A-Za-z]|\([A-Z0-9]|[=>])")


def label_of(output, target):
    """The link label LUMO shows before a menu entry, from a screen's raw output."""
    text = ANSI.sub(b"", output).decode("latin-1")
    m = re.search(r"<([A-Z]{1,2})> " + re.escape(target) + "::", text)
    return m.group(1) if m else None


# --------------------------------------------------------------------------
# Programs
# --------------------------------------------------------------------------
class Programs:
    def __init__(self, build, cache):
        self.lumoinfo = os.path.join(build, "lumoinfo")
        self.lumovol = os.path.join(build, "lumovol")
        self.cache = cache
        home = tempfile.mkdtemp(prefix="info-bench-home-")
        self.env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        HOME=home, XDG_CACHE_HOME=cache, INFOPATH=INFO_DIR)
        self.env.pop("INFO_PRINT_COMMAND", None)
        self.home = home
        self.have_pinfo = shutil.which("pinfo") is not None

    def open_argv(self, program, manual, node):
        extra = [node] if node else []
        if program == "info":
            return ["info", manual, *extra]
        if program == "pinfo":
            return ["pinfo", manual, *extra]
        return [self.lumoinfo, manual, *extra]

    def programs(self):
        return ["lumoinfo", "info"] + (["pinfo"] if self.have_pinfo else [])


def timed_open(progs, program, manual, node, pattern, env=None):
    pty = Pty(progs.open_argv(program, manual, node), env or progs.env)
    ms, seen = pty.wait(pattern, pty.t_spawn)
    rss = pty.close()
    return (ms if seen else None), rss


def timed_keys(progs, program, manual, node, ready, setup_keys, keys, pattern):
    """Opens the manual (untimed), sends setup keys (untimed), then times `keys`. Either
    may be a function of the first screen's output, for keys read off the screen."""
    pty = Pty(progs.open_argv(program, manual, node), progs.env)
    pty.wait(ready, pty.t_spawn)
    if callable(setup_keys):
        setup_keys, keys = setup_keys(pty.last_output)
        if keys is None:
            pty.close()
            return None
    for key in setup_keys:
        pty.send(key)
        pty.wait(None)
    t = now_ns()
    pty.send(keys)
    ms, seen = pty.wait(pattern, t)
    pty.close()
    return ms if seen else None


SHIFT_F7 = "\x1b[18;2~"


def follow_keys(program, target):
    """Keys that follow Top's menu entry `target`: (untimed keys, the timed last key),
    or a function of the first screen's output giving them."""
    if program == "info":
        return ["m", target], "\r"
    if program == "pinfo":
        return [], "\r"   # its first link is selected
    def by_label(output):
        label = label_of(output, target)
        return ([label[:-1]] if label and len(label) > 1 else []), (label[-1] if label else None)
    return by_label, None


def search_keys(program, word):
    if program == "info":
        return ["s", word], "\r"
    if program == "pinfo":
        return ["s", word], "\r"   # pinfo's s searches the whole manual
    return [SHIFT_F7, word], "\r"


def search_done(program, word):
    # LUMO's list of hits ends with its count line; info and pinfo show the hit.
    return r"documents?\." if program == "lumoinfo" else word


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(value, digits=1):
    return "n/a" if value is None else f"{value:.{digits}f}"


def run(args):
    cache = tempfile.mkdtemp(prefix="info-bench-cache-")
    progs = Programs(args.build, cache)
    manuals = installed_manuals()
    if not manuals:
        print(f"info_bench: no Info manuals in {INFO_DIR}: skipped")
        return 0
    largest = sorted(manuals, key=lambda m: -manuals[m][1])[:args.manuals]
    split = [m for m in sorted(manuals, key=lambda m: -manuals[m][1]) if manuals[m][2] > 1]
    rows = []   # (scenario, manual, {program: ms})

    # Warm the cache for every manual measured (and the directory), untimed.
    for manual in largest:
        subprocess.run([progs.lumoinfo, "--version"], env=progs.env, stdout=subprocess.DEVNULL)
        timed_open(progs, "lumoinfo", manual, None, None)

    for manual in largest:
        top = info_text(progs.env, manual, "Top")
        menu = top.find("* Menu:")
        target = first_menu_target(top[max(menu, 0):])
        if not target:
            continue
        node_text = info_text(progs.env, manual, target)
        open_word = distinctive_word(node_text[:1500], "")
        follow_word = distinctive_word(node_text[:1500], top)
        top_word = distinctive_word(top[:1200], "")
        end_word = word_near_end(manuals[manual][0])
        results = {"open": {}, "follow": {}, "search": {}}
        for _ in range(args.reps):
            for program in progs.programs():
                ms, _ = timed_open(progs, program, manual, target, open_word)
                results["open"].setdefault(program, []).append(ms)
                setup, go = follow_keys(program, target)
                results["follow"].setdefault(program, []).append(
                    timed_keys(progs, program, manual, None, top_word, setup, go, follow_word))
                if end_word:
                    setup, go = search_keys(program, end_word)
                    results["search"].setdefault(program, []).append(
                        timed_keys(progs, program, manual, None, top_word, setup, go,
                                   search_done(program, end_word)))
        for scenario, by_program in results.items():
            detail = {"open": target, "follow": target, "search": end_word}[scenario]
            rows.append((scenario, f"{manual} ({detail})", {p: median(v) for p, v in by_program.items()}))

    # The directory of every manual: Shift-F7 against info --apropos.
    apropos_word = "compression"
    pty = Pty([progs.lumoinfo], progs.env)  # converts the directory, untimed
    pty.wait(None, pty.t_spawn, quiet_ms=500)
    pty.close()
    by_program = {"lumoinfo": [], "info": []}
    for _ in range(args.reps):
        pty = Pty([progs.lumoinfo], progs.env)
        pty.wait(None, pty.t_spawn, quiet_ms=200)
        pty.send(SHIFT_F7)
        pty.wait(None)
        pty.send(apropos_word)
        pty.wait(None)
        t = now_ns()
        pty.send("\r")
        ms, seen = pty.wait(r"documents?\.", t)
        pty.close()
        by_program["lumoinfo"].append(ms if seen else None)
        t = now_ns()
        subprocess.run(["info", "--apropos=" + apropos_word], env=progs.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        by_program["info"].append((now_ns() - t) / 1e6)
    rows.append(("apropos", f"all manuals ({apropos_word})", {p: median(v) for p, v in by_program.items()}))

    # The first lumoinfo on the largest split manual, conversion included.
    if split:
        manual = split[0]
        top_word = distinctive_word(info_text(progs.env, manual, "Top")[:1200], "")
        by_program = {"lumoinfo": [], "info": []}
        for _ in range(args.reps):
            fresh = tempfile.mkdtemp(prefix="info-bench-first-")
            env = dict(progs.env, XDG_CACHE_HOME=fresh)
            by_program["lumoinfo"].append(timed_open(progs, "lumoinfo", manual, None, top_word, env)[0])
            shutil.rmtree(fresh, ignore_errors=True)
            by_program["info"].append(timed_open(progs, "info", manual, None, top_word)[0])
        rows.append(("first", f"{manual} ({manuals[manual][2]} files, {manuals[manual][1] // 1024} KiB)",
                     {p: median(v) for p, v in by_program.items()}))
        first_peaks = (first_open_peaks(progs, manual, top_word, args.reps), info_open_peak(progs, manual))

    print_table(rows, progs)
    print(f"\nharness floor (a key echoed in the pty, no program work): {fmt(harness_floor(progs.env, args.reps), 2)} ms")
    if split:
        kib = lambda v: "n/a (no GNU time)" if v is None else f"{v:.0f} KiB"
        print(f"\nfirst lumoinfo {split[0]} (conversion included): peak memory {kib(first_peaks[0])}; "
              f"info {split[0]} open: peak memory {kib(first_peaks[1])}")
    print_conversion(progs, args.reps, largest[0])
    shutil.rmtree(cache, ignore_errors=True)
    shutil.rmtree(progs.home, ignore_errors=True)
    return 0


def print_table(rows, progs):
    others = [p for p in progs.programs() if p != "lumoinfo"]
    print("\nlumoinfo against info" + (" and pinfo" if progs.have_pinfo else "") +
          " (ms to the last byte of the step's screen, median; ratio = lumoinfo / info)\n")
    head = "| scenario | manual | lumoinfo | " + " | ".join(others) + " | ratio to info |"
    print(head)
    print("|" + "---|" * (head.count("|") - 1))
    for scenario, manual, by_program in rows:
        lumo, info = by_program.get("lumoinfo"), by_program.get("info")
        ratio = None if lumo is None or not info else lumo / info
        cells = " | ".join(fmt(by_program.get(p)) for p in others)
        print(f"| {scenario} | {manual} | {fmt(lumo)} | {cells} | {fmt(ratio, 2)} |")


def harness_floor(env, reps):
    """The harness's own time for a step: a key sent to cat in the pty until its echo
    has come back (no program work at all). Figures near it say little."""
    times = []
    for _ in range(max(reps, 5)):
        pty = Pty(["cat"], env)
        pty.wait(None, pty.t_spawn, quiet_ms=50)
        t = now_ns()
        pty.send("z")
        ms, seen = pty.wait("z", t)
        pty.close()
        if seen:
            times.append(ms)
    return median(times)


GNU_TIME = "/usr/bin/time"


def peak_of_run(argv, env):
    """A run's own peak memory in KiB, through GNU time (a small program, whose child is
    no copy of this harness); None where it is not installed."""
    if not os.access(GNU_TIME, os.X_OK):
        return None
    with tempfile.NamedTemporaryFile("r", prefix="info-bench-peak-") as report:
        subprocess.run([GNU_TIME, "-f", "%M", "-o", report.name, *argv], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        text = report.read().strip().splitlines()
    return int(text[-1]) if text and text[-1].isdigit() else None


def first_open_peaks(progs, manual, pattern, reps):
    """Peak memory of the first lumoinfo of a manual with an empty cache, in KiB (median),
    through GNU time: lumoinfo's conversion and the reader it then becomes, whichever
    is more. The reader is ended by a signal, after which GNU time reports."""
    if not os.access(GNU_TIME, os.X_OK):
        return None
    peaks = []
    for _ in range(reps):
        fresh = tempfile.mkdtemp(prefix="info-bench-first-")
        with tempfile.NamedTemporaryFile("r", prefix="info-bench-peak-") as report:
            pty = Pty([GNU_TIME, "-f", "%M", "-o", report.name, progs.lumoinfo, manual],
                      dict(progs.env, XDG_CACHE_HOME=fresh))
            pty.wait(pattern, pty.t_spawn)
            for child in children_of(pty.pid):
                os.kill(child, signal.SIGTERM)
            os.wait4(pty.pid, 0)
            os.close(pty.fd)
            text = report.read().strip().splitlines()
        shutil.rmtree(fresh, ignore_errors=True)
        if text and text[-1].isdigit():
            peaks.append(int(text[-1]))
    return median(peaks) if peaks else None


def children_of(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(c) for c in f.read().split()]
    except OSError:
        return []


def info_open_peak(progs, manual):
    pty = Pty(["info", manual], progs.env)
    pty.wait(None, pty.t_spawn, quiet_ms=200)
    peak = pty.peak_kib()
    pty.close()
    return peak


def print_conversion(progs, reps, one_manual):
    """lumovol info over every manual and over the largest one, one process at a time:
    wall and processor time, and peak memory (beside info's on that manual)."""
    times, peaks, one_peaks, cpus = [], [], [], []
    for _ in range(reps):
        out = tempfile.mkdtemp(prefix="info-bench-convert-")
        t = now_ns()
        pid = os.fork()
        if pid == 0:
            devnull = os.open(os.devnull, os.O_WRONLY)
            os.dup2(devnull, 1)
            os.dup2(devnull, 2)
            os.execve(progs.lumovol, [progs.lumovol, "info", "-o", out], progs.env)
        _, status, usage = os.wait4(pid, 0)
        times.append((now_ns() - t) / 1e6)
        cpus.append((usage.ru_utime + usage.ru_stime) * 1000)
        ok = os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0
        shutil.rmtree(out, ignore_errors=True)
        for argv, into in (([], peaks), ([one_manual], one_peaks)):
            out = tempfile.mkdtemp(prefix="info-bench-convert-")
            into.append(peak_of_run([progs.lumovol, "info", "-o", out, *argv], progs.env))
            shutil.rmtree(out, ignore_errors=True)
    info_peak = info_open_peak(progs, one_manual)
    kib = lambda v: "n/a (no GNU time)" if v is None else f"{v:.0f} KiB"
    print(f"\nconverting every installed manual (lumovol info): {fmt(median(times))} ms wall, "
          f"{fmt(median(cpus))} ms processor, peak memory {kib(median(peaks))}"
          f"{'' if ok else ' (lumovol info failed)'}; {one_manual} alone: peak memory {kib(median(one_peaks))}; "
          f"info {one_manual} peak memory {kib(info_peak)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--reps", type=int, default=5)
    parser.add_argument("--manuals", type=int, default=3, help="how many of the largest manuals")
    args = parser.parse_args()
    for program in ("info", "lumovol", "lumoinfo"):
        path = program if program == "info" else os.path.join(args.build, program)
        if not shutil.which(path):
            print(f"info_bench: {path} is not there: skipped")
            return 0
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
