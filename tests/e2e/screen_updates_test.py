"""Updates sent a key at a time leave the terminal showing what a full repaint shows.

The reader sends only what changed: scrolls of moved rows, changed cells, erased row
ends. After each stretch of keys (paging, line moves, following a link and coming back)
the terminal is made too small, so the reader shows its size notice (on a screen
cleared of everything else), and then big enough again, so it repaints everything from nothing; the screen must then be the same,
cell for cell, in the same colours.

It runs under two terminal types: tmux's own (no background-colour erase, so row ends
are written as blanks) and xterm's (row ends erased). tmux itself erases in the default
colours whatever the terminal type claims, so under xterm's type blanks are compared by
their place only.

Arguments: the lumo binary and the built demo directory.
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
DEMO = os.path.abspath(sys.argv[2])
SETTLE_POLLS = 4
POLL_SECONDS = 0.05

STRETCHES = [
    ["Down", "Down", "Up"],
    ["Enter", "PgDn", "PgDn", "Down", "Down", "Down"],
    ["Up", "Up", "PgUp", "End", "Up", "Down"],
    ["Home", "PgDn", "Down", "Escape"],
    ["F4", "Down", "Enter", "PgDn", "Down", "Down", "Up", "End", "PgUp"],
]


def visible(captured, blank_colours):
    """Cells as a reader sees them: a blank shows only its background (if that counts);
    blanks at the end of a row are dropped."""
    rows = []
    for row in th.parse_cells(captured):
        cells = [((c.char, c.bg) if blank_colours else (c.char,)) if c.char == " "
                 else (c.char, c.fg, c.bg, c.bold, c.blink) for c in row]
        while cells and not blank_colours and cells[-1] == (" ",):
            cells.pop()
        rows.append(cells)
    return rows


def settled(term):
    """The screen once it has stopped changing."""
    deadline = time.time() + th.WAIT_SECONDS
    previous, same = None, 0
    while time.time() < deadline:
        current = term.screen_with_attributes()
        same = same + 1 if current == previous else 0
        if same >= SETTLE_POLLS:
            return current
        previous = current
        time.sleep(POLL_SECONDS)
    raise th.Failure("the screen did not settle:\n%s" % term.screen())


def repainted(term):
    term.resize(79, 25)
    term.wait_until(lambda: "needs a terminal" in term.screen(), "the size notice")
    left_over = [row for row in th.parse_cells(settled(term))[1:]
                 if any(cell.char != " " for cell in row)]
    if left_over:
        raise th.Failure("the size notice shows over what was on the screen:\n%s" % term.screen())
    term.resize(80, 25)
    term.wait_until(lambda: "needs a terminal" not in term.screen(), "the repainted screen")
    return settled(term)


def test():
    for terminal_type in ("tmux-256color", "xterm-256color"):
        walk(terminal_type)


def walk(terminal_type):
    with th.Terminal("updates", DEMO, terminal_type) as term:
        term.run_checked("(cd %s && ../lumo)" % th.quote(DEMO))
        term.wait_until(lambda: "F1-HELP" in term.screen(), "the main menu")
        for keys in STRETCHES:
            for key in keys:
                term.keys(key)
                settled(term)
            shown = settled(term)
            blank_colours = terminal_type != "xterm-256color"
            if visible(repainted(term), blank_colours) != visible(shown, blank_colours):
                raise th.Failure("%s: after %s the screen differs from a full repaint:\n%s\n---\n%s"
                                 % (terminal_type, " ".join(keys), shown,
                                    term.screen_with_attributes()))
        term.keys("M-x")
        term.wait_until(lambda: "exit" in term.screen(), "the exit question")
        term.keys("y")
        term.wait_for_text("RUN1 EXIT=0")


if __name__ == "__main__":
    th.main(test)
