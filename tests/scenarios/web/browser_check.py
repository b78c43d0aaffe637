"""The web build in a real headless Chromium.

    python3 browser_check.py SITE_DIR OUT_DIR     (browser_check.sh builds the site first)

Serves SITE_DIR (scripts/web.sh's build/web/site) on 127.0.0.1, loads the
page, taps play with the mouse and the arms with a finger, shaves a little,
hides the page behind another tab and brings it back, takes the WebGL
context away and back, reloads the page (in a landscape window) to see the
settings kept in IndexedDB, and presses Escape on the home screen; then
loads it once more in a browser without WebGL. Last, the HTTP client with
the browser's fetch backend (silkora_http_check, beside the site in
http-check/) against a loopback server: answers, error statuses, headers, the
body cap, redirects, a time-out and the refused URLs. Checks the scene the
page reports and the screenshots' pixels; the screenshots go to OUT_DIR.
Exits 77 (skipped) without Chromium or without the built site.
"""
import functools
import http.server
import json
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium, ProtocolError, find_chromium  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from png_decode import decode, rgb_rows  # noqa: E402

W, H = 600, 800  # the page's frame and the browser's viewport
LANDSCAPE = (1000, 600)  # a desktop window, for the second visit
SKIP = 77


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class CheckServer(http.server.SimpleHTTPRequestHandler):
    """The HTTP cases' server: the check's page and program, and answers of
    every kind; CORS is open so that only the client's own rules refuse."""

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Headers", "*")
        super().end_headers()

    def answer(self, code, body, headers=()):
        self.send_response(code)
        for k, v in headers:
            self.send_header(k, v)
        if body is not None:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_OPTIONS(self):
        self.answer(204, b"")

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/ok":
            self.answer(200, b"hello")
        elif path == "/missing":
            self.answer(404, b"nope")
        elif path == "/echo-header":
            self.answer(200, (self.headers.get("X-Check") or "").encode())
        elif path == "/big-announced":
            self.answer(200, b"x" * 5000)
        elif path == "/big-streamed":
            # No length given: the cap must hold while the bytes arrive.
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                for _ in range(50):
                    self.wfile.write(b"y" * 100)
                    self.wfile.flush()
                    time.sleep(0.01)
            except OSError:
                pass  # the client gave up, as it should
            self.close_connection = True
        elif path == "/redirect-here":
            self.answer(302, b"", [("Location", "/ok")])
        elif path == "/redirect-away":
            self.answer(302, b"", [("Location", query.partition("=")[2] + "/ok")])
        elif path == "/slow":
            time.sleep(4)
            self.answer(200, b"late")
        else:
            super().do_GET()


