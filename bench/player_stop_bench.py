#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""How soon the speaker player QUINTAR! ends after SIGTERM, and how much
memory it holds meanwhile, for a tone and for long stretches of silence
(samples of 0, which never move the speaker), on SDL's disk driver playing
in real time into /dev/null; and how long it takes to give up on a device
that never opens (the disk driver into a FIFO nobody reads).

For each sound, run 10 times with SIGTERM 1.5 s after the start, it prints
the median and the largest time from the signal to the end of the process,
and the largest peak resident size (VmHWM just before the signal); for a
sparse file of 4 GiB, the same with SIGTERM 0.2, 1 and 5 s after the start. Not a
test: it prints the figures.
  bench/player_stop_bench.py [BUILD_DIR]
"""
import os
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

RUNS = 10
DEVICE = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": os.devnull}


def wav(path, rate_hz, bits, data):
    block = 2 if bits > 8 else 1
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
                struct.pack("<IHHIIHH", 16, 1, 1, rate_hz, rate_hz * block, block, bits) +
                b"data" + struct.pack("<I", len(data)) + data)


def hwm_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def stop_run(player, sound, after=1.5):
    process = subprocess.Popen([player, sound], env=dict(os.environ, **DEVICE))
    time.sleep(after)
    memory = hwm_kib(process.pid)
    signalled = time.monotonic()
    process.send_signal(signal.SIGTERM)
    while process.poll() is None:
        time.sleep(0.0005)
    return time.monotonic() - signalled, memory


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    player = os.path.join(build, "QUINTAR!")
    with tempfile.TemporaryDirectory() as folder:
        tone = bytes(64 if i % 50 < 25 else 192 for i in range(11025 * 600))
        sounds = [
            ("600 s of an 8-bit tone at 11025 Hz", 11025, 8, tone),
            ("600 s of 8-bit 0x00 at 11025 Hz", 11025, 8, bytes(11025 * 600)),
            ("300 s of 16-bit silence at 22050 Hz", 22050, 16, bytes(22050 * 300 * 2)),
        ]
        for name, rate_hz, bits, data in sounds:
            path = os.path.join(folder, "SOUND.004")
            wav(path, rate_hz, bits, data)
            runs = [stop_run(player, path) for _ in range(RUNS)]
            stops = [r[0] * 1000 for r in runs]
            print("%s: SIGTERM to end median %.1f ms, largest %.1f ms; peak resident %.1f MiB"
                  % (name, statistics.median(stops), max(stops), max(r[1] for r in runs) / 1024))
        # 4 GiB less a byte, sparse: 13.5 hours of 16-bit sound at 44100 Hz.
        huge = os.path.join(folder, "HUGE.004")
        wav(huge, 44100, 16, b"")
        with open(huge, "r+b") as f:
            f.truncate(4294967295)
        for after in (0.2, 1.0, 5.0):
            runs = [stop_run(player, huge, after) for _ in range(RUNS)]
            stops = [r[0] * 1000 for r in runs]
            print("4 GiB sparse file, SIGTERM %.1f s after the start: to end median %.1f ms, largest %.1f ms; "
                  "peak resident %.1f MiB" % (after, statistics.median(stops), max(stops),
                                              max(r[1] for r in runs) / 1024))
        fifo = os.path.join(folder, "device.raw")
        os.mkfifo(fifo)
        path = os.path.join(folder, "SOUND.004")
        wav(path, 11025, 8, tone[:11025])
        walls = []
        for _ in range(RUNS):
            started = time.monotonic()
            subprocess.run([player, path], env=dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=fifo))
            walls.append((time.monotonic() - started) * 1000)
        print("1 s sound, a device that never opens: start to end median %.0f ms, largest %.0f ms"
              % (statistics.median(walls), max(walls)))


if __name__ == "__main__":
    main()
