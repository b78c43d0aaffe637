"""The web build in a real headless Chromium, on real screen shapes.

    python3 browser_check.py SITE_DIR OUT_DIR [SCREEN...]   (browser_check.sh builds the site first)

Serves SITE_DIR (scripts/web.sh's build/web/site) on 127.0.0.1 with the
site's own serving script (scripts/web-serve.py) and visits it once per
screen of SCREENS, each in a fresh browser: a 412x915 touch phone at
devicePixelRatio 1, 2 and 3, a 390x844 phone and a 1920x1080 desktop. On
every screen: the served encodings and cache headers, the whole canvas
drawn (no undrawn cell anywhere), the stage filling a phone top to bottom
or centred at 3:4 on the desktop, the drawing buffer its CSS size times
the ratio under the render-scale cap, the frame and the GL viewport the
buffer's. Where a screen plays: play and the arms (by touch on phones, the
mouse on the desktop), a whole shaving step, Escape and the browser's back
in the arms (the game runs on). The ratio-3 phone then visits again with the
server stopped (the service worker plays it) and once more with a new build
served (its worker replaces the old cache). The desktop also hides the page
and shows it, loses and restores the WebGL context, is resized to a new
ratio and shape (the buffer, the frame and the viewport follow), and visits
again to find the settings in IndexedDB. Then a browser without WebGL, and
the HTTP client with the browser's fetch backend (silkora_http_check,
beside the site in http-check/) against a loopback server: answers, error
statuses, headers, the body cap, redirects, a time-out and the refused
URLs. Prints the bytes of each cold visit, the time to the first home frame
and the frames a second while shaving; the screenshots go to OUT_DIR.
Exits 77 (skipped) without Chromium or without the built site.
"""
import functools
import http.server
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import urllib.request
from collections import namedtuple

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
from chromium import Chromium, ProtocolError, find_chromium  # noqa: E402
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from png_decode import decode, rgb_rows  # noqa: E402
sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios", "frames"))
from visit_on_frames import Frame, points, rows_over  # noqa: E402
from png_alpha import AlphaMask  # noqa: E402
from scenario import picture_size  # noqa: E402
sys.path.insert(0, os.path.join(ROOT, "scripts"))
web_serve = __import__("web-serve")

SKIP = 77
# The render-scale cap of web/WebFrame.h.
MAX_PIXELS_PER_CSS_PIXEL = 2.0
MAX_BUFFER_SIDE = 2560

