"""A fatal error in the real reader: the message shows on the screen, a key ends the
program, the terminal comes back, the message is repeated on standard error and the exit
status is 1. Standard error gets one line of context where the program knows one, and
never the key prompt, which means nothing once the screen is gone."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
# Where the build installs the demo and the programs (CMake's install directories).
DEMO_DIR, BIN_DIR = sys.argv[2], sys.argv[3]
PRESS_ANY_KEY = "Press any key to exit program and return to DOS..."

# (command-line arguments, files in the working directory, the message shown, the lines
# of context after it on standard error ("{work}" the working directory) or None)
CASES = [
    ("", {}, "cfg_open: can't open config file",
     ['no configuration file "lumo.cfg" or "lumo" in {work}',
      "lumo --help says how a library's configuration is named.",
      "The demo library is installed in {demo}: lumo {demo}/lumo",
      "{bin}/lumoinfo reads the Info manuals installed on this system."]),
    ("-x", {}, 'invalid option "-x"', None),
    ("", {"lumo.cfg": "Config\nentry start\nkeydefs\n315 help\nendkeydef\n"},
     "cfget: unexpected eof in config file",
     ['lumo.cfg:5: the file ends before the configuration does (a missing "end..." line?)']),
]


def test():
    for arguments, files, message, context in CASES:
        with tempfile.TemporaryDirectory() as work, th.Terminal("fatal", work) as term:
            for name, text in files.items():
                with open(os.path.join(work, name), "w", encoding="ascii") as f:
                    f.write(text)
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
            lines = repeated.splitlines()
            if message not in lines:
                raise th.Failure("lumo %s: standard error has %r, expected the line %r"
                                 % (arguments, repeated, message))
            if "Press any key" in repeated:
                raise th.Failure("lumo %s: standard error repeats the key prompt: %r"
                                 % (arguments, repeated))
            after = lines[lines.index(message) + 1:]
            expected = None if context is None else [
                line.format(work=os.path.realpath(work), demo=DEMO_DIR, bin=BIN_DIR)
                for line in context]
            if expected is not None and after != expected:
                raise th.Failure("lumo %s: after the message standard error has %r, expected %r"
                                 % (arguments, after, expected))


th.main(test)
