#!/usr/bin/env python3
"""Makes the README's pictures from real runs: the demo library in an xterm on a private
X server (Xvfb, ImageMagick's import for the window) and the demo's web edition (lumovol
html) in headless Chromium.

    tools/make_pictures.py [BUILD [OUT]]     # default: build and doc/pictures

BUILD is a built tree (`make`): BUILD/lumo, BUILD/lumovol and BUILD/demo. Needs xterm,
Xvfb, xdotool, ImageMagick and Chromium (chromium or chromium-browser, or $CHROMIUM).
"""

import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import xterm_harness as xh  # noqa: E402

FONT = ("DejaVu Sans Mono", 11)
MENU_TITLE = "LUMO  -  the hypertext reader"
WEB_WINDOW = "900,580"


def chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise SystemExit("make_pictures: no chromium (set CHROMIUM)")


def terminal_picture(build, out):
    """The demo's main menu, the selection moved to <C>, in an xterm as it comes."""
    lumo = os.path.join(build, "lumo")
    with xh.XTerm(xh.q(lumo), os.path.join(build, "demo"), font=FONT) as term:
        term.wait_for(lambda r: r[0].strip() == MENU_TITLE and "F1-HELP" in r[24],
                      "the main menu")
        term.keys("Down", "Down")
        term.wait_for(lambda r: r[24].strip() == "F1-HELP", "the selection moved")
        term.screenshot(out)


def web_picture(build, out):
    """The demo's entry page as lumovol html writes it, in headless Chromium."""
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        subprocess.run([os.path.join(build, "lumovol"), "html", "-c",
                        os.path.join(build, "demo", "lumo.cfg"), site], check=True)
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
                 "--user-data-dir=" + os.path.join(work, "profile"),
                 "--window-size=" + WEB_WINDOW, "--screenshot=" + out]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium refuses to run as root with its sandbox
        subprocess.run([chromium()] + flags + ["file://" + os.path.join(site, "index.html")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=120)
    if not os.path.exists(out):
        raise SystemExit("make_pictures: Chromium wrote no screenshot")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    out_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "doc", "pictures"))
    missing = xh.missing_tools() + [t for t in ("import",) if shutil.which(t) is None]
    if missing:
        raise SystemExit("make_pictures: missing %s" % ", ".join(missing))
    os.makedirs(out_dir, exist_ok=True)
    try:
        terminal_picture(build, os.path.join(out_dir, "demo-xterm.png"))
    except xh.Failure as failure:
        raise SystemExit("make_pictures: %s" % failure)
    web_picture(build, os.path.join(out_dir, "demo-web.png"))
    print("wrote %s and %s" % (os.path.join(out_dir, "demo-xterm.png"),
                               os.path.join(out_dir, "demo-web.png")))


main()