# name, CSS viewport, devicePixelRatio, a touch phone, what it plays:
# "look" (the home screen), "touch" or "mouse" (play, the arms, a shave).
# link: a network profile of LINKS for the first visit (else full speed).
Screen = namedtuple("Screen", "name width height ratio phone play link")
SCREENS = [
    Screen("phone412-r1", 412, 915, 1, True, "touch", None),
    Screen("phone412-r2", 412, 915, 2, True, "look", "slow4g"),
    Screen("phone412-r3", 412, 915, 3, True, "touch", None),
    Screen("phone390-r3", 390, 844, 3, True, "look", None),
    Screen("desktop1920-r1", 1920, 1080, 1, False, "mouse", None),
]
# The screen whose arms' pack is held back to see a screen wait for it.
HELD_PACK_SCREEN = "phone412-r1"
# The "slow 4G" of browser audits: 1.6 Mbit/s down, 750 kbit/s up, 150 ms.
LINKS = {"slow4g": {"downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8, "latency": 150}}
# What the engine logs for an asset it cannot find or read (the music is
# asked for at launch, before its pack: it plays when the pack is in).
MISSING = r"missing file (?!Sounds/BGM\.)|cannot load texture|could not read file|sound: cannot decode"


class CheckServer(http.server.SimpleHTTPRequestHandler):
    """The HTTP cases' server: the check's page and program, and answers of
    every kind; CORS is open so that only the client's own rules refuse."""
    streamed_whole = False           # the streamed body was sent to its end
    stream_over = threading.Event()  # the streamed body's answer has ended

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
            # No length given: the cap must hold while the bytes arrive, and
            # the client must hang up then (3 s of body, far past the cap).
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                for _ in range(300):
                    self.wfile.write(b"y" * 100)
                    self.wfile.flush()
                    time.sleep(0.01)
                CheckServer.streamed_whole = True
            except OSError:
                pass  # the client gave up, as it should
            finally:
                CheckServer.stream_over.set()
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
        page = browser.open_page(200, 200, 1, False)
        check = Check(page, None)
        start = time.monotonic()
        page.navigate("%s/http_check.html?base=%s&elsewhere=%s" % (base, base, elsewhere))
        try:
            # The page loads and compiles its program first, which a busy
            # machine may take long over; the slow case then needs its own
            # time-out (2 s) on top of the quick answers.
            page.wait_for("window.httpResults && Object.keys(window.httpResults).length > 0",
                          timeout=120, what="the first HTTP answer")
            first = time.monotonic() - start
            page.wait_for("window.httpResults && Object.keys(window.httpResults).length >= %d" % len(cases),
                          timeout=60, what="every HTTP answer")
            print("     http answers: the first after %.1f s, all after %.1f s" % (first, time.monotonic() - start))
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
        check.expect(CheckServer.stream_over.wait(60) and not CheckServer.streamed_whole,
                     "the body streamed past the cap was cut off, not read on")
        failures = check.failures
    server.shutdown()
    return failures



def distinct_colours(png, box):
    width, height, pixels = png
    x0, y0, x1, y1 = (int(v) for v in box)
    seen = set()
    for y in range(max(0, y0), min(height, y1), 4):
        for x in range(max(0, x0), min(width, x1), 4):
            seen.add(pixels[y][x])
    return len(seen)


def undrawn_cells(png, box, cell=16):
    """Cells of the box (CSS pixels) whose every sampled pixel is black: the
    colour of a canvas buffer nothing was drawn into."""
    width, height, pixels = png
    x0, y0, x1, y1 = (int(round(v)) for v in box)
    bad = []
    for cy in range(max(0, y0), min(height, y1), cell):
        for cx in range(max(0, x0), min(width, x1), cell):
            black = all(pixels[y][x] == (0, 0, 0)
                        for y in range(cy, min(cy + cell, y1, height), 3)
                        for x in range(cx, min(cx + cell, x1, width), 3))
            if black:
                bad.append((cx, cy))
    return bad


def mean_difference(a, b):
    (w, h, pa), (_, _, pb) = a, b
    total = count = 0
    for y in range(0, h, 8):
        for x in range(0, w, 8):
            total += sum(abs(p - q) for p, q in zip(pa[y][x], pb[y][x]))
            count += 3
    return total / count


def expected_buffer(stage_w, stage_h, ratio):
    scale = min(ratio, MAX_PIXELS_PER_CSS_PIXEL, MAX_BUFFER_SIDE / max(stage_w, stage_h))
    return round(stage_w * scale), round(stage_h * scale)


class Check:
    def __init__(self, page, out, prefix=""):
        self.page, self.out, self.prefix = page, out, prefix
        self.failures = []

    def expect(self, ok, what):
        what = self.prefix + what
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failures.append(what)
        return ok

    def state(self):
        return json.loads(self.page.evaluate("JSON.stringify(window.silkoraState || {})") or "{}")

    def wait_scene(self, name, timeout=30):
        try:
            self.page.wait_for("window.silkoraState && window.silkoraState.scene === %s" % json.dumps(name),
                               timeout=timeout, what="scene " + name)
            return True
        except ProtocolError as e:
            print("     (%s; the page says %s)" % (e, self.state()))
            return False

    def wait_frames(self, count, timeout=30):
        start = self.state().get("frames", 0)
        self.page.wait_for("(window.silkoraState.frames || 0) >= %d" % (start + count), timeout=timeout,
                           what="%d more frames" % count)

    def shot(self, name, css_size, full=False):
        """The page at CSS size (for the pixel checks); with full, also the
        device pixels as the screen shows them, saved to look at."""
        w, h = css_size
        ratio = self.page.evaluate("window.devicePixelRatio") or 1
        if full:
            with open(os.path.join(self.out, name + ".png"), "wb") as f:
                f.write(self.page.screenshot())
        data = self.page.screenshot({"clip": {"x": 0, "y": 0, "width": w, "height": h, "scale": 1 / ratio}})
        if not full:
            with open(os.path.join(self.out, name + ".png"), "wb") as f:
                f.write(data)
        png = decode(data)
        return png.width, png.height, rgb_rows(png)


class Geometry:
    """Frame points (origin bottom left) to the page's CSS pixels, through
    the stage the game placed."""

    def __init__(self, state):
        frame = state["frame"]
        self.W, self.H = frame["width"], frame["height"]
        self.left, self.top, self.sw, self.sh = frame["stage"]
        self.dpi = frame["dpi"]

    def css(self, x, y):
        return self.left + x * self.sw / self.W, self.top + (self.H - y) * self.sh / self.H

    def at(self, fx, fy):
        return self.css(fx * self.W, fy * self.H)


def shaving_path(W, H, dpi):
    """Where the finger goes to finish the arms' first step on a W x H
    frame of a screen of dpi: from the shaver's rest, rows over what the
    window shows of the hair (as the frame visits play it)."""
    f = Frame(W, H, dpi)
    lw, lh = picture_size("3_ArmsScene/Treatment/long-hair.png")
    origin = [0.0, 0.55 * lh - 0.5 * lh]
    xs = [p[0] for p in points("kArmsPoints")]
    origin[0] += f.shift_into_view(min(xs) + origin[0], max(xs) + origin[0])
    moves = rows_over(f, AlphaMask.load("3_ArmsScene/Treatment/long-hair.png"), origin,
                      picture_size("Tools/shaver_tip.png"))
    grab = (f.art(f.band_art_x(0.7), 0)[0], 0.76 * f.H)
    return grab, moves


def headers_of(base, path, coding):
    request = urllib.request.Request(base + path, headers={"Accept-Encoding": coding})
    with urllib.request.urlopen(request, timeout=10) as answer:
        answer.read()
        return {k.lower(): v for k, v in answer.headers.items()}


def check_serving(check, base, site):
    """What the serving script answers, file by file."""
    page = open(os.path.join(site, "index.html")).read()
    names = dict(re.findall(r'data-(game|wasm)="([^"]+)"', page))
    packs = json.loads(re.search(r'<script id="silkora-packs" type="application/json">(.*?)</script>', page, re.S).group(1))
    names["data"] = packs[0]["data"]
    cases = [  # path, Accept-Encoding, Content-Type, Content-Encoding, cached for good
        (names["wasm"], "gzip, deflate, br", "application/wasm", "br", True),
        (names["wasm"], "gzip", "application/wasm", "gzip", True),
        (names["wasm"], "identity", "application/wasm", None, True),
        (names["wasm"], "br;q=0, gzip", "application/wasm", "gzip", True),
        (names["data"], "gzip", "application/octet-stream", "gzip", True),
        (names["game"], "gzip", "text/javascript", "gzip", True),
        ("/", "gzip", "text/html", "gzip", False),
        ("/sw.js", "gzip", "text/javascript", "gzip", False),
        ("/manifest.webmanifest", "gzip", "application/manifest+json", "gzip", False),
    ]
    has_br = os.path.isfile(os.path.join(site, names["wasm"] + ".br"))
    for path, accept, ctype, coding, immutable in cases:
        if coding == "br" and not has_br:
            coding = "gzip"  # no brotli at build time
        path = path if path.startswith("/") else "/" + path
        h = headers_of(base, path, accept)
        cache = h.get("cache-control", "")
        good = (h.get("content-type", "").startswith(ctype) and h.get("content-encoding") == coding and
                ("immutable" in cache) == immutable and (immutable or "no-cache" in cache))
        check.expect(good, "served %s for %r: %s, %s, %s" % (path, accept, h.get("content-type"),
                                                             h.get("content-encoding"), cache))
    manifest = json.loads(urllib.request.urlopen(base + "/manifest.webmanifest", timeout=10).read())
    sizes = sorted(i["sizes"] for i in manifest.get("icons", []))
    check.expect(manifest.get("display") == "standalone" and manifest.get("orientation") == "portrait" and
                 sizes == ["192x192", "512x512"] and manifest.get("short_name") and manifest.get("theme_color"),
                 "the manifest: standalone, portrait, icons %s" % sizes)
    for icon in manifest.get("icons", []):
        data = urllib.request.urlopen(base + "/" + icon["src"], timeout=10).read()
        png = decode(data)
        check.expect("%dx%d" % (png.width, png.height) == icon["sizes"], "icon %s is %dx%d" %
                     (icon["src"], png.width, png.height))
    hashed = [n for n in os.listdir(site) if n.endswith((".js", ".wasm", ".data")) and n != "sw.js"]
    check.expect(hashed and all(web_serve.HASHED.search(n) for n in hashed) and len(packs) > 2,
                 "the script, the wasm and the %d packs have content-hashed names" % len(packs))


def check_layout(check, screen, state, page):
    """The stage, the buffer, the frame and the viewport on a fresh visit."""
    frame = state.get("frame") or {}
    left, top, sw, sh = frame.get("stage", [0, 0, 0, 0])
    if screen.phone:
        check.expect(abs(left) < 0.01 and abs(top) < 0.01 and abs(sw - screen.width) < 0.01 and
                     abs(sh - screen.height) < 0.01,
                     "the stage fills the phone top to bottom (%s)" % frame.get("stage"))
    else:
        check.expect(abs(sh - screen.height) < 0.01 and abs(sw / sh - 0.75) < 0.01 and
                     abs(left - (screen.width - sw) / 2) < 1, "a centred 3:4 stage as high as the window (%s)" %
                     frame.get("stage"))
    canvas = page.evaluate("(c => [c.width, c.height, c.getBoundingClientRect().width, "
                           "c.getBoundingClientRect().height])(document.getElementById('canvas'))")
    want = expected_buffer(canvas[2], canvas[3], screen.ratio)
    check.expect(tuple(canvas[:2]) == want and (frame.get("bufferWidth"), frame.get("bufferHeight")) == want,
                 "the drawing buffer is %dx%d CSS px x %g under the cap: %dx%d (the page says %sx%s)" %
                 (canvas[2], canvas[3], screen.ratio, want[0], want[1], frame.get("bufferWidth"),
                  frame.get("bufferHeight")))
    check.expect((frame.get("width"), frame.get("height")) == want,
                 "the frame laid out is the buffer (%sx%s)" % (frame.get("width"), frame.get("height")))
    check.expect(viewport(page) == [0, 0, want[0], want[1]], "the GL viewport is the whole buffer (%s)" %
                 viewport(page))
    dpi = 96 * want[1] / canvas[3]
    check.expect(abs((frame.get("dpi") or 0) - dpi) < 0.5,
                 "the game's screen density is the frame's points per CSS inch: %s (want %.1f)" %
                 (frame.get("dpi"), dpi))


def viewport(page):
    return page.evaluate("Array.from(Module.ctx.getParameter(Module.ctx.VIEWPORT))")


def cache_names(page):
    return page.evaluate("caches.keys()") or []


def wait_offline_ready(page, timeout=60):
    """The service worker controls the page and its cache holds every file."""
    page.wait_for("navigator.serviceWorker.controller !== null", timeout=timeout, what="a controlling worker")
    return page.wait_for("caches.keys().then(ks => Promise.all(ks.map(k => caches.open(k).then(c => c.keys())"
                         ".then(r => [k, r.length])))).then(l => l.length === 1 && l[0][1] >= 8 && l[0])",
                         timeout=timeout, what="the worker's cache")


def press(page, how, x, y):
    if how == "touch":
        page.touch_tap(x, y)
    else:
        page.tap(x, y)


def shave(check, page, how, geometry):
    """Finishes the arms' first step, one move a frame; returns frames a
    second while the finger moves."""
    grab, moves = shaving_path(geometry.W, geometry.H, geometry.dpi)
    path = [geometry.css(*grab)] + [geometry.css(*m) for m in moves]
    step = check.state().get("mode")
    frames0, t0 = check.state().get("frames", 0), time.monotonic()
    for i, (x, y) in enumerate(path):
        if how == "touch":
            kind = "touchStart" if i == 0 else "touchMove"
            page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [{"x": x, "y": y, "id": 1}]})
        else:
            page.mouse("mousePressed" if i == 0 else "mouseMoved", x, y)
        # One move a frame, as a finger's moves reach a game.
        page.wait_for("window.silkoraState.frames > %d" % (check.state().get("frames", 0)), timeout=10,
                      what="a frame")
    elapsed = time.monotonic() - t0
    fps = (check.state().get("frames", 0) - frames0) / max(elapsed, 1e-6)
    if how == "touch":
        page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    else:
        page.mouse("mouseReleased", *path[-1])
    try:
        page.wait_for("window.silkoraState.mode === %d" % (step + 1), timeout=10, what="the next step")
        done = True
    except ProtocolError:
        done = False
    check.expect(step == 0 and done, "a whole shaving step finishes: step %s to %s" %
                 (step, check.state().get("mode")))
    return fps


