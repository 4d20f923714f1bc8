#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Serves the browser edition's folder (build-web/web) on 127.0.0.1 as a
static host should: a file that has a precompressed copy beside it (NAME.br,
NAME.gz, made by the build) is sent as that copy with Content-Encoding, when
the browser accepts the encoding; everything else as it is.

    web_server.py FOLDER [PORT]      (default 8000)"""

import email.utils
import http.server
import os
import sys

# The best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}

    def accepted(self):
        names = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, quality = part.strip().partition(";")
            if quality.strip().replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                names.add(name.strip().lower())
        return names

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.accepted()
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_encoded(path, encoding, suffix)
        return super().send_head()

    def send_encoded(self, path, encoding, suffix):
        packed = open(path + suffix, "rb")
        try:
            modified = int(os.stat(path).st_mtime)
            since = self.headers.get("If-Modified-Since")
            if since and "If-None-Match" not in self.headers:
                try:
                    stamp = email.utils.parsedate_to_datetime(since).timestamp()
                except (TypeError, ValueError, IndexError, OverflowError):
                    stamp = None
                if stamp is not None and modified <= stamp:
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    packed.close()
                    return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(os.fstat(packed.fileno()).st_size))
            self.send_header("Last-Modified", self.date_time_string(modified))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return packed
        except BaseException:
            packed.close()
            raise


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), lambda *a: Handler(*a, directory=folder))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
