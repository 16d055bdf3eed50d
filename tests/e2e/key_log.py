"""The key log of lumokeys (its rows 20-23) as a test reads it back."""

import re

LOG_ROWS = range(20, 24)
LOGGED = re.compile(r"^key ([0-9A-F]{4})  BIOS ([0-9A-F]{4})")
NOT_A_KEY = "not a key: "


class KeyLog:
    """What the log rows of lumokeys should show, checked after each key: a key as its
    (code, BIOS word), input that is no key as the text of its line."""

    def __init__(self, term):
        self.term = term
        self.expected = []

    def shown(self):
        rows = self.term.rows()
        entries = []
        for row in LOG_ROWS:
            match = LOGGED.match(rows[row])
            if match:
                entries.append((int(match.group(1), 16), int(match.group(2), 16)))
            elif rows[row].startswith(NOT_A_KEY):
                entries.append(rows[row].rstrip())
        return entries

    def wait(self, what):
        tail = self.expected[-len(LOG_ROWS):]
        self.term.wait_until(lambda: self.shown() == tail, what)

    def expect(self, what, code, bios_word):
        self.expected.append((code, bios_word))
        self.wait("%s to show as key %04X BIOS %04X" % (what, code, bios_word))

    def expect_raw(self, what, shown):
        self.expected.append(NOT_A_KEY + shown)
        self.wait("%s to show raw as %r" % (what, shown))
