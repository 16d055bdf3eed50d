"""--help and --version on every program: the answer on standard output, exit status 0,
nothing on standard error and no full screen. Standard input and output are pipes here,
so a program that went on to take over a terminal would refuse with status 2 instead.
Any other unknown option still reaches the reader as before; lumokeys, which takes no
arguments, refuses one."""

import os
import re
import subprocess
import sys
import tempfile

PROGRAMS = [os.path.abspath(p) for p in sys.argv[1:5]]
CMAKELISTS = sys.argv[5]

# How each program's --help answer begins.
USAGE = {"lumo": "usage: lumo ", "zo": "usage: zo ", "lumovol": "usage: lumovol ",
         "lumokeys": "usage: lumokeys"}


def project_version():
    with open(CMAKELISTS, encoding="utf-8") as f:
        found = re.search(r"project\(\s*lumo\s+VERSION\s+([0-9.]+)", f.read())
    return found.group(1)


def run(program, *args):
    with tempfile.TemporaryDirectory() as work:
        return subprocess.run([program] + list(args), stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=work,
                              timeout=30, text=True)


def main():
    version = project_version()
    failures = []
    for program in PROGRAMS:
        name = os.path.basename(program)
        for option, expected in (("--help", USAGE[name]),
                                 ("--version", "%s %s" % ({"lumo": "LUMO", "zo": "ZO"}.get(
                                     name, name), version))):
            result = run(program, option)
            how = "%s %s" % (name, option)
            if result.returncode != 0:
                failures.append("%s: exit status %d (stderr %r)"
                                % (how, result.returncode, result.stderr))
            if not result.stdout.startswith(expected):
                failures.append("%s: standard output %r does not begin with %r"
                                % (how, result.stdout, expected))
            if result.stderr or "\x1b" in result.stdout:
                failures.append("%s: wrote %r to standard error, or drew on a screen"
                                % (how, result.stderr))
    # An unknown option is no answer: the reader goes on to look for its terminal.
    result = run(PROGRAMS[0], "-x")
    if result.returncode != 2 or "terminal" not in result.stderr:
        failures.append("lumo -x: expected the reader to go on (and want a terminal), got "
                        "status %d, stderr %r" % (result.returncode, result.stderr))
    # lumokeys has no arguments: one given is refused before the terminal is taken.
    result = run(PROGRAMS[3], "keys.txt")
    if result.returncode != 2 or "takes no arguments (given 'keys.txt')" not in result.stderr:
        failures.append("lumokeys keys.txt: expected status 2 and 'takes no arguments', got "
                        "status %d, stderr %r" % (result.returncode, result.stderr))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


sys.exit(main())
