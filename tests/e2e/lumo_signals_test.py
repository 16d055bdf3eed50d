"""The reader ended by a signal still gives the terminal back: a request to stop, and
every other signal whose default action ends the process. A signal ignored when the
reader started stays ignored."""

import os
import signal
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
PROMPT = "Press any key to exit program"

# Signals whose default action ends the process, beyond the requests to stop: the
# reader restores the terminal, then ends by the signal itself (the shell sees 128 + it).
ENDING_SIGNALS = (signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE,
                  signal.SIGXFSZ, signal.SIGVTALRM, signal.SIGRTMIN)


def start(term, work, prefix=""):
    """Starts the reader where it waits at its fatal message (no configuration here);
    returns its process id."""
    pid_file = os.path.join(work, "pid")
    if os.path.exists(pid_file):
        os.remove(pid_file)
    term.run_checked("sh -c '%secho $$ > %s; exec %s' 2>/dev/null"
                     % (prefix, th.quote(pid_file), th.quote(LUMO)))
    term.wait_for_text(PROMPT)
    return th.read_pid(pid_file)


def test():
    with tempfile.TemporaryDirectory() as work, th.Terminal("signals", work) as term:
        # A request to stop ends with status 128 + the signal; a crash is reported by the
        # shell with the same status once the default action has ended the process.
        for sig in (signal.SIGTERM, signal.SIGQUIT, signal.SIGBUS, signal.SIGFPE, signal.SIGABRT,
                    signal.SIGILL):
            os.kill(start(term, work), sig)
            term.expect_restored(sig.name, 128 + sig)
            term.expect_cursor_shown(sig.name)

        for sig in ENDING_SIGNALS:
            os.kill(start(term, work), sig)
            term.expect_restored(sig.name, 128 + sig)
            term.expect_cursor_shown(sig.name)

        # Started with SIGPIPE ignored (as under a shell that ignores it), the reader
        # lets it pass and still waits at its message.
        pid = start(term, work, "trap \"\" PIPE; ")
        os.kill(pid, signal.SIGPIPE)
        time.sleep(0.3)
        if PROMPT not in term.screen():
            raise th.Failure("an ignored SIGPIPE ended the reader:\n" + term.screen())
        os.kill(pid, signal.SIGTERM)
        term.expect_restored("SIGTERM after an ignored SIGPIPE", 128 + signal.SIGTERM)


th.main(test)
