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
        # No configuration here: the reader stops at its fatal message, waiting for a key.
        term.run_checked("sh -c 'echo $$ > %s; exec %s' 2>/dev/null"
                         % (th.quote(pid_file), th.quote(LUMO)))
        term.wait_for_text("Press any key to exit program")
        with open(pid_file) as f:
            os.kill(int(f.read()), signal.SIGTERM)
        status, modes_same = term.wait_for_exit_report()
        if status != 128 + signal.SIGTERM:
            raise th.Failure("exit status %d after SIGTERM, expected %d"
                             % (status, 128 + signal.SIGTERM))
        if not modes_same or term.pane_format("#{alternate_on}") != "0":
            raise th.Failure("the terminal was not restored after SIGTERM")
        if term.pane_format("#{cursor_flag}") != "1":
            raise th.Failure("the cursor stays hidden after SIGTERM")


th.main(test)
