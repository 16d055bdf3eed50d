"""`make install` puts everything a user needs under the prefix: the four programs, the
man pages, the demo library ready to read from share/lumo/demo, and its sources in
share/lumo/demo/sources, which the installed lumovol builds into the same volumes."""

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
                  "share/lumo/demo/menu.vol", "share/lumo/demo/files.idx",
                  "share/lumo/demo/sources/menu.lsrc", "share/lumo/demo/sources/reader.lsrc",
                  "bin/lumoinfo", "share/man/man1/lumoinfo.1"]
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
        # The installed sources build, as lumovol(1) says, into the installed volumes.
        sources = os.path.join(demo, "sources")
        rebuilt = os.path.join(prefix, "rebuilt")
        os.mkdir(rebuilt)
        lsrc = sorted("sources/" + f for f in os.listdir(sources) if f.endswith(".lsrc")) \
            if os.path.isdir(sources) else []
        build = subprocess.run([os.path.join(prefix, "bin/lumovol"), "build", "-c", "lumo.cfg",
                                "-d", rebuilt] + lsrc,
                               cwd=demo, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, timeout=60)
        if not lsrc or build.returncode != 0:
            failures.append("lumovol build of the installed sources %s: %s" % (lsrc, build.stderr))
        else:
            for volume in sorted(f for f in os.listdir(demo) if f.endswith(".vol")):
                with open(os.path.join(demo, volume), "rb") as a, \
                        open(os.path.join(rebuilt, volume), "rb") as b:
                    if a.read() != b.read():
                        failures.append("%s built from the installed sources differs" % volume)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


sys.exit(main())
