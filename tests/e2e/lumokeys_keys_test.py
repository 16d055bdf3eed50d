"""Every key the reader binds, pressed in a real terminal, reaches the program with the
key code and BIOS word of the PC keyboard; Esc alone and Alt (ESC + letter) stay apart."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402
from key_log import KeyLog  # noqa: E402

LUMOKEYS = os.path.abspath(sys.argv[1])

# (how tmux presses it, the reader's key code, the BIOS word)
KEYS = [
    ("F1", 0x13B, 0x3B00), ("F2", 0x13C, 0x3C00), ("F3", 0x13D, 0x3D00), ("F4", 0x13E, 0x3E00),
    ("F5", 0x13F, 0x3F00), ("F6", 0x140, 0x4000), ("F7", 0x141, 0x4100), ("F8", 0x142, 0x4200),
    ("F9", 0x143, 0x4300), ("F10", 0x144, 0x4400),
    ("S-F5", 0x158, 0x5800), ("C-F8", 0x165, 0x6500), ("M-F8", 0x16F, 0x6F00),
    ("M-F9", 0x170, 0x7000),
    ("Up", 0x148, 0x4800), ("Down", 0x150, 0x5000), ("Left", 0x14B, 0x4B00),
    ("Right", 0x14D, 0x4D00), ("Home", 0x147, 0x4700), ("End", 0x14F, 0x4F00),
    ("PPage", 0x149, 0x4900), ("NPage", 0x151, 0x5100),
    ("Tab", 0x09, 0x0F09), ("BSpace", 0x08, 0x0E08), ("Enter", 0x0D, 0x1C0D),
    ("C-h", 0x08, 0x0E08), ("BTab", 0x10F, 0x0F00),
    ("M-x", 0x12D, 0x2D00), ("M-v", 0x12F, 0x2F00),
    ("a", 0x61, 0x1E61), ("Z", 0x5A, 0x2C5A), ("+", 0x2B, 0x0D2B), ("-", 0x2D, 0x0C2D),
    ("Space", 0x20, 0x3920), ("C-b", 0x02, 0x3002),
    # Keys that terminfo knows only by extended names (kUP5, kLFT5...).
    ("C-Up", 0x18D, 0x8D00), ("C-Left", 0x173, 0x7300), ("C-NPage", 0x176, 0x7600),
    ("M-Up", 0x198, 0x9800),
]
ALT_SCANS = {
    "q": 0x10, "w": 0x11, "e": 0x12, "r": 0x13, "t": 0x14, "y": 0x15, "u": 0x16, "i": 0x17,
    "o": 0x18, "p": 0x19, "a": 0x1E, "s": 0x1F, "d": 0x20, "f": 0x21, "g": 0x22, "h": 0x23,
    "j": 0x24, "k": 0x25, "l": 0x26, "z": 0x2C, "x": 0x2D, "c": 0x2E, "v": 0x2F, "b": 0x30,
    "n": 0x31, "m": 0x32,
}
KEYS += [("M-" + letter, 0x100 + scan, scan << 8) for letter, scan in ALT_SCANS.items()]

def test():
    with tempfile.TemporaryDirectory() as work, th.Terminal("keys", work) as term:
        term.run_checked(th.quote(LUMOKEYS))
        term.wait_for_text("Esc twice quits.")
        log = KeyLog(term)
        for name, code, bios_word in KEYS:
            term.keys(name)
            log.expect(name, code, bios_word)
        # A character outside ASCII comes back as its code page 437 byte.
        term.text("é")
        log.expect("é", 0x82, 0x0082)
        # A control sequence that is no key is dropped whole, not taken for Esc and
        # letters, and shown raw so that a user can see what the terminal sent.
        term.text("\x1b[57;7~")
        log.expect_raw("an unknown sequence", "ESC [57;7~")
        term.keys("a")
        log.expect("a after an unknown sequence", 0x61, 0x1E61)
        # Esc alone is Esc once the short delay has passed; a letter after it is itself.
        term.keys("Escape")
        log.expect("Esc alone", 0x1B, 0x011B)
        term.keys("x")
        log.expect("x after Esc", 0x78, 0x2D78)
        term.keys("M-x")
        log.expect("Alt-X after Esc", 0x12D, 0x2D00)
        term.keys("Escape")
        term.wait_for_text("Esc again quits.")
        term.keys("Escape")
        status, modes_same = term.wait_for_exit_report()
        if status != 0 or not modes_same:
            raise th.Failure("lumokeys ended with status %d, modes %s" % (status, modes_same))


th.main(test)
