#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition's figures for a built folder (build-web/web):

- the bytes a static host sends gzip-compressed (gzip -9) on a first visit:
  every file the server is asked for by the page and its service worker,
  from a fresh profile through the start click to the title with its sound
  and the service worker's cache complete (an answer "not modified" sends
  no file); the run fails above LIMIT_KB;
- in headless Chromium with a fresh profile each run, served from
  127.0.0.1: the time from the navigation to the start screen (the program
  loaded and ready to start), and from the start click (the event's time
  stamp) to the first title frame handed to the canvas and to the paint
  after it; also the start screen on a second visit, with the browser's
  cache;
- the page's cost while the game waits: the CPU time of Chromium's
  renderer processes (and of the whole browser) in percent of one core,
  for the start screen, the menu after the start sound, a game waiting for
  a peg and the menu in a hidden tab (another tab in front), side by side
  with a second browser showing an empty page through the same steps;
- the time from a key to the sound it brings being heard (the audio context
  running with the sound started), after the page has rested in the menu.

Medians of RUNS runs (default 7).

    web_bench.py WEB_DIR [RUNS]
"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

TARGET_KB, LIMIT_KB, TARGET_START_MS, TARGET_FRAME_MS = 130, 150, 100, 30
TARGET_IDLE_PERCENT = 1.0
SETTLE_S, MEASURE_S = 2, 10
TICKS_PER_S = os.sysconf("SC_CLK_TCK")


def first_visit(folder):
    """The files a first visit fetches, from a fresh profile: (path, status)."""
    sent = []
    with chromium.serve(folder, sent) as base, chromium.Page() as page:
        page.navigate(base + "index.html")
        page.wait_for("Quintara.state === 'ready'", what="the start screen")
        page.click(400, 300)
        page.wait_for("Quintara.sounds.length === 1 && !Quintara.soundPlaying() && Quintara.frames > 0",
                      what="the start sound")
        page.wait_for("navigator.serviceWorker.controller !== null", what="the service worker")
        time.sleep(1)
    return sent


def sizes(folder):
    total = 0
    for path, status in first_visit(folder):
        name = path.split("?")[0].lstrip("/") or "index.html"
        data = open(os.path.join(folder, name), "rb").read() if status == 200 else b""
        packed = len(gzip.compress(data, 9)) if data else 0
        total += packed
        print("%-22s %3d %8d bytes, %7d gzip-compressed" % (name, status, len(data), packed))
    print("%-26s %8s        %7d gzip-compressed (%.1f KB; target at most %d KB, limit %d KB)"
          % ("all", "", total, total / 1024, TARGET_KB, LIMIT_KB))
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


def processes(root):
    """root and every process below it, each with its command line."""
    children = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                stat = open("/proc/%s/stat" % name).read()
            except OSError:
                continue
            children.setdefault(int(stat[stat.rindex(")") + 2:].split()[1]), []).append(int(name))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def cpu_ticks(browser):
    """User and system CPU ticks so far: the renderers', the whole browser's."""
    renderer = whole = 0
    for pid in processes(browser.pid):
        try:
            stat = open("/proc/%d/stat" % pid).read()
            command = open("/proc/%d/cmdline" % pid).read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        ticks = int(fields[11]) + int(fields[12])
        whole += ticks
        if "--type=renderer" in command:
            renderer += ticks
    return renderer, whole


