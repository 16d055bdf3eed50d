"""Without a terminal on standard input and output the reader does nothing but say so:
one line on standard error, exit status 2, no output, no files."""

import os
import pty
import subprocess
import sys
import tempfile

LUMO = os.path.abspath(sys.argv[1])


def run(stdin, work):
    return subprocess.run([LUMO], stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          cwd=work, timeout=30)


def check(how, result, work, failures):
    lines = result.stderr.decode(errors="replace").splitlines()
    if result.returncode != 2:
        failures.append("%s: exit status %d, expected 2" % (how, result.returncode))
    if len(lines) != 1 or "terminal" not in lines[0]:
        failures.append("%s: standard error should be one line about the terminal: %r"
                        % (how, lines))
    if result.stdout:
        failures.append("%s: wrote %r to standard output" % (how, result.stdout))
    if os.listdir(work):
        failures.append("%s: left files %r" % (how, os.listdir(work)))


def main():
    failures = []
    with tempfile.TemporaryDirectory() as work:
        with open(os.devnull, "rb") as null:
            check("stdin from /dev/null", run(null, work), work, failures)
    # A terminal on standard input alone is not enough; the terminal is left untouched.
    master, slave = pty.openpty()
    try:
        with tempfile.TemporaryDirectory() as work:
            check("stdout to a pipe", run(slave, work), work, failures)
        os.set_blocking(master, False)
        try:
            sent = os.read(master, 4096)
        except BlockingIOError:
            sent = b""
        if sent:
            failures.append("stdout to a pipe: sent %r to the terminal" % sent)
    finally:
        os.close(master)
        os.close(slave)
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print("passed")


main()
