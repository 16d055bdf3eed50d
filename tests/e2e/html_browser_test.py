"""The web edition of the demo library in a real browser: `lumovol html` exports it, headless
Chromium opens every page and clicks every link, each link must land on an existing page
and anchor, no page scrolls sideways on a phone-sized screen, and the entry page's text is
what the reader shows on its first screen in tmux.

Arguments: the lumovol and lumo binaries and the built demo directory. Chromium is found
as $CHROMIUM or on PATH (chromium, chromium-browser); without it the test is skipped.
The browser is driven over its DevTools protocol on a pipe, with Python's standard library.
"""

import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import tmux_harness as th  # noqa: E402

LUMOVOL = os.path.abspath(sys.argv[1])
LUMO = os.path.abspath(sys.argv[2])
DEMO = os.path.abspath(sys.argv[3])
WINDOW_ROWS = 24  # the reader's document window; row 24 is its message line
PHONE_WIDTH = 360
WAIT_SECONDS = 20.0


def find_chromium():
    named = os.environ.get("CHROMIUM")
    if named:
        return shutil.which(named) or (named if os.access(named, os.X_OK) else None)
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


class Browser:
    """Headless Chromium with its DevTools protocol on fds 3 (commands) and 4 (replies)."""

    def __init__(self, chromium, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def plumb():
            # Through fresh copies: a pipe end may already be fd 3 or 4, and dup2 onto
            # itself would leave it closed on exec.
            commands, replies = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(commands, 3)
            os.dup2(replies, 4)

        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--remote-debugging-pipe", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium refuses to run as root with its sandbox
        self._process = subprocess.Popen([chromium] + flags, preexec_fn=plumb,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                  flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")

    def close(self):
        try:
            self.call("Browser.close")
        except th.Failure:
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]

    def _receive(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise th.Failure("the browser did not answer in time")
            chunk = os.read(self._from_browser, 65536)
            if not chunk:
                raise th.Failure("the browser closed its DevTools pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            reply = self._receive(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise th.Failure("%s failed: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self._events.append(reply["method"])

    def page(self, method, **params):
        return self.call(method, session=self._session, **params)

    def wait_for_event(self, name):
        deadline = time.monotonic() + WAIT_SECONDS
        while name not in self._events:
            reply = self._receive(deadline)
            if "method" in reply:
                self._events.append(reply["method"])
        self._events.clear()

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise th.Failure("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def open(self, url):
        self._events.clear()
        self.page("Page.navigate", url=url)
        self.wait_for_event("Page.loadEventFired")

    def click(self, x, y):
        """A left click as a user makes it; waits for the page it leads to."""
        self._events.clear()
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        self.wait_for_event("Page.loadEventFired")


PAGE_FACTS = """(() => ({
  links: [...document.querySelectorAll('a[href]')].map(a => a.href),
  ids: [...document.querySelectorAll('[id]')].map(e => e.id),
  screen: [...document.querySelectorAll('header pre, main pre')].map(p => p.textContent).join(''),
  overflow: document.documentElement.scrollWidth - window.innerWidth,
}))()"""

LINK_CENTRE = """((i) => {
  const a = document.querySelectorAll('a[href]')[i];
  a.scrollIntoView({block: 'center'});
  const r = a.getClientRects()[0];
  return {x: r.left + Math.min(r.width / 2, 4), y: r.top + r.height / 2, href: a.href};
})(%d)"""


def file_and_anchor(url, site):
    parsed = urllib.parse.urlparse(url)
    if parsed.scheme != "file":
        raise th.Failure("%s leads out of the site" % url)
    path = urllib.parse.unquote(parsed.path)
    if os.path.dirname(path) != site:
        raise th.Failure("%s leads out of the site directory" % url)
    return os.path.basename(path), parsed.fragment


def reader_first_screen():
    with th.Terminal("web", DEMO) as term:
        term.text("cd %s && ../lumo" % th.quote(DEMO))
        term.keys("Enter")
        term.wait_until(lambda: "F1-HELP" in term.rows()[WINDOW_ROWS], "the reader's first screen")
        rows = term.rows()[:WINDOW_ROWS]
        term.keys("M-x")
        term.wait_until(lambda: "Press Y to exit" in term.rows()[WINDOW_ROWS], "the exit question")
        term.keys("y")
        term.wait_for_text(th.PROMPT.strip())
        return [r.rstrip() for r in rows]


def test(chromium):
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        export = subprocess.run([LUMOVOL, "html", "-c", os.path.join(DEMO, "lumo.cfg"), site],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if export.returncode != 0 or export.stderr:
            raise th.Failure("lumovol html: status %d\n%s" % (export.returncode, export.stderr))
        pages = sorted(n for n in os.listdir(site) if n.endswith(".html"))
        browser = Browser(chromium, os.path.join(work, "profile"))
        try:
            browser.page("Emulation.setDeviceMetricsOverride", width=PHONE_WIDTH, height=640,
                         deviceScaleFactor=1, mobile=True)
            facts = {}
            for name in pages:
                browser.open("file://" + os.path.join(site, name))
                facts[name] = browser.evaluate(PAGE_FACTS)
                if facts[name]["overflow"] > 0:
                    raise th.Failure("%s scrolls sideways by %dpx on a %dpx wide screen"
                                     % (name, facts[name]["overflow"], PHONE_WIDTH))

            # Every link, read from the DOM, names a page of the site and an anchor on it.
            links = 0
            for name, page in facts.items():
                for url in page["links"]:
                    target, anchor = file_and_anchor(url, site)
                    if target not in facts:
                        raise th.Failure("%s links to %s, which is no page" % (name, url))
                    if anchor and anchor not in facts[target]["ids"]:
                        raise th.Failure("%s links to %s, which has no anchor %s" % (name, target, anchor))
                    links += 1
            if links < len(pages):
                raise th.Failure("only %d links on %d pages" % (links, len(pages)))

            # Every link, clicked, lands where its href says.
            browser.page("Emulation.clearDeviceMetricsOverride")
            for name, page in facts.items():
                for i in range(len(page["links"])):
                    browser.open("file://" + os.path.join(site, name))
                    where = browser.evaluate(LINK_CENTRE % i)
                    browser.click(where["x"], where["y"])
                    landed = browser.evaluate("location.href")
                    if landed != where["href"]:
                        raise th.Failure("clicking link %d of %s went to %s, not %s"
                                         % (i, name, landed, where["href"]))
        finally:
            browser.close()

        # The entry page reads as the reader's first screen.
        shown = [line.rstrip() for line in facts["index.html"]["screen"].split("\n")]
        shown = (shown + [""] * WINDOW_ROWS)[:WINDOW_ROWS]
        screen = reader_first_screen()
        if sum(1 for row in screen if row.strip()) < 3:
            raise th.Failure("the reader's first screen is nearly empty:\n" + "\n".join(screen))
        if shown != screen:
            diff = "\n".join("%2d page   |%s|\n   reader |%s|" % (i, a, b)
                             for i, (a, b) in enumerate(zip(shown, screen)) if a != b)
            raise th.Failure("the entry page differs from the reader's first screen:\n" + diff)
        print("%d pages, %d links clicked" % (len(pages), links))


def main():
    chromium = find_chromium()
    if chromium is None:
        print("skipped: no chromium")
        sys.exit(th.SKIP)
    th.main(lambda: test(chromium))


main()
