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
    term.run_checked_recording_pid(LUMOKEYS, pid_file)
    term.wait_for_text(READY)
    if term.pane_format("#{alternate_on}") != "1":
        raise th.Failure("lumokeys should draw on the terminal's alternate screen")
    return th.read_pid(pid_file)


def expect_restored(term, how, status_wanted):
    term.expect_restored(how, status_wanted)
    term.expect_cursor_shown(how)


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
