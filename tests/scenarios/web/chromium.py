"""Headless Chromium driven through the DevTools protocol over a pipe.

    with Chromium(profile_dir) as browser:
        page = browser.open_page()
        page.navigate("http://127.0.0.1:8000/")
        page.evaluate("1 + 1")            # -> 2
        page.tap(100, 200)                # CSS pixels, origin top left
        png = page.screenshot()

`--remote-debugging-pipe` speaks JSON messages ended by a NUL byte on file
descriptors 3 (to the browser) and 4 (from it): no WebSocket client needed.
"""
import base64
import json
import os
import shutil
import subprocess
import time


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class ProtocolError(Exception):
    pass


class Chromium:
    def __init__(self, profile_dir, width=600, height=800, extra_args=()):
        self.profile_dir = profile_dir
        self.width, self.height = width, height
        self.extra_args = list(extra_args)
        self.proc = None
        self.next_id = 0
        self.buffer = b""
        self.events = []
        self.console = []

    def __enter__(self):
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        args = [
            find_chromium(), "--headless=new", "--remote-debugging-pipe",
            "--no-sandbox", "--no-first-run", "--no-default-browser-check",
            "--disable-gpu-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
            "--autoplay-policy=no-user-gesture-required", "--mute-audio",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--user-data-dir=" + self.profile_dir,
            "--window-size=%d,%d" % (self.width, self.height),
        ] + self.extra_args + ["about:blank"]

        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.proc = subprocess.Popen(args, preexec_fn=wire, close_fds=False, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.out = os.fdopen(to_browser_w, "wb", buffering=0)
        self.inp = from_browser_r
        return self

    def __exit__(self, *exc):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.out.close()
        os.close(self.inp)

    # --- the protocol -----------------------------------------------------------
    def _read_message(self, deadline):
        import select
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError("no answer from Chromium in time")
            ready, _, _ = select.select([self.inp], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.inp, 1 << 20)
            if not chunk:
                raise ProtocolError("Chromium closed the pipe (exit %s)" % self.proc.poll())
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        mid = self.next_id
        message = {"id": mid, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.out.write(json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == mid:
                if "error" in answer:
                    raise ProtocolError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self._event(answer)

    def _event(self, event):
        if event.get("method") == "Runtime.consoleAPICalled":
            parts = [a.get("value", a.get("description", "")) for a in event["params"].get("args", [])]
            self.console.append(" ".join(str(p) for p in parts))
        elif event.get("method") == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(event["params"].get("exceptionDetails", {}))[:400])
        self.events.append(event)

    def pump(self, seconds):
        """Reads events for a while (console lines)."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                self._event(self._read_message(deadline))
        except ProtocolError:
            pass

    def open_page(self, width=None, height=None, ratio=1, phone=False):
        """A page of width x height CSS pixels at a device pixel ratio; a
        phone has a touch screen and honours the page's viewport tag."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session, target)
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.metrics(width or self.width, height or self.height, ratio, phone)
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        return page


class Page:
    def __init__(self, browser, session, target):
        self.browser, self.session, self.target = browser, session, target

    def hide(self):
        """Another tab comes to the front: this page is hidden."""
        self.other = self.browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.browser.send("Target.activateTarget", {"targetId": self.other})

    def show(self):
        self.browser.send("Target.activateTarget", {"targetId": self.target})
        self.browser.send("Target.closeTarget", {"targetId": self.other})

    def metrics(self, width, height, ratio, phone):
        """The window's CSS size and device pixel ratio (also while the page runs)."""
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": phone,
                   "screenWidth": width, "screenHeight": height,
                   "screenOrientation": {"type": "portraitPrimary" if height >= width else "landscapePrimary",
                                         "angle": 0 if height >= width else 90}})

    def call(self, method, params=None, timeout=30):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def evaluate(self, expression, timeout=30):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise ProtocolError("page: %s" % json.dumps(result["exceptionDetails"])[:400])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, what=None):
        """Polls a page expression until it is true; returns its value. An
        expression that throws (the page is still loading) counts as false."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except ProtocolError:
                value = None  # the page is not there yet (still loading)
            if value:
                return value
            if time.monotonic() > deadline:
                raise ProtocolError("timed out waiting for %s" % (what or expression))
            time.sleep(0.05)

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                               "buttons": 1 if kind != "mouseReleased" else 0,
                                               "clickCount": 1})

    def tap(self, x, y):
        """A mouse click: press and release."""
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def touch_tap(self, x, y):
        """A finger on the touch screen."""
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def drag(self, points, pause=0.03):
        self.mouse("mousePressed", *points[0])
        for p in points[1:]:
            self.mouse("mouseMoved", *p)
            time.sleep(pause)
        self.mouse("mouseReleased", *points[-1])

    def key(self, key, code, keycode):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": keycode})

    def screenshot(self, params=None):
        """PNG bytes of the page as the screen shows it (device pixels);
        params such as a clip with a scale go to Page.captureScreenshot."""
        request = {"format": "png"}
        request.update(params or {})
        return base64.b64decode(self.call("Page.captureScreenshot", request, timeout=60)["data"])
