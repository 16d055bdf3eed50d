"""The demo in a real xterm as it comes (no X resources), under UTF-8 and under LANG=C
with another code page: Shift-F7, Alt-F9, Ctrl-F8 and Alt-F8, typed non-ASCII text, the
line-drawing characters of the Commands page drawn, Alt-X and Y with exit status 0. After
the reader, the terminal sends Alt as it did before (the reader's Alt mode given back),
and a user's own meta-sends-escape setting survives the reader.

Arguments: the lumo binary and the built demo directory.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import xterm_harness as xh  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
DEMO = os.path.abspath(sys.argv[2])
MESSAGE_ROW = 24
TITLE = "LUMO  -  the hypertext reader"
LAYOUT = "fr"  # a keyboard with é on a key of its own


def message(rows):
    return rows[MESSAGE_ROW].strip()


def press(term, key, shows, what):
    term.keys(key)
    term.wait_for(shows, "%s after %s" % (what, key))


def at_menu(rows):
    return rows[0].strip() == TITLE and message(rows).endswith("F1-HELP")


def at_menu_without_message(rows):
    """At the menu with the message line cleared: the effect of a key that leaves the
    menu as it was. Waiting for it keeps the next key from coming while the reader is
    busy (it throws such keys away)."""
    return at_menu(rows) and message(rows) == "F1-HELP"


def walk(term, typed_e):
    """The keys of a session, each checked on the screen; `typed_e` is how the terminal
    shows the é typed at the search prompt."""
    term.wait_for(at_menu, "the main menu")
    press(term, "shift+F7", lambda r: message(r).startswith("Search all documents for:"),
          "the library search prompt")
    # Enter on the empty prompt, with no search before it, searches for nothing.
    press(term, "Return", lambda r: message(r).startswith("No search target."), "no search")
    press(term, "alt+F9", lambda r: message(r).startswith("set main foreground color"),
          "the colour dialog")
    press(term, "Escape", at_menu_without_message, "the colour dialog left")
    # Ctrl-F8 turns debug mode on without a word, Alt-F8 then answers; Ctrl-F8 again
    # turns it off.
    term.keys("ctrl+F8")
    press(term, "alt+F8", lambda r: message(r).startswith("show-control is on."),
          "show-control turned on")
    press(term, "alt+F8", lambda r: message(r).startswith("show-control is off."),
          "show-control turned off")
    term.keys("ctrl+F8")

    # The Commands page: its line of line-drawing characters, drawn as such.
    press(term, "Escape", at_menu_without_message, "the message cleared")
    press(term, "e", lambda r: r[0].strip().startswith("Commands"), "the Commands page")
    term.wait_for(lambda r: any("─┤ " + typed_e + " ├─" in row for row in r),
                  "the line-drawing characters of the printing paragraph")

    # Typed text of another alphabet is text, not an Alt key: the search finds the é.
    press(term, "F7", lambda r: message(r).startswith("Enter word(s) to find:"), "the search prompt")
    term.keys("eacute")
    press(term, "Return", lambda r: message(r).startswith("Searching for: " + typed_e),
          "the search for the typed letter")

    press(term, "alt+x", lambda r: message(r).startswith("Press Y to exit LUMO."),
          "the exit question")
    term.keys("y")
    status = term.exit_status()
    if status != 0:
        raise xh.Failure("Alt-X and Y: exit status %d, expected 0" % status)


def alt_x_after_the_reader(term):
    term.keys("alt+x", "Return")
    return term.probe_bytes()


def test():
    # UTF-8: Alt-X comes back as the character U+00F8 after the reader, as before it.
    with xh.XTerm(xh.q(LUMO), DEMO, locale="C.UTF-8", layout=LAYOUT) as term:
        walk(term, "é")
        sent = alt_x_after_the_reader(term)
        if sent != "ø\r".encode():
            raise xh.Failure("UTF-8: after the reader Alt-X sends %r, not ø as before" % sent)

    # LANG=C and code page 850: the terminal's own line-drawing set; é has no glyph in
    # the locale and is shown by its stand-in.
    with xh.XTerm("LUMO_CODEPAGE=850 " + xh.q(LUMO), DEMO, locale="C", layout=LAYOUT) as term:
        walk(term, "e")
        sent = alt_x_after_the_reader(term)
        if sent != b"\xf8\r":
            raise xh.Failure("LANG=C: after the reader Alt-X sends %r, not byte F8h as before"
                             % sent)

    # A user who has Alt send ESC keeps it after the reader.
    with xh.XTerm(xh.q(LUMO), DEMO, locale="C.UTF-8",
                  resources=["XTerm*metaSendsEscape: true"], layout=LAYOUT) as term:
        walk(term, "é")
        sent = alt_x_after_the_reader(term)
        if sent != b"\x1bx\r":
            raise xh.Failure("metaSendsEscape: after the reader Alt-X sends %r, not ESC x" % sent)


xh.main(test)