def run_http(http_dir):
    """The fetch backend under the client's rules, case by case."""
    handler = functools.partial(CheckServer, directory=http_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    base = "http://127.0.0.1:%d" % port
    elsewhere = "http://localhost:%d" % port  # the same server, another origin
    cases = [  # name, answered, code, body, words of the error
        ("ok", True, 200, "hello", None),
        ("missing", None, 404, "nope", None),
        ("echo-header", True, 200, "echo-header", None),
        ("announced-too-large", False, None, "", "larger than 1000"),
        ("streamed-too-large", False, None, "", "larger than 1000"),
        ("redirect-same-origin", True, 200, "hello", None),
        ("redirect-other-origin", False, None, "", None),
        ("slow", False, None, "", None),
        ("not-http", False, None, "", "protocol"),
        ("reserved-name", False, None, "", "Could not resolve host"),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as profile, Chromium(profile, 200, 200) as browser:
        page = browser.open_page()
        check = Check(page, None)
        page.navigate("%s/http_check.html?base=%s&elsewhere=%s" % (base, base, elsewhere))
        try:
            page.wait_for("window.httpResults && Object.keys(window.httpResults).length >= %d" % len(cases),
                          timeout=30, what="every HTTP answer")
        except ProtocolError as e:
            print("     (%s)" % e)
        results = page.evaluate("window.httpResults || {}") or {}
        for name, ok, code, body, words in cases:
            r = results.get(name)
            good = r is not None
            if good and ok is not None:
                good = r["ok"] == ok
            if good and code is not None:
                good = r["code"] == code
            if good:
                good = r["body"] == body and (words is None or words in r["error"])
            check.expect(good, "http %s: %s" % (name, json.dumps(r)[:120]))
        failures = check.failures
    server.shutdown()
    return failures


def at(fx, fy):
    """A point given as fractions of the frame, origin bottom left (as in the
    runner's scripts), in the page's CSS pixels."""
    return fx * W, (1 - fy) * H


def distinct_colours(png, box):
    width, height, pixels = png
    x0, y0, x1, y1 = (int(v) for v in box)
    seen = set()
    for y in range(max(0, y0), min(height, y1), 4):
        for x in range(max(0, x0), min(width, x1), 4):
            seen.add(pixels[y][x])
    return len(seen)


def mean_difference(a, b):
    (w, h, pa), (_, _, pb) = a, b
    total = count = 0
    for y in range(0, h, 8):
        for x in range(0, w, 8):
            total += sum(abs(p - q) for p, q in zip(pa[y][x], pb[y][x]))
            count += 3
    return total / count


class Check:
    def __init__(self, page, out):
        self.page, self.out = page, out
        self.failures = []

    def expect(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failures.append(what)

    def state(self):
        return self.page.evaluate("JSON.stringify(window.silkoraState || {})") and json.loads(
            self.page.evaluate("JSON.stringify(window.silkoraState || {})"))

    def wait_scene(self, name, timeout=30):
        try:
            self.page.wait_for("window.silkoraState && window.silkoraState.scene === %s" % json.dumps(name),
                               timeout=timeout, what="scene " + name)
            return True
        except ProtocolError as e:
            print("     (%s; the page says %s)" % (e, self.state()))
            return False

    def wait_frames(self, count, timeout=20):
        start = self.state().get("frames", 0)
        self.page.wait_for("(window.silkoraState.frames || 0) >= %d" % (start + count), timeout=timeout,
                           what="%d more frames" % count)

    def shot(self, name):
        data = self.page.screenshot()
        with open(os.path.join(self.out, name + ".png"), "wb") as f:
            f.write(data)
        png = decode(data)
        return png.width, png.height, rgb_rows(png)


def run(site, out):
    server = serve(site)
    url = "http://127.0.0.1:%d/?size=%dx%d" % (server.server_address[1], W, H)
    with tempfile.TemporaryDirectory() as profile, Chromium(profile, W, H) as browser:
        page = browser.open_page()
        check = Check(page, out)
        # The first visit over a slowed link, so the loading bar is seen
        # moving; then at full speed.
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 10,
                                                       "downloadThroughput": 2 << 20, "uploadThroughput": 1 << 20})
        page.navigate(url)
        try:
            shown = page.wait_for("(t => /[1-9][0-9]?%/.test(t) && t)(document.getElementById('loading-text').textContent)",
                                  timeout=20, what="the loading bar")
        except ProtocolError:
            shown = None
        check.expect(bool(shown), "a loading bar counts the download (%s)" % shown)
        page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                       "downloadThroughput": -1, "uploadThroughput": -1})

        # Launch: the home screen, drawn.
        home = check.wait_scene("MainMenuScene", timeout=60)
        check.expect(home, "the home screen runs")
        if not home:
            return check.failures
        check.wait_frames(60)
        state = check.state()
        print("     first visit (slowed link at first): first frame %.0f ms after the page started loading" %
              state.get("firstFrameMs", 0))
        shot = check.shot("web-home")
        check.expect(distinct_colours(shot, (0, 0, W, H)) > 50, "the home screen is drawn (many colours)")
        check.expect(page.evaluate("document.getElementById('loading').hidden") is True,
                     "the loading bar has gone")

        # Play (a mouse click), then the arms (a finger).
        page.tap(*at(0.25, 0.4))
        check.expect(check.wait_scene("CharacterSelectionScene"), "play leads to the character selection")
        check.wait_frames(90)
        check.shot("web-selection")
        page.touch_tap(*at(0.25, 0.6))
        check.expect(check.wait_scene("ArmsScene"), "a finger on the arms opens the arms scene")
        check.wait_frames(90)
        before = check.shot("web-arms")
        check.expect(distinct_colours(before, (0, 0, W, H)) > 50, "the arms scene is drawn")

        # The game's host calls reach the page's host object.
        screens = page.evaluate("window.silkoraHost.log.filter(e => e[0] === 'screen').map(e => e[1])") or []
        check.expect(len(screens) >= 3, "the page's host hears each screen's name (%s)" % screens)

        # Shave: take the tool over the arm.
        path = [at(0.7 - 0.25 * i / 20, 0.7 - 0.35 * i / 20) for i in range(21)]
        for sweep in range(3):  # down and up the arm, a little to the side each time
            path += [at(0.45 + 0.04 * sweep + 0.02 * (i % 2), 0.35 + 0.3 * (i if sweep % 2 == 0 else 20 - i) / 20)
                     for i in range(21)]
        page.drag(path)
        check.wait_frames(30)
        shaved = check.shot("web-arms-shaved")
        check.expect(mean_difference(before, shaved) > 0.5, "shaving changes the picture")

        # Another tab in front: the game goes to the background (the music
        # pauses, no frames are drawn) and comes back when the tab does.
        music = "Module.silkoraAudio.isMusicPlaying()"
        check.expect(page.evaluate(music) is True, "the music plays")
        page.hide()
        page.wait_for("(window.silkoraState.backgrounds || 0) >= 1", what="the background")
        frames_hidden = check.state().get("frames")
        time.sleep(0.5)
        check.expect(page.evaluate(music) is False and check.state().get("frames") == frames_hidden,
                     "a hidden page pauses the music and draws nothing")
        page.show()
        page.wait_for("(window.silkoraState.foregrounds || 0) >= 1", what="the foreground")
        check.wait_frames(10)
        check.expect(page.evaluate(music) is True, "shown again, the game draws and the music plays on")

        # The WebGL context goes and comes back: drawing resumes, the
        # shaved hair stays shaved.
        lost = page.evaluate("window.silkora.loseContext()")
        check.expect(lost is True, "the context can be taken away")
        page.wait_for("(window.silkoraState.contextLosses || 0) >= 1", what="the context loss")
        page.evaluate("window.silkora.restore()")
        page.wait_for("(window.silkoraState.contextRestores || 0) >= 1", what="the context restore")
        check.wait_frames(30)
        restored = check.shot("web-arms-restored")
        check.expect(mean_difference(shaved, restored) < 2.0,
                     "after the restore the scene looks as before (difference %.2f)" %
                     mean_difference(shaved, restored))
        check.expect(check.state().get("scene") == "ArmsScene", "the scene is still the arms scene")

        # Settings reach IndexedDB: a new visit finds them.
        page.wait_for("Module.silkoraStorage && Module.silkoraStorage.saves > 0", what="a save to IndexedDB")
        # ... in a landscape window this time, with the frame the page picks.
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": LANDSCAPE[0], "height": LANDSCAPE[1], "deviceScaleFactor": 1, "mobile": False})
        page.navigate(url.split("?")[0])
        check.expect(check.wait_scene("MainMenuScene", timeout=60), "a second visit starts on the home screen")
        files = page.evaluate("FS.readdir('/persist').filter(n => n[0] !== '.')")
        check.expect("settings.txt" in (files or []), "the settings file is back on the second visit (%s)" % files)
        check.wait_frames(30)
        state = check.state()
        print("     second visit (full speed, files cached): first frame %.0f ms after the page started loading" %
              state.get("firstFrameMs", 0))
        wide = check.shot("web-landscape")
        lw, lh = LANDSCAPE
        fw = lh * state["width"] / state["height"]  # the stage's width on the page
        bars = distinct_colours(wide, (0, 0, (lw - fw) / 2 - 2, lh)) + distinct_colours(wide, ((lw + fw) / 2 + 2, 0, lw, lh))
        check.expect(state["height"] == lh and abs(state["width"] / state["height"] - 0.75) < 0.01,
                     "a landscape window gets a 3:4 portrait frame as high as the window (%dx%d)" %
                     (state["width"], state["height"]))
        check.expect(bars == 2 and distinct_colours(wide, ((lw - fw) / 2, 0, (lw + fw) / 2, lh)) > 50,
                     "it is letterboxed: plain bars beside the drawn game")

        # Escape is the back key: on the home screen it ends the game.
        check.wait_frames(30)
        page.key("Escape", "Escape", 27)
        ended = page.wait_for("!document.getElementById('message').hidden", timeout=10, what="the end message")
        check.expect(bool(ended), "Escape on the home screen ends the game, and the page says so")

        errors = [line for line in browser.console if line.startswith("exception")]
        check.expect(not errors, "no script errors (%s)" % errors[:3])
        failures = check.failures

    # A browser without WebGL gets a plain message instead of a broken page.
    with tempfile.TemporaryDirectory() as profile, Chromium(profile, W, H, ["--disable-webgl", "--disable-3d-apis"]) as browser:
        page = browser.open_page()
        check = Check(page, out)
        page.navigate(url)
        said = page.wait_for("!document.getElementById('message').hidden && "
                             "document.getElementById('message').textContent", timeout=20, what="the message")
        check.expect("WebGL" in (said or "") and check.state().get("error") == "no-webgl",
                     "without WebGL the page says so: %r" % (said or "")[:60])
        check.shot("web-no-webgl")
        failures += check.failures
    return failures


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    site, out = sys.argv[1], sys.argv[2]
    if not find_chromium():
        print("skipped: Chromium is not installed (apt-get install chromium)")
        return SKIP
    if not os.path.isfile(os.path.join(site, "silkora.wasm")):
        print("skipped: no web build in %s (scripts/web.sh --no-serve)" % site)
        return SKIP
    os.makedirs(out, exist_ok=True)
    start = time.monotonic()
    failures = run(site, out)
    http_dir = os.path.join(os.path.dirname(os.path.abspath(site)), "http-check")
    if os.path.isfile(os.path.join(http_dir, "silkora_http_check.wasm")):
        failures += run_http(http_dir)
    else:
        print("FAIL no HTTP check program in %s" % http_dir)
        failures.append("http check missing")
    print("browser check: %d failure(s) in %.1f s; screenshots in %s" % (len(failures), time.monotonic() - start, out))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
