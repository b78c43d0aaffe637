"""A local HTTP server for the server configuration client's tests.

Listens on 127.0.0.1 only, prints its port on the first line and stops by
itself after a while. It answers GET /a/b with the bytes of ROOT/a/b (404
without such a file); a file ROOT/a/b.status holds another status code to
answer with. Every request is appended to ROOT/requests.log as one line:
path, then the Authorization and GIK headers ("-" when absent), tab-separated.
"""
import http.server
import os
import sys
import threading

LIFETIME_S = 120


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."

    def log_message(self, *args):
        pass

    def do_GET(self):
        fields = [self.path, self.headers.get("Authorization", "-"), self.headers.get("GIK", "-")]
        header_order = [k for k in self.headers.keys() if k in ("Authorization", "GIK")]
        fields.append(",".join(header_order) or "-")
        with open(os.path.join(self.root, "requests.log"), "a") as log:
            log.write("\t".join(fields) + "\n")

        local = os.path.normpath(os.path.join(self.root, self.path.lstrip("/")))
        if not local.startswith(os.path.abspath(self.root)) or not os.path.isfile(local):
            self.answer(404, b"not here")
            return
        code = 200
        if os.path.isfile(local + ".status"):
            with open(local + ".status") as f:
                code = int(f.read().strip())
        with open(local, "rb") as f:
            self.answer(code, f.read())

    def answer(self, code, body):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    Handler.root = os.path.abspath(sys.argv[1])
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Timer(LIFETIME_S, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
