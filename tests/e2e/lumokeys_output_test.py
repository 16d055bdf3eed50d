"""Only what changed goes to the terminal: a key that scrolls the lumokeys log by one
line costs about one line of output, not a repaint of the screen."""

import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

LUMOKEYS = os.path.abspath(sys.argv[1])
ONE_LINE_BUDGET = 400  # one 80-column row plus the scrolling and colour sequences
QUIET = 0.3            # seconds without output that end a burst


def read_burst(fd, marker, seconds=10.0):
    """Reads output until `marker` has come and the program has then been quiet for a
    moment (or until the time is up); returns the bytes read."""
    data = b""
    deadline = time.monotonic() + seconds
    while True:
        wait = QUIET if marker in data else max(0.0, deadline - time.monotonic())
        ready, _, _ = select.select([fd], [], [], wait)
        if not ready:
            return data
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return data
        if not chunk:
            return data
        data += chunk


def main():
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="tmux-256color", LANG="C.UTF-8")
        os.execv(LUMOKEYS, [LUMOKEYS])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    failures = []
    first = read_burst(fd, b"Esc twice quits.")
    if b"Esc twice quits." not in first:
        failures.append("the first screen never came")
    for key in b"abcdef":
        os.write(fd, bytes([key]))
        # Only the changed cells of a log line are written: the code digit, the BIOS word
        # and the character itself lie between the first and the last change.
        logged = b"'%c" % key
        burst = read_burst(fd, logged)
        if logged not in burst:
            failures.append("key %r: its log line was not sent" % chr(key))
        if len(burst) > ONE_LINE_BUDGET:
            failures.append("key %r cost %d bytes of output" % (chr(key), len(burst)))
    os.write(fd, b"\x1b")
    read_burst(fd, b"Esc again quits.")
    os.write(fd, b"\x1b")
    read_burst(fd, b"\x1b[?1049l")  # the terminal leaves the alternate screen
    _, status = os.waitpid(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        failures.append("lumokeys did not end with status 0 after Esc twice")
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print("passed")


main()
