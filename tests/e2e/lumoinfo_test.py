"""lumoinfo in an 80x25 terminal: a small made-up manual, the directory of its dir file
and a real installed manual opened, a menu entry followed with Enter, F6 back, Alt-X and Y out with status 0 and the
terminal restored; a node named on the command line opened directly; colours saved in
one manual used in another and after a new conversion; a manual or node
that does not exist said on standard error with status 1 before the terminal is touched.

Arguments: the lumoinfo binary (lumo beside it).
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMOINFO = os.path.abspath(sys.argv[1])
REAL_MANUALS = ("sed", "grep", "coreutils", "bash")
INSTALLED_INFO = "/usr/share/info"

NODES = [
    ("Top", "Next: Chapter One,  Up: (dir)",
     "The tiny manual\n***************\n\nTiny manual top text.\n\n* Menu:\n\n"
     "* Chapter One::   The first chapter.\n* Chapter Two::   The second one.\n"),
    ("Chapter One", "Next: Chapter Two,  Prev: Top,  Up: Top",
     "1 Chapter One\n*************\n\nChapter one body text.\n"),
    ("Chapter Two", "Prev: Chapter One,  Up: Top",
     "2 Chapter Two\n*************\n\nChapter two body text, see *note Chapter One::.\n"),
]


def tiny_manual(manual="tiny"):
    """An Info file with a tag table, as makeinfo writes one."""
    out = ("This is %s.info, produced by hand for a test.\n\n"
           "INFO-DIR-SECTION Testing\nSTART-INFO-DIR-ENTRY\n"
           "* Tiny: (tiny).   A tiny manual.\nEND-INFO-DIR-ENTRY\n\n" % manual)
    offsets = []
    for name, pointers, text in NODES:
        offsets.append((name, len(out.encode())))
        out += "\x1f\nFile: %s.info,  Node: %s,  %s\n\n%s\n" % (manual, name, pointers, text)
    out += "\x1f\nTag Table:\n"
    out += "".join("Node: %s\x7f%d\n" % (name, offset) for name, offset in offsets)
    out += "\x1f\nEnd Tag Table\n\n\x1f\nLocal Variables:\ncoding: utf-8\nEnd:\n"
    return out


DIR_FILE = ("This is the file dir, the top of the Info tree of this test.\n\n"
            "\x1f\nFile: dir,\tNode: Top\tThis is the top of the INFO tree\n\n"
            "* Menu:\n\nTesting\n* Tiny: (tiny).                 A tiny manual.\n"
            "* Second chapter: (tiny)Chapter Two.   Its second chapter.\n")


def environment(tmp, infopath=None):
    return "XDG_CACHE_HOME=%s XDG_CONFIG_HOME=%s INFOPATH=%s" % (
        th.quote(os.path.join(tmp, "cache")), th.quote(os.path.join(tmp, "config")), th.quote(infopath or tmp))


def follow_and_return(term, how, top_text, target_text):
    """Enter on the selected menu entry, then F6 back to where it came from."""
    before = term.screen()
    term.keys("Enter")
    if target_text:
        term.wait_for_text(target_text)
    else:
        term.wait_until(lambda: term.screen() != before, "%s: Enter to change the screen" % how)
    term.keys("F6")
    term.wait_for_text(top_text)


def leave(term, how):
    term.keys("M-x")
    term.wait_for_text("Press Y to exit")
    term.keys("y")
    term.expect_restored(how, 0)


def read(term, tmp, args, shows, follow_to=None):
    """lumoinfo ARGS until it shows `shows`; Enter to `follow_to` and F6 back; Alt-X, Y."""
    how = "lumoinfo " + args
    term.run_checked("%s %s %s" % (environment(tmp), th.quote(LUMOINFO), args))
    term.wait_for_text(shows)
    if follow_to:
        follow_and_return(term, how, shows, follow_to)
    leave(term, how + ": Alt-X and Y")


def check_refusals(tmp):
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(tmp, "cache"),
               XDG_CONFIG_HOME=os.path.join(tmp, "config"), INFOPATH=tmp)
    for args, message in (
            (["no-such-manual"], "lumoinfo: no manual 'no-such-manual' (looked in"),
            (["tiny", "No such node"], "lumoinfo: no node or menu item 'No such node' in manual 'tiny'"),
            (["tiny", "Chapter One", "Deeper"], "lumoinfo: no menu item 'Deeper' in node '(tiny)Chapter One'"),
            (["(no-such-manual)Top"], "lumoinfo: no manual 'no-such-manual' (looked in"),
            (["(tiny)No such node"], "lumoinfo: no node 'No such node' in manual 'tiny'"),
            # As for info, "(manual)node" after the manual is a menu item's label.
            (["tiny", "(tiny)Chapter One"], "lumoinfo: no node or menu item '(tiny)Chapter One' in manual 'tiny'"),
            (["--bogus"], "lumoinfo: unknown option '--bogus'")):
        result = subprocess.run([LUMOINFO] + args, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL)
        if result.returncode != 1 or not result.stderr.startswith(message) or result.stdout:
            raise th.Failure("lumoinfo %s: status %d, stdout %r, stderr %r (wanted %r)"
                             % (" ".join(args), result.returncode, result.stdout, result.stderr, message))


SGR = re.compile(r"\x1b\[[0-9;]*m")


def colours_shown(term, tmp, manual):
    """The colour codes of the screen lumoinfo MANUAL opens on."""
    term.run_checked("%s %s %s" % (environment(tmp), th.quote(LUMOINFO), manual))
    term.wait_for_text("Tiny manual top text.")
    codes = set(SGR.findall(term.screen_with_attributes()))
    leave(term, "lumoinfo %s: Alt-X and Y" % manual)
    return codes


def check_colours_outlive_conversions(term, tmp):
    """Colours saved (Alt-F9, Right, F10) while reading one manual are used for another
    manual and for the first once it has been converted again."""
    before = colours_shown(term, tmp, "tiny")
    term.run_checked("%s %s tiny" % (environment(tmp), th.quote(LUMOINFO)))
    term.wait_for_text("Tiny manual top text.")
    term.keys("M-F9")
    term.wait_for_text("set main foreground color")
    term.keys("Right")
    term.keys("F10")
    term.wait_for_text("Color settings saved.")
    term.keys("Escape")
    term.wait_until(lambda: "Color settings saved." not in term.screen(), "Esc to leave the colour settings")
    leave(term, "lumoinfo tiny: colours saved")
    if not os.path.exists(os.path.join(tmp, "config/lumoinfo/colors.vyt")):
        raise th.Failure("the colours file is not in lumoinfo's own folder")
    generations = glob.glob(os.path.join(tmp, "cache/lumo/info/tiny-*/g-*"))
    later = os.stat(os.path.join(tmp, "tiny.info")).st_mtime + 10
    os.utime(os.path.join(tmp, "tiny.info"), (later, later))
    after = colours_shown(term, tmp, "tiny")
    if glob.glob(os.path.join(tmp, "cache/lumo/info/tiny-*/g-*")) == generations:
        raise th.Failure("tiny was not converted again after it changed")
    other = colours_shown(term, tmp, "other")
    if after == before:
        raise th.Failure("the saved colours are not used after a new conversion: %r" % after)
    if other != after:
        raise th.Failure("another manual shows other colours: %r against %r" % (other, after))


LUMOVOL = os.path.join(os.path.dirname(LUMOINFO), "lumovol")


def plain(line):
    return line.strip() != "" and all(" " <= c <= "~" for c in line)


def anchor_to_land_on(library, manual):
    """An anchor of the manual (name, document, line) whose line and the next are plain
    text, with a window's worth of its document after it, and that line's text."""
    with open(os.path.join(library, "nodes.tsv"), encoding="latin-1") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    for row in rows:
        if len(row) < 5 or row[0] != manual or not row[4].isdigit() or int(row[4]) < 30:
            continue
        text = subprocess.run([LUMOVOL, "cat", os.path.join(library, row[2]), row[3]], stdout=subprocess.PIPE,
                              check=True).stdout.decode("latin-1").split("\n")
        at = int(row[4]) - 1
        if len(text) > at + 25 and plain(text[at]) and plain(text[at + 1]) and "\t" not in row[1]:
            return row[1], text[at]
    return None, None


def check_anchor_lands_on_its_line(term, tmp, manual):
    """An anchor named on the command line opens its node at the anchor's line."""
    libraries = glob.glob(os.path.join(tmp, "cache/lumo/info/%s-*/g-*" % manual))
    anchor, text = anchor_to_land_on(libraries[0], manual)
    if anchor is None:
        print("no anchor of %s with a plain line to land on: the anchor part is skipped" % manual)
        return
    term.run_checked("%s %s %s %s" % (environment(tmp, INSTALLED_INFO), th.quote(LUMOINFO), manual,
                                       th.quote(anchor)))
    term.wait_for_text("F1-HELP", seconds=30)
    term.wait_until(lambda: term.rows()[1].rstrip() == text.rstrip(),
                    "lumoinfo %s '%s' to show %r below its title" % (manual, anchor, text))
    leave(term, "%s %s: Alt-X and Y" % (manual, anchor))
    print("anchor landed on:", anchor)


