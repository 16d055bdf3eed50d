"""The Debian package `make deb` builds (and `make test` builds before its tests), as a
user gets it: named lumo_VERSION_ARCH.deb after the project's release number, holding
every file `cmake --install` installs (the man pages compressed) and the demo's sources,
and, unpacked with dpkg -x into a scratch root (nothing installed on the system), a
reader that opens the unpacked demo and leaves with Alt-X and Y, exit status 0.

Arguments: the lumo binary (unused but for the harness), the build directory, the
project's version. Skipped where no package was built (no dpkg-buildpackage or
debhelper: make-deb.sh says so).
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

BUILD_DIR = os.path.abspath(sys.argv[2])
VERSION = sys.argv[3]
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAN_DIR = "usr/share/man/"
DOC_DIR = "usr/share/doc/lumo/"


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=120, **kwargs)
    if result.returncode != 0:
        raise th.Failure("%s: exit status %d: %s%s" % (" ".join(command), result.returncode,
                                                      result.stdout, result.stderr))
    return result.stdout


def package_path():
    if shutil.which("dpkg") is None:
        print("dpkg is not installed: no Debian package to test; skipped")
        sys.exit(th.SKIP)
    arch = run(["dpkg", "--print-architecture"]).strip()
    path = os.path.join(BUILD_DIR, "lumo_%s_%s.deb" % (VERSION, arch))
    if not os.path.isfile(path):
        others = sorted(n for n in os.listdir(BUILD_DIR)
                        if n.startswith("lumo_") and n.endswith(".deb"))
        if others:
            raise th.Failure("%s holds %s, not %s" % (BUILD_DIR, others, os.path.basename(path)))
        print("%s was not built (make deb builds it; it needs dpkg-buildpackage and "
              "debhelper): skipped" % path)
        sys.exit(th.SKIP)
    return path, arch


def files_under(root):
    found = set()
    for directory, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(directory, name), root))
    return found


def check_fields(package, arch):
    fields = {}
    for name in ("Package", "Version", "Architecture"):
        fields[name] = run(["dpkg-deb", "--field", package, name]).strip()
    wanted = {"Package": "lumo", "Version": VERSION, "Architecture": arch}
    if fields != wanted:
        raise th.Failure("the package's fields are %r, expected %r" % (fields, wanted))


def check_contents(root, scratch):
    """The package holds what the project's install installs, man pages gzipped, and
    besides that only its own files in /usr/share/doc/lumo."""
    prefix = os.path.join(scratch, "install", "usr")
    run(["cmake", "--install", BUILD_DIR, "--prefix", prefix])
    installed = set()
    for path in files_under(prefix):
        path = "usr/" + path
        installed.add(path + ".gz" if path.startswith(MAN_DIR) else path)
    packaged = {p for p in files_under(root) if not p.startswith(DOC_DIR)}
    if installed != packaged:
        raise th.Failure("the package differs from the install: only installed %s, "
                         "only packaged %s" % (sorted(installed - packaged),
                                               sorted(packaged - installed)))
    for name in ("copyright", "changelog.gz"):
        if not os.path.isfile(os.path.join(root, DOC_DIR, name)):
            raise th.Failure("the package has no %s%s" % (DOC_DIR, name))
    links = sorted(p for p in files_under(root) if os.path.islink(os.path.join(root, p)))
    if links:
        raise th.Failure("the package holds symbolic links: %s" % links)


def check_demo_sources(root):
    """Every source of the demo is in the package, as it stands in the source tree."""
    packaged = {}
    for path in files_under(os.path.join(root, "usr/share/lumo")):
        packaged.setdefault(os.path.basename(path), os.path.join(root, "usr/share/lumo", path))
    sources = sorted(n for n in os.listdir(os.path.join(SOURCE_DIR, "demo"))
                     if n.endswith(".lsrc"))
    if not sources:
        raise th.Failure("no demo sources found in %s/demo" % SOURCE_DIR)
    for name in sources:
        if name not in packaged:
            raise th.Failure("the demo source %s is not in the package" % name)
        with open(os.path.join(SOURCE_DIR, "demo", name), "rb") as f, \
                open(packaged[name], "rb") as g:
            if f.read() != g.read():
                raise th.Failure("the packaged %s differs from demo/%s" % (name, name))


def check_programs(root, demo):
    """The unpacked programs answer with the package's version; the unpacked lumovol
    finds the unpacked demo sound."""
    for program, name in (("lumo", "LUMO"), ("lumovol", "lumovol")):
        answer = run([os.path.join(root, "usr/bin", program), "--version"])
        if not answer.startswith("%s %s" % (name, VERSION)):
            raise th.Failure("%s --version says %r, the package is %s"
                             % (program, answer, VERSION))
    volumes = sorted(f for f in os.listdir(demo) if f.endswith(".vol"))
    run([os.path.join(root, "usr/bin/lumovol"), "check", "-c", "lumo.cfg"] + volumes, cwd=demo)


def check_reader(lumo, demo):
    with th.Terminal("debian_package", demo) as term:
        term.run_checked(th.quote(lumo))
        term.wait_until(lambda: term.rows()[0].strip() == "LUMO  -  the hypertext reader"
                        and term.rows()[24].rstrip().endswith("F1-HELP"),
                        "the unpacked demo's main menu")
        term.keys("M-x")
        term.wait_for_text("Press Y to exit LUMO.")
        term.keys("y")
        term.expect_restored("the unpacked reader, Alt-X and Y", 0)


def test():
    package, arch = package_path()
    check_fields(package, arch)
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "root")
        run(["dpkg", "-x", package, root])
        demo = os.path.join(root, "usr/share/lumo/demo")
        check_contents(root, scratch)
        check_demo_sources(root)
        check_programs(root, demo)
        check_reader(os.path.join(root, "usr/bin/lumo"), demo)


th.main(test)
