"""Every man page in the source tree opens with `man -l` as it stands there (no page
that only works once installed) and formats without warnings."""

import glob
import os
import shutil
import subprocess
import sys

MAN_DIR = sys.argv[2]
SKIP = 77


def main():
    if shutil.which("man") is None:
        print("man is not installed: skipped")
        return SKIP
    failures = []
    pages = sorted(glob.glob(os.path.join(MAN_DIR, "*.1")))
    for page in pages:
        result = subprocess.run(["man", "-l", page], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=60,
                                env=dict(os.environ, MANPAGER="cat", PAGER="cat",
                                         MANWIDTH="80", MANROFFOPT="-ww"))
        name = os.path.basename(page)[:-2].upper()
        if result.returncode != 0 or result.stderr.strip() or name not in result.stdout:
            failures.append("%s: status %d, stderr %r" % (page, result.returncode,
                                                         result.stderr.strip()))
    for program in ("lumo", "zo", "lumovol", "lumokeys", "lumoinfo"):
        if not os.path.exists(os.path.join(MAN_DIR, program + ".1")):
            failures.append("no man page for %s" % program)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


sys.exit(main())