def idle_cost(base):
    """Per waiting state: (state, page renderer %, empty renderer %, page
    browser %, empty browser %)."""
    figures = []
    with chromium.Page() as page, chromium.Page() as empty:
        def measure(state):
            time.sleep(SETTLE_S)
            before = cpu_ticks(page.browser) + cpu_ticks(empty.browser)
            time.sleep(MEASURE_S)
            after = cpu_ticks(page.browser) + cpu_ticks(empty.browser)
            used = [(b - a) * 100 / TICKS_PER_S / MEASURE_S for a, b in zip(before, after)]
            figures.append((state, used[0], used[2], used[1], used[3]))

        page.navigate(base + "index.html")
        empty.navigate("about:blank")
        page.wait_for("Quintara.state === 'ready'", what="the start screen")
        measure("start screen")
        page.click(400, 300)
        empty.click(400, 300)
        page.wait_for("Quintara.sounds.length === 1 && !Quintara.soundPlaying() && Quintara.frames > 0",
                      what="the start sound")
        measure("menu")
        for char in "s1":
            for tab in (page, empty):
                tab.key(char, "Key" + char.upper() if char.isalpha() else "Digit" + char, text=char,
                        key_code=ord(char.upper()))
            time.sleep(0.3)
        measure("game waiting for a peg")
        for tab in (page, empty):
            tab.key("Escape", "Escape", key_code=27)
        time.sleep(1.5)
        for tab in (page, empty):
            tab.key(" ", "Space", text=" ", key_code=32)
        for tab in (page, empty):
            tab.new_tab().navigate("about:blank")
        hidden = page.evaluate("document.hidden")
        measure("menu in a hidden tab" if hidden else "menu (the tab did not hide)")
    return figures


# Notes the last key's time stamp and when a started sound's context runs.
HEARD_AT = """(function () {
  addEventListener("keydown", function (e) { window.keyAt = e.timeStamp; }, true);
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    var context = this.context;
    var heard = function () { if (context.state === "running" && !window.heardAt) window.heardAt = performance.now(); };
    window.heardAt = 0;
    heard();
    context.addEventListener("statechange", heard);
    return start.apply(this, arguments);
  };
})();"""


def sound_latency(base):
    """From Alt+X, after the page has rested in the menu for 3 s, to the end
    sound being heard: started on a running audio context."""
    with chromium.Page() as page:
        page.call("Page.addScriptToEvaluateOnNewDocument", source=HEARD_AT)
        page.navigate(base + "index.html")
        page.wait_for("Quintara.state === 'ready'", what="the start screen")
        page.click(400, 300)
        page.wait_for("Quintara.sounds.length === 1 && !Quintara.soundPlaying() && Quintara.frames > 0",
                      what="the start sound")
        time.sleep(3)
        page.key("x", "KeyX", modifiers=1, key_code=ord("X"))
        page.wait_for("Quintara.state === 'ended'", what="the end of the program")
        page.wait_for("window.heardAt > 0", what="the end sound heard")
        return page.evaluate("window.heardAt - window.keyAt")


def main():
    folder = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    total = sizes(folder)
    with chromium.serve(folder) as base:
        results = [one_run(base) for _ in range(runs)]
        idle = idle_cost(base)
        latencies = [sound_latency(base) for _ in range(runs)]
    start, frame, paint, reload = (statistics.median(column) for column in zip(*results))
    print("navigation to start screen, fresh profile: %6.1f ms (target at most %d ms)" % (start, TARGET_START_MS))
    print("navigation to start screen, second visit:  %6.1f ms" % reload)
    print("start click to first title frame:          %6.1f ms (target at most %d ms)" % (frame, TARGET_FRAME_MS))
    print("start click to its paint:                  %6.1f ms" % paint)
    print("(medians of %d runs)" % runs)
    print("CPU while waiting, %% of one core over %d s (renderer: page / empty page; whole browser: page / empty):"
          % MEASURE_S)
    idle_met = True
    for state, mine, blank, mine_all, blank_all in idle:
        print("  %-28s renderer %5.1f / %5.1f   browser %5.1f / %5.1f" % (state, mine, blank, mine_all, blank_all))
        idle_met = idle_met and mine - blank <= TARGET_IDLE_PERCENT
    print("  (target: the page's renderer at most %.0f %% above the empty page's)" % TARGET_IDLE_PERCENT)
    print("key to its sound heard after a rest:       %6.1f ms (median of %d; min %.1f, max %.1f)"
          % (statistics.median(latencies), runs, min(latencies), max(latencies)))
    met = total <= TARGET_KB * 1024 and start <= TARGET_START_MS and frame <= TARGET_FRAME_MS and idle_met
    print("all targets met" if met else "a target was missed")
    if total > LIMIT_KB * 1024:
        print("FAIL: a first visit sends %.1f KB, more than the limit of %d KB" % (total / 1024, LIMIT_KB))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
