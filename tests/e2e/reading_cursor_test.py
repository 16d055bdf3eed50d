"""The terminal's cursor, which screen readers and braille displays follow, on the demo
started from another directory by the path of its configuration: without the screen
reader setting it is hidden but while a prompt takes typed text; with -s or
LUMO_SCREEN_READER=1 it stands on the selected line of the menu, at the typing place in
a prompt and on the search hit. The screen is the same either way, and the cursor is
shown again when the reader ends.

Arguments: the lumo binary and the built demo directory.
"""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
DEMO = os.path.abspath(sys.argv[2])
PROMPT = "Enter word(s) to find:"


def cursor(term):
    """(shown, row, column) of the terminal's cursor."""
    flag, x, y = term.pane_format("#{cursor_flag} #{cursor_x} #{cursor_y}").split()
    return flag == "1", int(y), int(x)


def settled_cursor(term, predicate, what):
    term.wait_until(lambda: predicate(cursor(term)), what)
    return cursor(term)


def run(how, environment, option):
    with tempfile.TemporaryDirectory() as elsewhere, th.Terminal("cursor", elsewhere) as term:
        term.run_checked("%s %s %s %s" % (environment, th.quote(LUMO), option,
                                          th.quote(os.path.join(DEMO, "lumo"))))
        term.wait_for_text("F1-HELP")
        screen = term.screen()
        selected_row = next(r for r, text in enumerate(term.rows()) if "<A> What LUMO is" in text)
        if environment or option:
            settled_cursor(term, lambda c: c == (True, selected_row, 2),
                           "%s: the cursor on the selected menu line %d" % (how, selected_row))
            term.keys("Down")
            settled_cursor(term, lambda c: c == (True, selected_row + 1, 2),
                           "%s: the cursor following the selection down" % how)
            term.keys("Up")
        else:
            settled_cursor(term, lambda c: not c[0], "%s: the cursor hidden" % how)
        term.keys("F7")
        term.wait_for_text(PROMPT)
        term.text("glossary")
        term.wait_for_text(PROMPT + "glossary")
        settled_cursor(term, lambda c: c == (True, 24, 1 + len(PROMPT) + len("glossary")),
                       "%s: the cursor at the typing place" % how)
        term.keys("Enter")
        term.wait_for_text("Searching for: glossary")
        hit_row = next(r for r, text in enumerate(term.rows()[:24]) if "Glossary" in text)
        hit_col = term.rows()[hit_row].index("Glossary")
        if environment or option:
            settled_cursor(term, lambda c: c == (True, hit_row, hit_col),
                           "%s: the cursor on the hit at %d,%d" % (how, hit_row, hit_col))
        else:
            settled_cursor(term, lambda c: not c[0], "%s: the cursor hidden after the search" % how)
        hits_screen = term.screen()
        term.keys("M-x")
        term.wait_for_text("Press Y to exit")
        term.keys("y")
        term.expect_restored(how, 0)
        term.expect_cursor_shown(how)
        return screen, hits_screen


def test():
    plain = run("without the setting", "", "")
    for how, environment, option in [("with -s", "", "-s"),
                                     ("with LUMO_SCREEN_READER=1", "LUMO_SCREEN_READER=1", "")]:
        if run(how, environment, option) != plain:
            raise th.Failure("%s: the screens differ from those without it" % how)


th.main(test)
