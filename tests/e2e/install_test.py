"""`make install` puts everything a user needs under the prefix: the four programs, the
man pages, and the demo library ready to read from share/lumo/demo."""

import os
import subprocess
import sys
import tempfile

BUILD_DIR = sys.argv[2]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as prefix:
        result = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=120)
        if result.returncode != 0:
            print("FAIL: cmake --install: %s" % result.stderr)
            return 1
        wanted = ["bin/lumo", "bin/zo", "bin/lumovol", "bin/lumokeys",
                  "share/man/man1/lumo.1", "share/man/man1/zo.1", "share/man/man1/lumovol.1",
                  "share/man/man1/lumokeys.1", "share/lumo/demo/lumo.cfg",
                  "share/lumo/demo/menu.vol", "share/lumo/demo/files.idx"]
        for path in wanted:
            if not os.path.exists(os.path.join(prefix, path)):
                failures.append("%s is not installed" % path)
        demo = os.path.join(prefix, "share/lumo/demo")
        if os.path.isdir(os.path.join(demo, "CMakeFiles")) or \
                os.path.exists(os.path.join(demo, "Makefile")):
            failures.append("the build's own files are installed with the demo")
        # The installed lumovol finds the installed demo sound.
        check = subprocess.run([os.path.join(prefix, "bin/lumovol"), "check", "-c", "lumo.cfg"] +
                               sorted(f for f in os.listdir(demo) if f.endswith(".vol")),
                               cwd=demo, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, timeout=60)
        if check.returncode != 0:
            failures.append("lumovol check of the installed demo: %s%s"
                            % (check.stdout, check.stderr))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


sys.exit(main())
