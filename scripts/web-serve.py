#!/usr/bin/env python3
"""Serves the web build's site (scripts/web-site.py) like a real site:

    scripts/web-serve.py SITE_DIR [--port N] [--bind ADDRESS]

Precompressed copies are sent when the browser takes them (brotli, then
gzip) with their Content-Encoding; every answer has its Content-Type
(application/wasm for streaming compilation) and a Cache-Control: files with
a content-hashed name are immutable, the page, the manifest and the service
worker are checked on every visit (no-cache). Only files inside SITE_DIR
are served. The browser check imports it (serve()).
"""
import argparse
import http.server
import os
import re
import socket
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The codings an Accept-Encoding header takes (q=0 refuses)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        m = re.search(r"q\s*=\s*([0-9.]+)", params)
        if m:
            try:
                q = float(m.group(1))
            except ValueError:
                q = 0
        if name and q > 0:
            taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    counter = None  # {"bytes": n, "requests": n}, shared by the server's threads
    lock = threading.Lock()
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        with self.lock:
            self.server.connections.add(self.connection)

    def finish(self):
        with self.lock:
            self.server.connections.discard(self.connection)
        super().finish()

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def resolve(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        rel = os.path.normpath(path.lstrip("/"))
        if rel.startswith("..") or os.path.isabs(rel) or rel.endswith((".gz", ".br")):
            return None
        full = os.path.join(self.site, rel)
        return full if os.path.isfile(full) else None

    def answer(self, body):
        full = self.resolve()
        if not full:
            return self.send_plain(404, b"not found\n")
        ext = os.path.splitext(full)[1]
        send, coding = full, None
        taken = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(full + suffix):
                send, coding = full + suffix, name
                break
        size = os.path.getsize(send)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        immutable = HASHED.search(os.path.basename(full))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.send_header("Content-Length", str(size))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if not body:
            return
        with open(send, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                try:
                    self.wfile.write(chunk)
                except OSError:
                    return
        if self.counter is not None:
            with self.lock:
                self.counter["bytes"] += size
                self.counter["requests"] += 1
                self.counter.setdefault("files", []).append((os.path.basename(send), size))

    def send_plain(self, code, text):
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(text)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, handler):
        self.connections = set()
        super().__init__(address, handler)

    def stop(self):
        """Stops serving and closes the kept-alive connections too: after it
        nothing more is answered, as when the machine is gone."""
        self.shutdown()
        self.server_close()
        with SiteHandler.lock:
            open_now = list(self.connections)
        for connection in open_now:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            connection.close()


def serve(site, port=0, bind="127.0.0.1"):
    """Serves SITE on a thread; returns the server (.counter: bytes sent;
    .stop() ends it)."""
    counter = {"bytes": 0, "requests": 0}
    handler = type("Handler", (SiteHandler,), {"site": os.path.abspath(site), "counter": counter})
    server = SiteServer((bind, port), handler)
    server.counter = counter
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description="Serves the web build's site.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print("web-serve: no index.html in %s (scripts/web.sh --no-serve builds it)" % args.site, file=sys.stderr)
        return 2
    handler = type("Handler", (SiteHandler,), {"site": os.path.abspath(args.site)})
    server = SiteServer((args.bind, args.port), handler)
    print("web: open http://%s:%d/ (Ctrl-C stops the server)" % (args.bind, args.port))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