def visit(screen, site, out, figures):
    server = web_serve.serve(site)
    base = "http://127.0.0.1:%d" % server.server_address[1]
    failures = []
    with tempfile.TemporaryDirectory() as profile, Chromium(profile, screen.width, screen.height) as browser:
        page = browser.open_page(screen.width, screen.height, screen.ratio, screen.phone)
        check = Check(page, out, "[%s] " % screen.name)
        if screen.name == HELD_PACK_SCREEN:
            # The arms' pack is held back until the check has seen the game
            # wait for it.
            page.call("Fetch.enable", {"patterns": [{"urlPattern": "*pack-arms.*", "requestStage": "Request"}]})
        if screen.link:
            page.call("Network.enable")
            page.call("Network.emulateNetworkConditions", dict(LINKS[screen.link], offline=False))
        page.navigate(base + "/")
        if screen.link:
            try:
                shown = page.wait_for("(t => /[1-9][0-9]?%/.test(t) && t)(document.getElementById("
                                      "'loading-text').textContent)", timeout=30, what="the loading bar")
            except ProtocolError:
                shown = None
            check.expect(bool(shown), "a loading bar counts the download (%s)" % shown)
        home = check.wait_scene("MainMenuScene", timeout=120)
        check.expect(home, "the home screen runs")
        if not home:
            return check.failures
        check.wait_frames(30)
        state = check.state()
        figures.setdefault("first home frame ms", {})[screen.name] = round(state.get("firstFrameMs", 0))
        if screen.link:
            figures.setdefault("bytes until the home screen takes a tap", {})[screen.name] = \
                transferred_by(page, state.get("firstFrameMs", 0))
        css = (screen.width, screen.height)
        shot = check.shot("web-%s-home" % screen.name, css, full=True)
        stage = state["frame"]["stage"]
        box = (stage[0], stage[1], stage[0] + stage[2], stage[1] + stage[3])
        bad = undrawn_cells(shot, box)
        check.expect(not bad, "the whole canvas is drawn (undrawn cells at %s)" % bad[:4])
        check.expect(distinct_colours(shot, box) > 50, "the home screen is drawn (many colours)")
        check.expect(page.evaluate("document.getElementById('loading').hidden") is True, "the loading bar has gone")
        check_layout(check, screen, state, page)
        if screen.link:
            slow_link_visit(check, page, screen, out, figures)
        if screen.play != "look":
            failures += play(check, page, screen, out, figures)
        ready = wait_offline_ready(page, timeout=120)
        figures.setdefault("cold visit bytes", {})[screen.name] = server.counter["bytes"]
        check.expect(bool(ready), "the service worker keeps the game (%s)" % ready)
        if screen.name == SCREENS[0].name:
            check_serving(check, base, site)
        if screen.name == "phone412-r3":
            failures += offline_and_new_build(check, page, server, site, base)
        if screen.name.startswith("desktop"):
            failures += desktop_extras(check, page, screen, base)
        errors = [line for line in browser.console if line.startswith("exception")]
        check.expect(not errors, "no script errors (%s)" % errors[:3])
        missing = [line for line in browser.console if re.search(MISSING, line)]
        check.expect(not missing, "no asset missing (%s)" % missing[:3])
        # Served as application/wasm, the program compiles while it arrives
        # (emscripten says so when it has to fall back).
        slow = [line for line in browser.console if "streaming compile failed" in line or "falling back" in line]
        check.expect(not slow, "the wasm compiles while it streams in (%s)" % slow[:2])
        failures += check.failures
    server.stop()
    return failures


