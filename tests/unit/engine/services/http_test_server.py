"""A local HTTP server for the HTTP client tests. Listens on 127.0.0.1 only,
prints its port on the first line, and stops by itself after a while.
With a certificate and key file as arguments it speaks HTTPS."""
import http.server
import socket
import ssl
import sys
import threading
import time
import urllib.parse

LIFETIME_S = 120


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    keys_seen = 0  # requests that arrived carrying a GIK header

    def log_message(self, *args):
        pass

    def answer(self, code, body, content_type="text/plain"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, code, location):
        self.send_response(code)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        if self.headers.get("GIK") is not None:
            Handler.keys_seen += 1
        path = self.path
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(path).query)
        if path.startswith("/redirect?"):
            self.redirect(int(query.get("code", ["302"])[0]), query["to"][0])
        elif path.startswith("/pause-redirect?"):
            # A pause, then a redirect to the next hop; the last hop answers.
            time.sleep(0.6)
            n = int(query.get("n", ["0"])[0])
            if n > 0:
                self.redirect(302, f"/pause-redirect?n={n - 1}")
            else:
                self.answer(200, b"after the hops")
        elif path == "/loop":
            self.redirect(302, "/loop")
        elif path == "/keys-seen":
            self.answer(200, str(Handler.keys_seen).encode())
        elif path == "/ok":
            self.answer(200, b"hello from 127.0.0.1")
        elif path == "/error":
            self.answer(500, b'{"crossPromoMode":0}', "application/json")
        elif path == "/slow":
            time.sleep(4)
            self.answer(200, b"too late")
        elif path == "/slow-headers":
            # A status line, then headers a byte every half second for far
            # longer than any client waits: each read gets a byte in time.
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nX-Slow: ")
            self.wfile.flush()
            for _ in range(60):
                time.sleep(0.5)
                try:
                    self.wfile.write(b"a")
                    self.wfile.flush()
                except OSError:
                    return
            self.wfile.write(b"\r\n\r\n")
            self.close_connection = True
        elif path == "/drop":
            # Read the request, then hang up without a word.
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif path == "/half":
            # Promise more than is sent, then hang up.
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"partial")
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif path.startswith("/big/"):
            self.answer(200, b"x" * int(path[5:]))
        elif path.startswith("/chunked/"):
            # No length up front: the cap must hold while the body arrives.
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            remaining = int(path[9:])
            while remaining > 0:
                n = min(remaining, 4096)
                self.wfile.write(b"%x\r\n" % n + b"y" * n + b"\r\n")
                remaining -= n
            self.wfile.write(b"0\r\n\r\n")
        elif path == "/headers":
            lines = [f"{k}:{v}" for k, v in self.headers.items()]
            self.answer(200, "\n".join(lines).encode())
        elif path == "/redirect-file":
            self.send_response(302)
            self.send_header("Location", "file:///etc/hostname")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.answer(404, b"not here")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients hanging up early is what some tests do


def main():
    server = Server(("127.0.0.1", 0), Handler)
    if len(sys.argv) == 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[1], sys.argv[2])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Timer(LIFETIME_S, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
