"""lumokeys draws the 256 glyphs of the PC character set and the 128 colour attributes;
the terminal must show code page 437 glyphs and the 16 colours on the 8 backgrounds."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMOKEYS = os.path.abspath(sys.argv[1])

# What each byte looks like on the PC, 16 to a row; 00h and FFh are blank.
GLYPHS = (
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅ"
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩"
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ "
)
ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7]

CHART_TOP = 3      # row of bytes 00h-0Fh
GLYPH_COLUMN = 8   # column of the low digit 0; glyphs every second column
COLOR_COLUMN = 47  # column of foreground 0; two cells per attribute


def check_glyphs(rows):
    for high in range(16):
        row = rows[CHART_TOP + high]
        shown = "".join(row[GLYPH_COLUMN + 2 * low] if GLYPH_COLUMN + 2 * low < len(row) else " "
                        for low in range(16))
        expected = GLYPHS[high * 16:high * 16 + 16]
        if shown != expected:
            raise th.Failure("glyphs %X0-%XF: expected %r, shown %r" % (high, high, expected, shown))


def expected_colors(attribute, colors):
    """(foreground, background, bold): bright foregrounds are colours 8-15 where the
    terminal has 16 colours, bold ones where it has 8."""
    bright = bool(attribute & 8)
    foreground = ANSI_OF_PC[attribute & 7] + (8 if bright and colors >= 16 else 0)
    return foreground, ANSI_OF_PC[(attribute >> 4) & 7], bright and colors < 16


def check_colors(cells, colors):
    for background in range(8):
        row = cells[CHART_TOP + background]
        for foreground in range(16):
            attribute = background << 4 | foreground
            cell = row[COLOR_COLUMN + 2 * foreground]
            want = expected_colors(attribute, colors)
            # Grey on black may be left to the terminal's default colours.
            fg = cell.fg if cell.fg is not None else 7
            bg = cell.bg if cell.bg is not None else 0
            shown = (fg, bg, cell.bold)
            if want[2] and shown == (want[0] + 8, want[1], False):
                shown = want  # tmux records bold with colours 0-7 as the bright colour
            if shown != want or cell.char != "%X" % background:
                raise th.Failure("%d colours, attribute %02X: expected fg %d bg %d bold %s,"
                                 " shown %r" % ((colors, attribute) + want + (cell,)))
    blinking = cells[12][49]
    steady = cells[3][COLOR_COLUMN]
    if not blinking.blink or steady.blink:
        raise th.Failure("attribute 8F should blink and 00 not: %r, %r" % (blinking, steady))


# Terminal types with 256 colours and with 8 colours (and 64 colour pairs).
TERMINALS = [("tmux-256color", 256), ("screen", 8)]


def test():
    for terminal_type, colors in TERMINALS:
        check_chart(terminal_type, colors)


def check_chart(terminal_type, colors):
    with tempfile.TemporaryDirectory() as work, \
            th.Terminal("chart", work, terminal_type) as term:
        term.run_checked(th.quote(LUMOKEYS))
        term.wait_for_text("Esc twice quits.")
        check_glyphs(term.rows())
        cursor = (term.pane_format("#{cursor_y}"), term.pane_format("#{cursor_x}"))
        if cursor != ("23", "0"):
            raise th.Failure("the cursor should be where the BIOS cursor is (23, 0): %r"
                             % (cursor,))
        check_colors(th.parse_cells(term.screen_with_attributes()), colors)
        term.keys("Escape")
        term.wait_for_text("Esc again quits.")
        term.keys("Escape")
        status, modes_same = term.wait_for_exit_report()
        if status != 0 or not modes_same:
            raise th.Failure("lumokeys ended with status %d, terminal modes %s"
                             % (status, "same" if modes_same else "changed"))


th.main(test)
