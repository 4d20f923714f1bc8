#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition's figures for a built folder (build-web/web):

- the bytes a static host sends gzip-compressed (gzip -9) for the page, the
  loader, the wasm and the data package;
- in headless Chromium with a fresh profile each run, served from
  127.0.0.1: the time from the navigation to the start screen (the program
  loaded and ready to start), and from the start click (the event's time
  stamp) to the first title frame handed to the canvas and to the paint
  after it; also the start screen on a second visit, with the browser's
  cache.

Medians of RUNS runs (default 7).

    web_bench.py WEB_DIR [RUNS]
"""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

FILES = ("index.html", "quintara.js", "quintara.wasm", "quintara.data")
TARGET_KB, TARGET_START_MS, TARGET_FRAME_MS = 150, 100, 30


def sizes(folder):
    total = 0
    for name in FILES:
        data = open(os.path.join(folder, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        total += packed
        print("%-14s %8d bytes, %7d gzip-compressed" % (name, len(data), packed))
    print("%-14s %8s        %7d gzip-compressed (%.1f KB; target at most %d KB)"
          % ("all", "", total, total / 1024, TARGET_KB))
    return total


def one_run(base):
    with chromium.Page() as page:
        page.navigate(base + "index.html")
        ready = page.wait_for("Quintara.state === 'ready' && Quintara.readyAt", what="the start screen")
        page.click(400, 300)
        times = page.wait_for("Quintara.firstPaintAt !== null && [Quintara.firstFrameAt - Quintara.startedAt,"
                              " Quintara.firstPaintAt - Quintara.startedAt]", what="the first frame")
        # Again from a blank tab, so the running game's teardown is not counted.
        page.navigate("about:blank")
        page.wait_for("document.readyState === 'complete' && location.href === 'about:blank'")
        page.navigate(base + "index.html")
        reloaded = page.wait_for("Quintara.state === 'ready' && Quintara.readyAt", what="the start screen again")
        return ready, times[0], times[1], reloaded


def main():
    folder = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    total = sizes(folder)
    with chromium.serve(folder) as base:
        results = [one_run(base) for _ in range(runs)]
    start, frame, paint, reload = (statistics.median(column) for column in zip(*results))
    print("navigation to start screen, fresh profile: %6.1f ms (target at most %d ms)" % (start, TARGET_START_MS))
    print("navigation to start screen, second visit:  %6.1f ms" % reload)
    print("start click to first title frame:          %6.1f ms (target at most %d ms)" % (frame, TARGET_FRAME_MS))
    print("start click to its paint:                  %6.1f ms" % paint)
    print("(medians of %d runs)" % runs)
    met = total <= TARGET_KB * 1024 and start <= TARGET_START_MS and frame <= TARGET_FRAME_MS
    print("all targets met" if met else "a target was missed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
