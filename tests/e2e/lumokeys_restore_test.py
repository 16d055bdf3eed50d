"""The terminal comes back as it was however the program ends: a normal exit, a
termination signal or a crash. A terminal too small for 80x25 gets a notice and the
screen returns when the terminal is large enough again."""

import os
import signal
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMOKEYS = os.path.abspath(sys.argv[1])
READY = "Esc twice quits."


def start(term, work):
    """Starts lumokeys so that its process id lands in a file; returns that id."""
    pid_file = os.path.join(work, "pid")
    if os.path.exists(pid_file):
        os.remove(pid_file)
    term.run_checked("sh -c 'echo $$ > %s; exec %s'" % (th.quote(pid_file), th.quote(LUMOKEYS)))
    term.wait_for_text(READY)
    if term.pane_format("#{alternate_on}") != "1":
        raise th.Failure("lumokeys should draw on the terminal's alternate screen")
    with open(pid_file) as f:
        return int(f.read())


def expect_restored(term, how, status_wanted):
    status, modes_same = term.wait_for_exit_report()
    if status != status_wanted:
        raise th.Failure("%s: exit status %d, expected %d" % (how, status, status_wanted))
    if not modes_same:
        raise th.Failure("%s: the terminal modes were not restored" % how)
    if term.pane_format("#{alternate_on}") != "0":
        raise th.Failure("%s: still on the alternate screen" % how)
    if term.pane_format("#{cursor_flag}") != "1":
        raise th.Failure("%s: the cursor stays hidden" % how)


def check_too_small_and_back(term):
    term.resize(60, 20)
    term.wait_for_text("LUMO needs a terminal of at least 80x25 (now 60x20)")
    term.resize(80, 25)
    term.wait_until(lambda: READY in term.screen() and "☺" in term.screen(),
                    "the chart to come back at 80x25")


def test():
    with tempfile.TemporaryDirectory() as work, th.Terminal("restore", work) as term:
        start(term, work)
        check_too_small_and_back(term)
        term.keys("Escape")
        term.wait_for_text("Esc again quits.")
        term.keys("Escape")
        expect_restored(term, "Esc twice", 0)

        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGSEGV):
            pid = start(term, work)
            os.kill(pid, sig)
            expect_restored(term, sig.name, 128 + sig)


th.main(test)