def transferred_by(page, ms):
    """Bytes the page received (headers and encoded bodies) in the requests
    that had ended by page time ms."""
    return page.evaluate("(ms => performance.getEntriesByType('navigation').concat("
                         "performance.getEntriesByType('resource')).filter(e => e.responseEnd <= ms)"
                         ".reduce((n, e) => n + (e.transferSize || 0), 0))(%f)" % ms)


def slow_link_visit(check, page, screen, out, figures):
    """On the slow link, from the home screen straight to the arms: the
    selection at once, the arms behind the loading bar while their pack
    arrives (or at once when it is in), then the whole game."""
    geometry = Geometry(check.state())
    page.touch_tap(*geometry.at(0.25, 0.4))
    check.expect(check.wait_scene("CharacterSelectionScene"), "play leads to the character selection")
    check.wait_frames(40)
    page.touch_tap(*geometry.at(0.25, 0.6))
    try:
        page.wait_for("window.silkoraState.packs.waitingFor === '3_ArmsScene' || "
                      "window.silkoraState.scene === 'ArmsScene'", timeout=10, what="the arms or the wait")
    except ProtocolError:
        pass
    if check.state().get("packs", {}).get("waitingFor"):
        check.expect(page.evaluate("!document.getElementById('loading').hidden"),
                     "while the arms' pack arrives the loading bar shows")
        page.wait_for("/[1-9]/.test(document.getElementById('loading-text').textContent)", timeout=20,
                      what="the bar moving")
        check.shot("web-%s-loading-pack" % screen.name, (screen.width, screen.height), full=True)
    check.expect(check.wait_scene("ArmsScene", timeout=60), "the arms open once their pack is in")
    page.wait_for("window.silkoraState.mode === 0", timeout=10, what="the first step")
    check.wait_frames(10)
    arms_ms = page.evaluate("performance.now()")
    check.expect(page.evaluate("document.getElementById('loading').hidden"), "the bar has gone in the arms")
    shot = check.shot("web-%s-arms-after-wait" % screen.name, (screen.width, screen.height))
    stage = check.state()["frame"]["stage"]
    bad = undrawn_cells(shot, (stage[0], stage[1], stage[0] + stage[2], stage[1] + stage[3]))
    check.expect(not bad and distinct_colours(shot, (0, 0, screen.width, screen.height)) > 50,
                 "the arms are drawn whole after the wait (undrawn cells at %s)" % bad[:4])
    figures.setdefault("ms until the arms can be played", {})[screen.name] = round(arms_ms)
    figures.setdefault("bytes until the arms can be played", {})[screen.name] = transferred_by(page, arms_ms)
    page.wait_for("window.silkoraState.packs.all > 0", timeout=120, what="every pack")
    all_ms = check.state()["packs"]["all"]
    figures.setdefault("ms until the whole game is in", {})[screen.name] = round(all_ms)
    figures.setdefault("bytes of the whole game", {})[screen.name] = transferred_by(page, all_ms)
    try:
        playing = page.wait_for("Module.silkoraAudio.isMusicPlaying()", timeout=10, what="the music")
    except ProtocolError:
        playing = False
    check.expect(playing is True, "the music, asked for before its pack came, plays once it is in")
    page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                   "downloadThroughput": -1, "uploadThroughput": -1})


