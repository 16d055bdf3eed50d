"""The reader killed while it waits for a key still gives the terminal back."""

import os
import signal
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])


def test():
    with tempfile.TemporaryDirectory() as work, th.Terminal("signals", work) as term:
        pid_file = os.path.join(work, "pid")
        # A request to stop ends with status 128 + the signal; a crash is reported by the
        # shell with the same status once the default action has ended the process.
        for sig in (signal.SIGTERM, signal.SIGQUIT, signal.SIGBUS, signal.SIGFPE, signal.SIGABRT,
                    signal.SIGILL):
            # No configuration here: the reader stops at its fatal message, waiting for a key.
            term.run_checked_recording_pid(LUMO, pid_file, " 2>/dev/null")
            term.wait_for_text("Press any key to exit program")
            os.kill(th.read_pid(pid_file), sig)
            term.expect_restored(sig.name, 128 + sig)
            term.expect_cursor_shown(sig.name)


th.main(test)
