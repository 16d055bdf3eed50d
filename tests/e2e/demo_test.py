"""The demo library as a new user meets it: `make run`'s command (cd BUILD/demo && ../lumo)
in an 80x25 terminal, a walk through the menu, a letter label, the arrows and Enter, F6,
Esc, an index letter jump, F4 to the bar index file and one of its plain files, and the
way out with Alt-X and Y: exit status 0 and the terminal as it was.

Arguments: the lumo binary and the built demo directory. Keys go one at a time, each
after the screen shows the effect of the one before: the reader throws away keys typed
ahead of it.
"""

import collections
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMO = os.path.abspath(sys.argv[1])
DEMO = os.path.abspath(sys.argv[2])
MESSAGE_ROW = 24


def check_layout():
    """make run starts ../lumo from the demo directory: that must be the reader under test."""
    if not os.path.isfile(os.path.join(DEMO, "lumo.cfg")):
        raise th.Failure("%s holds no lumo.cfg: the demo was not built" % DEMO)
    started = os.path.realpath(os.path.join(DEMO, "..", "lumo"))
    if started != os.path.realpath(LUMO):
        raise th.Failure("cd %s && ../lumo would start %s, not %s" % (DEMO, started, LUMO))


def attribute(cell):
    return (cell.fg, cell.bg, cell.bold)


def normal_attribute(cells):
    """The attribute of ordinary document text: the commonest one of the visible
    characters below the first row (titles are a row or two, the text is most of it)."""
    counts = collections.Counter(attribute(c) for row in cells[1:MESSAGE_ROW] for c in row
                                 if c.char.strip())
    return counts.most_common(1)[0][0]


def marked(term, text):
    """True when `text` stands in the document window with every one of its cells in a
    colour other than that of ordinary text: the selection bar or a selected link."""
    cells = th.parse_cells(term.screen_with_attributes())
    normal = normal_attribute(cells)
    for row in cells[:MESSAGE_ROW]:
        line = "".join(c.char for c in row)
        column = line.find(text)
        if column >= 0:
            return all(attribute(c) != normal for c in row[column:column + len(text)])
    return False


def title(term):
    return term.rows()[0].strip()


def message(term):
    return term.rows()[MESSAGE_ROW]


def press(term, key, shows, what):
    """Presses one key and waits until shows(term) holds."""
    term.keys(key)
    term.wait_until(lambda: shows(term), "%s after %s" % (what, key))


def shows_title(text):
    return lambda term: title(term) == text


def test():
    check_layout()
    with th.Terminal("demo", DEMO) as term:
        term.run_checked("(cd %s && ../lumo)" % th.quote(DEMO))

        # The main menu, its first link selected, the message line with its mark.
        term.wait_until(lambda: title(term) == "LUMO  -  the hypertext reader"
                        and "Main menu" in term.rows()[1]
                        and message(term).rstrip().endswith("F1-HELP")
                        and marked(term, "<A> What LUMO is"),
                        "the main menu with <A> selected")

        # A letter label follows its link at once, and the letter is echoed.
        press(term, "c", shows_title("Following links and choosing from lists"),
              "the page of link C")
        if not message(term).startswith(" c"):
            raise th.Failure("the typed letter is not echoed: %r" % message(term))

        # F6 goes back to the menu as it was left: C is the selected link.
        press(term, "F6", lambda t: title(t) == "LUMO  -  the hypertext reader"
              and marked(t, "<C> Following links"), "the main menu with <C> selected")
        if "Previous document." not in message(term):
            raise th.Failure("F6 did not say \"Previous document.\": %r" % message(term))

        # Down moves the selection to the next link in the table; Enter follows it.
        press(term, "Down", lambda t: marked(t, "<D> Summary of all keys")
              and not marked(t, "<C> Following links"), "the selection on <D>")
        press(term, "Enter", shows_title("Summary of keys"), "the key summary")

        # Esc is back at the menu; H opens the index, where P jumps to "Printing".
        press(term, "Escape", shows_title("LUMO  -  the hypertext reader"), "the main menu")
        press(term, "h", lambda t: title(t) == "Index of topics"
              and marked(t, "Alt-X, leaving LUMO"), "the index with its first entry selected")
        press(term, "p", lambda t: marked(t, "Printing")
              and not marked(t, "Alt-X, leaving LUMO"), "the selection on \"Printing\"")
        press(term, "Enter", shows_title("Commands: search, print, colours"),
              "the page the entry \"Printing\" names")

        # F4 (a key definition of the reader's domain) opens the bar index file; its
        # entries open plain files, and F6 returns to it with the same entry selected.
        press(term, "Escape", shows_title("LUMO  -  the hypertext reader"), "the main menu")
        press(term, "F4", lambda t: title(t) == "LUMO demo: plain text files (Enter opens, F6 returns)"
              and marked(t, "Read me first: about the demo"), "the bar index file")
        screen = term.screen()
        if "|" in screen or "readme.txt" in screen:
            raise th.Failure("the bar index shows its file names:\n%s" % screen)
        press(term, "Down", lambda t: marked(t, "Printing settings, an example"),
              "the selection on the second file")
        press(term, "Enter", lambda t: title(t) == "An example print.prm"
              and "topmargin 2" in t.screen(), "the plain file print-example.txt")
        press(term, "F6", lambda t: marked(t, "Printing settings, an example"),
              "the bar index with the second file selected")

        # Alt-X asks, Y leaves: status 0, the terminal modes and main screen are back.
        press(term, "M-x", lambda t: "Press Y to exit LUMO." in message(t), "the exit question")
        term.keys("y")
        term.expect_restored("Alt-X and Y", 0)


th.main(test)