def wait_for_held_pack(check, page, screen):
    """The arms asked for while their pack is held back: the selection stays
    under the loading bar, and the arms come once the pack is let through."""
    try:
        page.wait_for("window.silkoraState.packs.waitingFor === '3_ArmsScene'", timeout=10, what="the wait")
        waiting = True
    except ProtocolError:
        waiting = False
    check.expect(waiting and page.evaluate("!document.getElementById('loading').hidden") and
                 check.state().get("scene") == "CharacterSelectionScene",
                 "the arms wait for their pack behind the loading bar (%s)" % check.state().get("packs"))
    check.shot("web-%s-loading-pack" % screen.name, (screen.width, screen.height), full=True)
    held = [e["params"]["requestId"] for e in page.browser.events if e.get("method") == "Fetch.requestPaused"]
    check.expect(bool(held), "the arms' pack was asked for (%d request)" % len(held))
    for request in held:
        page.call("Fetch.continueRequest", {"requestId": request})
    page.call("Fetch.disable")


def play(check, page, screen, out, figures):
    """Play, the arms, a whole shaving step, Escape and back in the arms."""
    geometry = Geometry(check.state())
    how = screen.play
    press(page, how, *geometry.at(0.25, 0.4))
    check.expect(check.wait_scene("CharacterSelectionScene"), "play leads to the character selection (%s)" % how)
    check.wait_frames(60)
    press(page, how, *geometry.at(0.25, 0.6))
    if screen.name == HELD_PACK_SCREEN:
        wait_for_held_pack(check, page, screen)
    check.expect(check.wait_scene("ArmsScene"), "the arms open (%s)" % how)
    check.wait_frames(60)
    css = (screen.width, screen.height)
    before = check.shot("web-%s-arms" % screen.name, css)
    screens = page.evaluate("window.silkoraHost.log.filter(e => e[0] === 'screen').map(e => e[1])") or []
    check.expect(len(screens) >= 3, "the page's host hears each screen's name (%s)" % screens)
    if page.evaluate("window.silkoraState.scene") != "ArmsScene":
        return []
    fps = shave(check, page, how, geometry)
    figures.setdefault("fps while shaving", {})[screen.name] = round(fps, 1)
    check.wait_frames(30)
    shaved = check.shot("web-%s-arms-shaved" % screen.name, css, full=screen.ratio == 3)
    check.expect(mean_difference(before, shaved) > 0.5, "shaving changes the picture")
    # Escape and the browser's back leave the game running, in its scene.
    page.key("Escape", "Escape", 27)
    check.wait_frames(20)
    page.evaluate("history.back()")
    page.wait_for("(window.silkoraState.backs || 0) >= 1", timeout=10, what="the back button")
    check.wait_frames(20)
    state = check.state()
    check.expect(state.get("scene") == "ArmsScene" and page.evaluate("document.getElementById('message').hidden")
                 and page.evaluate("location.pathname") == "/",
                 "Escape and the browser's back in the arms leave the game running (%s)" % state.get("scene"))
    return []


