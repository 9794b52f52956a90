#!/usr/bin/env python3
"""A local stand-in of the time endpoint, for tests (standard library only).

Serves GET on 127.0.0.1 and prints its port on the first line of stdout.
Every request is answered as the options say; a request's query string may
override them for that request: /time.php?status=500, ?delay=2, ?never=1,
?size=10485760, ?body=text.
With --body-file the body is read from that file at each request, so a test
can move the server's clock between runs of the game.

  python3 time_server.py --body "2026-12-25 10:00:00"
  python3 time_server.py --never          # accepts, reads, never answers
  python3 time_server.py --size 10485760  # a 10 MB body
  python3 time_server.py --body-file now.txt
  python3 time_server.py --requests seen.txt  # appends "GET <path>" per request
"""
import argparse
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--port", type=int, default=0, help="0: any free port")
    ap.add_argument("--body", default=None, help="reply body (default: the current time)")
    ap.add_argument("--body-file", default=None, help="read the reply body from this file at each request")
    ap.add_argument("--status", type=int, default=200)
    ap.add_argument("--delay", type=float, default=0.0, help="seconds before answering")
    ap.add_argument("--never", action="store_true", help="never answer")
    ap.add_argument("--size", type=int, default=0, help="answer a body of this many bytes")
    ap.add_argument("--seconds", type=float, default=600.0, help="exit after this long")
    ap.add_argument("--requests", default=None, help="append each request's method and path to this file")
    opts = ap.parse_args()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def do_GET(self):
            if opts.requests:
                with open(opts.requests, "a", encoding="utf-8") as f:
                    f.write("GET %s\n" % self.path)
            q = {k: v[-1] for k, v in parse_qs(urlsplit(self.path).query, keep_blank_values=True).items()}
            if opts.never or q.get("never") == "1":
                while True:  # holds the connection open; the client's timeout must fire
                    time.sleep(3600)
            delay = float(q.get("delay", opts.delay))
            if delay > 0:
                time.sleep(delay)
            status = int(q.get("status", opts.status))
            size = int(q.get("size", opts.size))
            self.send_response(status)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            if size > 0:
                self.send_header("Content-Length", str(size))
                self.end_headers()
                chunk = b"0" * 65536
                left = size
                try:
                    while left > 0:
                        n = min(left, len(chunk))
                        self.wfile.write(chunk[:n])
                        left -= n
                except (BrokenPipeError, ConnectionResetError):
                    pass
                return
            body = q.get("body", opts.body)
            if body is None and opts.body_file:
                with open(opts.body_file, encoding="utf-8") as f:
                    body = f.read()
            if body is None:
                body = time.strftime("%Y-%m-%d %H:%M:%S")
            data = body.encode("utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

    class Server(ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            pass  # a client that hung up (a killed game) is no error of the server

    server = Server(("127.0.0.1", opts.port), Handler)
    print(server.server_address[1], flush=True)
    threading.Timer(opts.seconds, lambda: server.shutdown()).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
