"""The mouse in a real xterm (lumo -m on the demo, clicks from xdotool): a click selects
a link (and follows nothing), a click on the selection follows it, a right click goes back (F6), the wheel
scrolls the tour. After the reader, ended by Alt-X, a fatal error or a signal, the terminal reports
no mouse and sends Alt as before: every mode the reader set is given back.

Arguments: the lumo binary and the built demo directory.
"""

import os
import shutil
import signal
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import xterm_harness as xh  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
DEMO = os.path.abspath(sys.argv[2])
MESSAGE_ROW = 24
MENU_TITLE = "LUMO  -  the hypertext reader"
LEFT, RIGHT, WHEEL_DOWN = 1, 3, 5


def title(rows):
    return rows[0].strip()


def row_of(rows, text):
    for number, row in enumerate(rows):
        if text in row:
            return number, row.index(text)
    raise xh.Failure("%r is not on the screen:\n%s" % (text, "\n".join(rows)))


def click_on(term, text, button=LEFT):
    row, col = row_of(term.rows(), text)
    term.click(row, col + 1, button)


def selected_c(term):
    xh.wait_until(lambda: xh.marked(term.styled_rows(), "<C> Following links")
                  and not xh.marked(term.styled_rows(), "<A> What LUMO is"),
                  "the selection on <C>", describe=term.screen)


def at_menu(rows):
    return title(rows) == MENU_TITLE and rows[MESSAGE_ROW].rstrip().endswith("F1-HELP")


def given_back(term, how, status_wanted):
    """After the reader, which ended with status_wanted: a click reaches the shell as
    nothing (no mouse report), Alt-X as the terminal's own ø."""
    status = term.exit_status()
    if status != status_wanted:
        raise xh.Failure("%s: exit status %d, expected %d" % (how, status, status_wanted))
    term.click(10, 10)
    term.keys("alt+x", "Return")
    sent = term.probe_bytes()
    if sent != "ø\r".encode():
        raise xh.Failure("%s: after the reader a click and Alt-X send %r, not just ø" % (how, sent))


def test():
    with xh.XTerm(xh.q(LUMO) + " -m", DEMO) as term:
        term.wait_for(at_menu, "the main menu")

        # One click selects, and selects only; a second follows.
        click_on(term, "<C> Following links")
        selected_c(term)
        term.keys("Return")
        term.wait_for(lambda r: title(r) == "Following links and choosing from lists",
                      "the page of the clicked link after Enter")
        term.click(12, 40, RIGHT)
        term.wait_for(lambda r: at_menu(r) and "Previous document." in r[MESSAGE_ROW],
                      "the menu again after a right click")
        selected_c(term)
        click_on(term, "<C> Following links")
        term.wait_for(lambda r: title(r) == "Following links and choosing from lists",
                      "the page of the link clicked twice")

        # The wheel scrolls the tour under its two fixed title rows.
        term.keys("Escape")
        term.wait_for(at_menu, "the main menu")
        term.keys("j")
        before = term.wait_for(lambda r: "A guided tour" in title(r) and r, "the tour")
        row, _ = row_of(before, "Down and Up scroll this document")
        term.click(12, 40, WHEEL_DOWN)
        term.wait_for(lambda r: r[row - 3].startswith("Down and Up scroll this document"),
                      "the tour three lines on after a notch of the wheel")

        term.keys("alt+x")
        term.wait_for(lambda r: "Press Y to exit LUMO." in r[MESSAGE_ROW], "the exit question")
        term.keys("y")
        given_back(term, "Alt-X and Y", 0)

    # Ended by a fatal error after the mouse was taken on (the entry document is not in
    # the volumes), the reader gives the modes back too.
    with tempfile.TemporaryDirectory() as tmp:
        for name in os.listdir(DEMO):
            if name.endswith(".vol"):
                shutil.copy(os.path.join(DEMO, name), tmp)
        with open(os.path.join(DEMO, "lumo.cfg")) as f:
            config = f.read().replace("entry main-menu", "entry no-such-document", 1)
        with open(os.path.join(tmp, "lumo.cfg"), "w") as f:
            f.write(config)
        with xh.XTerm(xh.q(LUMO) + " -m", tmp) as term:
            term.wait_for_text("Press any key")
            term.keys("space")
            given_back(term, "a fatal error", 1)

    # Ended by a signal, the reader gives the modes back too.
    with tempfile.TemporaryDirectory() as tmp:
        pid_file = os.path.join(tmp, "pid")
        with xh.XTerm("sh -c 'echo $$ > %s; exec %s -m'" % (xh.q(pid_file), xh.q(LUMO)),
                      DEMO) as term:
            term.wait_for(at_menu, "the main menu")
            with open(pid_file) as f:
                os.kill(int(f.read()), signal.SIGTERM)
            given_back(term, "SIGTERM", 128 + signal.SIGTERM)


xh.main(test)