def offline_and_new_build(check, page, server, site, base):
    """A second visit with the server gone, then one with a new build."""
    port = server.server_address[1]
    server.stop()
    served = dict(server.counter)
    page.navigate(base + "/")
    check.expect(check.wait_scene("MainMenuScene", timeout=60),
                 "a second visit with the server stopped reaches the home screen through the service worker")
    check.wait_frames(30)
    state = check.state()
    check.expect(state.get("frames", 0) > 0 and page.evaluate("navigator.serviceWorker.controller !== null") and
                 server.counter["requests"] == served["requests"],
                 "offline, the home screen draws with nothing served (first frame after %.0f ms)" %
                 state.get("firstFrameMs", 0))
    print("     offline second visit: first home frame %.0f ms after the page started loading" %
          state.get("firstFrameMs", 0))
    old = cache_names(page)
    # A new build: the same files but a worker of another build.
    site = os.path.abspath(site)
    with tempfile.TemporaryDirectory() as newer:
        for name in os.listdir(site):
            src = os.path.join(site, name)
            if os.path.isfile(src):
                os.symlink(src, os.path.join(newer, name))
        os.symlink(os.path.join(site, "icons"), os.path.join(newer, "icons"))
        worker = open(os.path.join(site, "sw.js")).read()
        os.remove(os.path.join(newer, "sw.js"))
        for ext in (".gz", ".br"):
            if os.path.lexists(os.path.join(newer, "sw.js" + ext)):
                os.remove(os.path.join(newer, "sw.js" + ext))
        with open(os.path.join(newer, "sw.js"), "w") as f:
            f.write(re.sub(r'const BUILD = "[^"]*"', 'const BUILD = "0123456789"', worker))
        again = web_serve.serve(newer, port)
        page.navigate(base + "/")
        check.wait_scene("MainMenuScene", timeout=60)
        try:
            names = page.wait_for("caches.keys().then(k => k.length === 1 && k[0] === 'silkora-0123456789' && k)",
                                  timeout=60, what="the new build's cache alone")
        except ProtocolError:
            names = cache_names(page)
        check.expect(names == ["silkora-0123456789"] and old and old[0] not in names,
                     "a new build replaces the cached one (caches %s, then %s)" % (old, names))
        again.stop()
    return []


