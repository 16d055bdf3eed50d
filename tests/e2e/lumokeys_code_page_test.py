"""The glyphs follow LUMO_CODEPAGE and the locale: Cyrillic letters for code page 866 in
a UTF-8 locale; in the C locale the terminal's line-drawing set for the boxes and ASCII
stand-ins for the letters; an unknown code page is refused before the terminal is
touched."""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMOKEYS = os.path.abspath(sys.argv[1])
CHART_TOP = 3
GLYPH_COLUMN = 8


def chart_row(rows, high):
    row = rows[CHART_TOP + high]
    return "".join(row[GLYPH_COLUMN + 2 * low] if GLYPH_COLUMN + 2 * low < len(row) else " "
                   for low in range(16))


def shown_chart(environment, check):
    with tempfile.TemporaryDirectory() as work, th.Terminal("codepage", work) as term:
        term.run_checked("env %s %s" % (environment, th.quote(LUMOKEYS)))
        term.wait_for_text("Esc twice quits.")
        check(term)
        term.keys("Escape")
        term.keys("Escape")
        status, modes_same = term.wait_for_exit_report()
        if status != 0 or not modes_same:
            raise th.Failure("%s: lumokeys ended with status %d, modes %s"
                             % (environment, status, modes_same))


def check_cyrillic(term):
    expected = {8: "АБВГДЕЖЗИЙКЛМНОП", 0xE: "рстуфхцчшщъыьэюя", 0xC: "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"}
    rows = term.rows()
    for high, glyphs in expected.items():
        if chart_row(rows, high) != glyphs:
            raise th.Failure("code page 866, bytes %X0-%XF: expected %r, shown %r"
                             % (high, high, glyphs, chart_row(rows, high)))


def check_c_locale(term):
    rows = term.rows()
    letters = chart_row(rows, 8)
    if letters != "CueaaaaceeeiiiAA":
        raise th.Failure("C locale, bytes 80-8F: expected ASCII stand-ins, shown %r" % letters)
    # The boxes go out in the line-drawing set (SO ... SI around its letters).
    with_codes = term.screen_with_attributes().split("\n")[CHART_TOP + 0xC]
    if "\x0eq\x0f" not in with_codes or "\x0en\x0f" not in with_codes:
        raise th.Failure("C locale, bytes C0-CF: not drawn in the line-drawing set: %r"
                         % with_codes)
    if any(ord(c) > 0x7F for c in term.screen()):
        raise th.Failure("C locale: the screen holds characters outside ASCII")


def check_unknown_code_page():
    with tempfile.TemporaryDirectory() as work:
        result = subprocess.run([LUMOKEYS], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, cwd=work, timeout=30, text=True,
                                env=dict(os.environ, LUMO_CODEPAGE="1252"))
    if result.returncode != 2 or "LUMO_CODEPAGE=\"1252\"" not in result.stderr \
            or "437, 850, 852, 866" not in result.stderr or result.stdout:
        raise th.Failure("LUMO_CODEPAGE=1252: expected a refusal naming the code pages, got "
                         "status %d, stderr %r" % (result.returncode, result.stderr))


def test():
    shown_chart("LUMO_CODEPAGE=866", check_cyrillic)
    shown_chart("LC_ALL=C LANG=C", check_c_locale)
    check_unknown_code_page()


th.main(test)
