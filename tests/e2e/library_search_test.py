"""Shift-F7 on the demo library in an 80x25 terminal: the phrase typed at the prompt, the
list of documents with a hit, Enter on one of them (it opens at the hit, F7 and Enter
go on), F6 back to the list, and the way out: exit status 0, the terminal restored and
the reader's temporary results file gone, also when a signal ends the reader.

Arguments: the lumo binary and the built demo directory.
"""

import glob
import os
import signal
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
DEMO = os.path.abspath(sys.argv[2])
MESSAGE_ROW = 24


def key(term, name, wait_for):
    term.keys(name)
    term.wait_for_text(wait_for)


def test():
    with tempfile.TemporaryDirectory() as tmp, th.Terminal("libsearch", DEMO) as term:
        term.run_checked("(cd %s && TMPDIR=%s %s)" % (th.quote(DEMO), th.quote(tmp), th.quote(LUMO)))
        term.wait_for_text("F1-HELP")
        key(term, "S-F7", "Search all documents for:")
        term.text("zebra")
        key(term, "Enter", "Search all documents for: zebra")
        rows = term.rows()
        if not rows[1].strip().endswith("documents.") and not rows[1].strip().endswith("document."):
            raise th.Failure("no count of hits under the title:\n" + "\n".join(rows))
        if not any("zebra" in r and "tour" in r for r in rows[3:MESSAGE_ROW]):
            raise th.Failure("the tour is not listed with its hit:\n" + "\n".join(rows))
        if not glob.glob(os.path.join(tmp, "lumo-*")):
            raise th.Failure("no results file in TMPDIR")
        # Down to the tour, Enter: the tour at its first hit; F7 and Enter the next.
        term.keys("Down")
        key(term, "Enter", "Searching for: zebra")
        if not any("type the word zebra" in r for r in term.rows()[2:MESSAGE_ROW]):
            raise th.Failure("the tour does not show its first hit:\n" + term.screen())
        key(term, "F7", "Enter word(s) to find:")
        key(term, "Enter", "Searching for: zebra")
        key(term, "F6", "Previous document.")
        if term.rows()[0].strip() != "Search all documents for: zebra":
            raise th.Failure("F6 did not come back to the list:\n" + term.screen())
        term.keys("M-x")
        term.wait_for_text("Press Y to exit")
        term.keys("y")
        term.expect_restored("Alt-X and Y", 0)
        if glob.glob(os.path.join(tmp, "lumo-*")):
            raise th.Failure("the results file is left in TMPDIR")

        # Ended by a signal while a list is shown, the reader still removes its file.
        pid_file = os.path.join(tmp, "pid")
        term.run_checked("sh -c 'cd %s && echo $$ > %s && TMPDIR=%s exec %s'"
                         % (th.quote(DEMO), th.quote(pid_file), th.quote(tmp), th.quote(LUMO)))
        term.wait_for_text("F1-HELP")
        key(term, "S-F7", "Search all documents for:")
        term.text("zebra")
        key(term, "Enter", "Search all documents for: zebra")
        if not glob.glob(os.path.join(tmp, "lumo-*")):
            raise th.Failure("no results file in TMPDIR for the second search")
        os.kill(th.read_pid(pid_file), signal.SIGTERM)
        term.expect_restored("SIGTERM", 128 + signal.SIGTERM)
        if glob.glob(os.path.join(tmp, "lumo-*")):
            raise th.Failure("the results file is left in TMPDIR after SIGTERM")


th.main(test)