def desktop_extras(check, page, screen, base):
    """Hidden and shown, the context lost and restored, a new ratio and a
    new window shape, the settings on a second visit."""
    css = (screen.width, screen.height)
    music = "Module.silkoraAudio.isMusicPlaying()"
    check.expect(page.evaluate(music) is True, "the music plays")
    # a loop held when the page is hidden, as a tool's sound would be
    loop = page.evaluate("Module.silkoraAudio.playEffect('/game/Images/Sounds/Sfx/Click.wav', true)")
    effect = "[Module.silkoraAudio.isEffectPlaying(%d), Module.silkoraAudio.effectSounding(%d)]" % (loop, loop)
    page.wait_for("Module.silkoraAudio.effectSounding(%d)" % loop, timeout=10, what="the looping effect")
    page.hide()
    page.wait_for("(window.silkoraState.backgrounds || 0) >= 1", what="the background")
    frames_hidden = check.state().get("frames")
    time.sleep(0.5)
    check.expect(page.evaluate(music) is False and check.state().get("frames") == frames_hidden,
                 "a hidden page pauses the music and draws nothing")
    check.expect(page.evaluate(effect) == [True, False], "a hidden page pauses the effects (%s)" % page.evaluate(effect))
    page.show()
    page.wait_for("(window.silkoraState.foregrounds || 0) >= 1", what="the foreground")
    check.wait_frames(10)
    check.expect(page.evaluate(music) is True, "shown again, the game draws and the music plays on")
    check.expect(page.evaluate(effect) == [True, True], "shown again, the loop plays on (%s)" % page.evaluate(effect))
    page.evaluate("Module.silkoraAudio.stopEffect(%d)" % loop)

    shaved = check.shot("web-desktop-before-loss", css)
    check.expect(page.evaluate("window.silkora.loseContext()") is True, "the context can be taken away")
    page.wait_for("(window.silkoraState.contextLosses || 0) >= 1", what="the context loss")
    page.evaluate("window.silkora.restore()")
    page.wait_for("(window.silkoraState.contextRestores || 0) >= 1", what="the context restore")
    check.wait_frames(30)
    restored = check.shot("web-desktop-restored", css)
    check.expect(mean_difference(shaved, restored) < 2.0, "after the restore the scene looks as before (%.2f)" %
                 mean_difference(shaved, restored))
    check.expect(viewport(page) == [0, 0] + list(page.evaluate("[Module.canvas.width, Module.canvas.height]")),
                 "after the restore the viewport is the whole buffer")

    # A new ratio (the window on another screen), then a narrow portrait
    # window: the buffer, the viewport and the touch mapping follow; the
    # frame keeps its height.
    height = check.state()["frame"]["height"]
    for width, tall, ratio in ((1280, 720, 2), (600, 900, 1)):
        changes = check.state().get("frameChanges", 0)
        page.metrics(width, tall, ratio, False)
        page.wait_for("window.silkoraState.frameChanges > %d" % changes, timeout=10, what="the new frame")
        check.wait_frames(10)
        state = check.state()
        frame = state["frame"]
        canvas = page.evaluate("(c => [c.width, c.height, c.getBoundingClientRect().width, "
                               "c.getBoundingClientRect().height])(document.getElementById('canvas'))")
        want = expected_buffer(canvas[2], canvas[3], ratio)
        name = "%dx%d at %g" % (width, tall, ratio)
        check.expect(tuple(canvas[:2]) == want and viewport(page) == [0, 0, want[0], want[1]] and
                     frame["height"] == height and abs(frame["width"] / frame["height"] - want[0] / want[1]) < 0.01,
                     "%s: buffer %dx%d, viewport %s, frame %dx%d" % (name, canvas[0], canvas[1], viewport(page),
                                                                     frame["width"], frame["height"]))
        shot = check.shot("web-desktop-%dx%d-r%g" % (width, tall, ratio), (width, tall), full=True)
        stage = frame["stage"]
        bad = undrawn_cells(shot, (stage[0], stage[1], stage[0] + stage[2], stage[1] + stage[3]))
        check.expect(not bad, "%s: the whole canvas is drawn (undrawn cells at %s)" % (name, bad[:4]))
    # The touch mapping follows: the HUD's menu button still answers.
    g = Geometry(check.state())
    page.tap(*g.at(0.25, 0.5))  # the arm: nothing to press, nothing breaks
    page.key("Escape", "Escape", 27)
    check.wait_frames(10)
    check.expect(check.state().get("scene") == "ArmsScene", "Escape in the arms leaves the game running")

    # Settings reach IndexedDB: a new visit finds them (the window's frame
    # again, as a first visit).
    page.wait_for("Module.silkoraStorage && Module.silkoraStorage.saves > 0", what="a save to IndexedDB")
    page.metrics(screen.width, screen.height, screen.ratio, False)
    page.navigate(base + "/")
    check.expect(check.wait_scene("MainMenuScene", timeout=60), "a second visit starts on the home screen")
    files = page.evaluate("FS.readdir('/persist').filter(n => n[0] !== '.')")
    check.expect("settings.txt" in (files or []), "the settings file is back on the second visit (%s)" % files)
    check.wait_frames(30)
    wide = check.shot("web-desktop-second-visit", css)
    stage = check.state()["frame"]["stage"]
    lw, lh = css
    bars = distinct_colours(wide, (0, 0, stage[0] - 2, lh)) + distinct_colours(wide, (stage[0] + stage[2] + 2, 0, lw, lh))
    check.expect(bars == 2, "the desktop is letterboxed: plain bars beside the drawn game")
    page.key("Escape", "Escape", 27)
    check.wait_frames(10)
    check.expect(check.state().get("scene") == "MainMenuScene" and
                 page.evaluate("document.getElementById('message').hidden"),
                 "Escape on the home screen does not end the game")
    return []


