"""A fatal error in the real reader: the message shows on the screen, a key ends the
program, the terminal comes back, the message is repeated on standard error and the exit
status is 1."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
PRESS_ANY_KEY = "Press any key to exit program and return to DOS..."

# (command-line arguments, the message shown)
CASES = [
    ("", "cfg_open: can't open config file"),
    ("-x", 'invalid option "-x"'),
]


def test():
    for arguments, message in CASES:
        with tempfile.TemporaryDirectory() as work, th.Terminal("fatal", work) as term:
            err = os.path.join(work, "stderr.txt")
            term.run_checked("%s %s 2>%s" % (th.quote(LUMO), arguments, th.quote(err)))
            term.wait_until(lambda: message in term.screen() and PRESS_ANY_KEY in term.screen(),
                            "%r and the key prompt on the screen" % message)
            if term.pane_format("#{alternate_on}") != "1":
                raise th.Failure("lumo %s: not drawing on the alternate screen" % arguments)
            term.keys("Enter")
            term.expect_restored("lumo %s" % arguments, 1)
            with open(err, encoding="utf-8", errors="replace") as f:
                repeated = f.read()
            if message not in repeated.splitlines():
                raise th.Failure("lumo %s: standard error has %r, expected the line %r"
                                 % (arguments, repeated, message))


th.main(test)
