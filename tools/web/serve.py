#!/usr/bin/python3
"""Serves the browser build's site as a good host would: the precompressed copy a browser accepts (.br,
else .gz) with its Content-Encoding, files whose names carry a digest of their content cached for good
(immutable), and the page, its service worker and the manifest checked again on every visit (no-cache).

usage: serve.py SITE_FOLDER PORT [ADDRESS]
"""
import http.server
import mimetypes
import os
import re
import sys

DIGEST_NAME = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript",
         ".webmanifest": "application/manifest+json", ".html": "text/html; charset=utf-8",
         ".ogg": "audio/ogg", ".json": "application/json"}


class Handler(http.server.BaseHTTPRequestHandler):
    site = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # one line a request, on stderr as http.server does
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        relative = os.path.normpath(path.lstrip("/")) if path != "/" else "index.html"
        if relative.startswith("..") or os.path.isabs(relative):
            return self.fail(404)
        file = os.path.join(self.site, relative)
        if os.path.isdir(file):
            file = os.path.join(file, "index.html")
        if not os.path.isfile(file):
            return self.fail(404)
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        body_file, encoding = file, None
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            if name in accepted and os.path.isfile(file + suffix):
                body_file, encoding = file + suffix, name
                break
        ext = os.path.splitext(file)[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext) or mimetypes.guess_type(file)[0] or "application/octet-stream")
        self.send_header("Content-Length", str(os.path.getsize(body_file)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if os.path.isfile(file + ".br") or os.path.isfile(file + ".gz"):
            self.send_header("Vary", "Accept-Encoding")
        if DIGEST_NAME.search(file):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if send_body:
            with open(body_file, "rb") as f:
                self.wfile.write(f.read())

    def fail(self, code):
        self.send_response(code)
        self.send_header("Content-Length", "0")
        self.end_headers()


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: serve.py SITE_FOLDER PORT [ADDRESS]")
    Handler.site = os.path.abspath(sys.argv[1])
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((address, int(sys.argv[2])), Handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