def run(site, out, only=()):
    failures = []
    figures = {}
    for screen in SCREENS:
        if only and screen.name not in only:
            continue
        t0 = time.monotonic()
        failures += visit(screen, site, out, figures)
        print("     %s: %.1f s" % (screen.name, time.monotonic() - t0))

    # A browser without WebGL gets a plain message instead of a broken page.
    server = web_serve.serve(site)
    with tempfile.TemporaryDirectory() as profile, Chromium(profile, 600, 800,
                                                            ["--disable-webgl", "--disable-3d-apis"]) as browser:
        page = browser.open_page(600, 800, 1, False)
        check = Check(page, out)
        page.navigate("http://127.0.0.1:%d/" % server.server_address[1])
        said = page.wait_for("!document.getElementById('message').hidden && "
                             "document.getElementById('message').textContent", timeout=20, what="the message")
        check.expect("WebGL" in (said or "") and check.state().get("error") == "no-webgl",
                     "without WebGL the page says so: %r" % (said or "")[:60])
        check.shot("web-no-webgl", (600, 800))
        failures += check.failures
    server.stop()
    for what, by_screen in figures.items():
        print("     %s: %s" % (what, ", ".join("%s %s" % kv for kv in by_screen.items() if kv[1] is not None)))
    return failures


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    site, out, only = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not find_chromium():
        print("skipped: Chromium is not installed (apt-get install chromium)")
        return SKIP
    if not os.path.isfile(os.path.join(site, "index.html")):
        print("skipped: no web build in %s (scripts/web.sh --no-serve)" % site)
        return SKIP
    os.makedirs(out, exist_ok=True)
    start = time.monotonic()
    failures = run(site, out, only)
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