def real_manual():
    for name in REAL_MANUALS:
        for suffix in (".info.gz", ".info", ".info.xz", ".info.bz2"):
            if os.path.exists(os.path.join(INSTALLED_INFO, name + suffix)):
                return name
    return None


def test():
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "tiny.info"), "w") as f:
            f.write(tiny_manual())
        with open(os.path.join(tmp, "other.info"), "w") as f:
            f.write(tiny_manual("other"))
        with open(os.path.join(tmp, "dir"), "w") as f:
            f.write(DIR_FILE)
        check_refusals(tmp)
        with th.Terminal("lumoinfo", tmp) as term:
            # By path, converted on this first use: Top, Enter on its first menu entry.
            read(term, tmp, "./tiny.info", "Tiny manual top text.", "Chapter one body text.")
            # By name from the cache, a node given as the unique beginning of its name.
            read(term, tmp, "tiny 'chapter t'", "Chapter two body text")
            # A dir entry's label names its manual and node, as "info ls" does.
            read(term, tmp, "'second chapter'", "Chapter two body text")
            # The manual and the node in one word, as info takes them.
            read(term, tmp, "'(tiny)Chapter Two'", "Chapter two body text")
            # No argument: the directory of the dir files on INFOPATH, its entry followed.
            read(term, tmp, "", "A tiny manual.", "Tiny manual top text.")

            # With the directory converted, a manual it holds opens from its library,
            # where references into other manuals lead somewhere.
            read(term, tmp, "tiny", "Tiny manual top text.")
            if not glob.glob(os.path.join(tmp, "cache/lumo/info/dir-*/g-*/node-*.cfg")):
                raise th.Failure("tiny was not opened from the directory's library")
            check_colours_outlive_conversions(term, tmp)

            name = real_manual()
            if name is None:
                print("no manual of %s in %s: the real-manual part is skipped"
                      % (", ".join(REAL_MANUALS), INSTALLED_INFO))
                return
            term.run_checked("%s %s %s" % (environment(tmp, INSTALLED_INFO), th.quote(LUMOINFO), name))
            term.wait_for_text("F1-HELP", seconds=30)
            top = term.rows()[0].strip()
            follow_and_return(term, name, top, None)
            leave(term, "%s: Alt-X and Y" % name)
            check_anchor_lands_on_its_line(term, tmp, name)
            print("real manual:", name)


if __name__ == "__main__":
    th.main(test)
