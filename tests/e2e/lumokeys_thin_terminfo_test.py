"""Keys on a terminal whose terminfo entry names few keys (screen-256color, a common tmux
setting): the modified function and cursor keys arrive in their xterm form, which the
entry does not name, and must still reach the program as the PC's keys."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402
from key_log import KeyLog  # noqa: E402

LUMOKEYS = os.path.abspath(sys.argv[1])

# (how tmux presses it, the reader's key code, the BIOS word)
KEYS = [
    ("S-F5", 0x158, 0x5800), ("M-F9", 0x170, 0x7000), ("C-F8", 0x165, 0x6500),
    ("M-F8", 0x16F, 0x6F00), ("S-F1", 0x154, 0x5400), ("C-F2", 0x15F, 0x5F00),
    ("M-F1", 0x168, 0x6800), ("F5", 0x13F, 0x3F00), ("F12", 0x186, 0x8600),
    ("C-Up", 0x18D, 0x8D00), ("M-Left", 0x19B, 0x9B00), ("C-NPage", 0x176, 0x7600),
    ("Up", 0x148, 0x4800),
]


def test():
    with tempfile.TemporaryDirectory() as work, \
            th.Terminal("thin", work, terminal_type="screen-256color") as term:
        term.run_checked(th.quote(LUMOKEYS))
        term.wait_for_text("Esc twice quits.")
        log = KeyLog(term)
        for name, code, bios_word in KEYS:
            term.keys(name)
            log.expect(name, code, bios_word)
        term.keys("Escape")
        term.wait_for_text("Esc again quits.")
        term.keys("Escape")
        status, modes_same = term.wait_for_exit_report()
        if status != 0 or not modes_same:
            raise th.Failure("lumokeys ended with status %d, modes %s" % (status, modes_same))


th.main(test)
