#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""A stop signal at any moment ends the game by its exit sequence: status 0
and the settings written. In real windows on the display this runs on (see
tests/support/free_display.sh), SIGQUIT, SIGTERM and SIGHUP in turn reach
the game at 50 moments spread over its first 3 s (loading, start sound,
title, menu bar), and at 50 moments spread over an exit sequence that a
first stop signal began (settings, text mode, an end sound of 0.3 s, the
window's end). All of it runs on two of the cores this test may use, beside
two busy loops on the same cores, several games at once, so that the game
is often interrupted between any two of its steps. The game is started
with the signals blocked, so that one sent while the program is still
being loaded waits for the game's own answer instead of ending it unasked.
With X_THREAD_CHECK (XThreadCheck.cpp) preloaded, no thread but the game's
may make an X request in any of the runs.

    stop_moments_test.py BUILD_DIR [X_THREAD_CHECK]   (exit 77: skipped, no display)
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

MOMENTS = 50
START_SPAN_S = 3.0
EXIT_SPAN_S = 0.6
AT_ONCE = 10
STOPS = [signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP]
# Four lines: the exit sequence writes these and two more.
SETTINGS = b"SOUNDS=1\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=1\r\nCURSOR-EINZELTASTE=1\r\n"
# Notes its process and takes its time over a sound, as a player does.
PLAYER = """#!/bin/sh
echo $$ >> "${0%%/*}/players.pid"
exec sleep %s
"""


def blockStops():
    signal.pthread_sigmask(signal.SIG_BLOCK, STOPS)


class Run:
    """One game in a folder of its own, and the signals it is to be sent:
    [(seconds after the start, signal), ...]."""

    def __init__(self, build, work, name, stops, soundSeconds):
        self.name, self.stops = name, stops
        self.folder = os.path.join(work, name)
        os.mkdir(self.folder)
        # Linked, not copied: a hundred games' programs would fill a small disk.
        for file in ["QUINTAR"] + ["QUINTAR.%03d" % n for n in range(1, 9)]:
            os.link(os.path.join(build, file), os.path.join(self.folder, file))
        with open(os.path.join(self.folder, "QUINTAR!"), "w") as player:
            player.write(PLAYER % soundSeconds)
        os.chmod(os.path.join(self.folder, "QUINTAR!"), 0o755)
        with open(os.path.join(self.folder, "QUINTAR.INI"), "wb") as settings:
            settings.write(SETTINGS)

    def start(self, threadCheck):
        self.log = open(os.path.join(self.folder, "game.log"), "wb")
        self.threadLog = os.path.join(self.folder, "x-threads.log")
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
        if threadCheck:
            # AddressSanitizer would refuse a library loaded before its own.
            asan = environment.get("ASAN_OPTIONS", "")
            environment.update(LD_PRELOAD=threadCheck, QUINTARA_X_THREAD_LOG=self.threadLog,
                               ASAN_OPTIONS=(asan + ":" if asan else "") + "verify_asan_link_order=0")
        # Popen returns once the game's program has replaced the child.
        self.game = subprocess.Popen(["./QUINTAR"], cwd=self.folder, stdout=self.log, stderr=subprocess.STDOUT,
                                     preexec_fn=blockStops, env=environment)
        self.started = time.monotonic()

    def signalsDue(self, now):
        while self.stops and self.started + self.stops[0][0] <= now:
            self.game.send_signal(self.stops.pop(0)[1])

    def faults(self, status):
        """What is wrong after the game's end: a list of texts."""
        self.log.close()
        found = []
        if status != 0:
            found.append("status %d, expected 0" % status)
        with open(os.path.join(self.folder, "QUINTAR.INI"), "rb") as settings:
            written = settings.read()
        if not written.startswith(SETTINGS) or written.count(b"\r\n") != 6:
            found.append("the settings were not written: %r" % written)
        if os.path.exists(self.threadLog):
            with open(self.threadLog) as calls:
                found.append("X requests from another thread: " + " ".join(calls.read().split("\n")[:3]))
        players = os.path.join(self.folder, "players.pid")
        for pid in open(players).read().split() if os.path.exists(players) else []:
            state = subprocess.run(["ps", "-o", "stat=", "-p", pid], capture_output=True, text=True).stdout.strip()
            if state and not state.startswith("Z"):
                found.append("player %s is left running (%s)" % (pid, state))
        if found:
            with open(os.path.join(self.folder, "game.log"), "rb") as log:
                found.append("the game printed: %r" % log.read()[-2000:])
        return found


def runAll(runs, threadCheck):
    """Runs the games AT_ONCE at a time; returns the faults found."""
    faults = []
    waiting = list(runs)
    running = []
    while waiting or running:
        while waiting and len(running) < AT_ONCE:
            run = waiting.pop(0)
            run.start(threadCheck)
            running.append(run)
        now = time.monotonic()
        for run in list(running):
            run.signalsDue(now)
            status = run.game.poll()
            if status is not None:
                running.remove(run)
                faults += ["%s: %s" % (run.name, fault) for fault in run.faults(status)]
            elif now - run.started > 60:
                run.game.kill()
                faults.append("%s: still running 60 s after its start" % run.name)
        time.sleep(0.002)
    return faults


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit("usage: stop_moments_test.py BUILD_DIR [X_THREAD_CHECK]")
    if not os.environ.get("DISPLAY"):
        print("skipped: no display")
        return 77
    build = os.path.abspath(sys.argv[1])
    threadCheck = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else None
    if threadCheck and not os.path.isfile(threadCheck):
        raise SystemExit("no %s" % threadCheck)
    cores = sorted(os.sched_getaffinity(0))[:2]
    os.sched_setaffinity(0, cores)
    busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(2)]
    try:
        with tempfile.TemporaryDirectory(dir=build) as work:
            runs = []
            for i in range(MOMENTS):
                at = START_SPAN_S * i / (MOMENTS - 1)
                runs.append(Run(build, work, "start-%d-%s" % (round(at * 1000), STOPS[i % 3].name),
                                [(at, STOPS[i % 3])], 0.3))
            for i in range(MOMENTS):
                # The first stop comes when the menu bar is long there.
                first, after = 3.5, EXIT_SPAN_S * i / (MOMENTS - 1)
                runs.append(Run(build, work, "exit-%d-%s" % (round(after * 1000), STOPS[i % 3].name),
                                [(first, STOPS[(i + 1) % 3]), (first + after, STOPS[i % 3])], 0.3 * (i % 2)))
            began = time.monotonic()
            faults = runAll(runs, threadCheck)
            print("%d games in %.1f s" % (len(runs), time.monotonic() - began))
    finally:
        for loop in busy:
            loop.kill()
            loop.wait()
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
