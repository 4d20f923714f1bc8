#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""How promptly the speaker player QUINTAR! starts and ends a sound, on a
real audio path: SDL's disk driver takes one device buffer from SDL's audio
thread, writes it into a FIFO and sleeps for as long as the buffer plays (5
ms), as a sound card's clock would. This script reads the FIFO and notes
when each piece of PCM arrives. The driver writes through stdio, which
passes the stream on in 4096-byte pieces: a piece arrives as its last
sample is handed to the "device". A straight line through (end of piece,
arrival) for the pieces that came while the player ran gives the device's
clock, and each sample's time on it (the last piece, cut short, comes when
the player closes the file). The driver's sleeps make its clock a little
slow (about 2 %), so the sound's length is taken on that clock too. The
figures are good to about one device buffer.

For each sound (the game's five, by default), run 10 times, it prints the
medians of:
  first audible: from the start of the player to the time its first sample
                 other than 0 is heard;
  end after last: from the time the last sample other than 0 has been heard
                 to the end of the process;
  wall - length: the player's whole run (start to end) minus the sound's
                 own length (its samples at its rate).
Not a test: it prints the figures.
  bench/player_latency.py [BUILD_DIR] [SOUND_FILE...]
"""
import os
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

RATE_HZ = 48000  # what the player asks for; the disk driver takes it
BYTES_PER_FRAME = 2
RUNS = 10


def sound_seconds(path):
    with open(path, "rb") as f:
        data = f.read()
    rate = struct.unpack_from("<H", data, 24)[0]
    bits = data[34]
    step = 2 if bits in (12, 16) else 1
    return (len(data) - 44) // step / rate


class Fifo:
    """Reads the driver's output and keeps (arrival time, byte offset)."""

    def __init__(self, path):
        # Opened for reading and writing: never blocks and never sees the end.
        self.fd = os.open(path, os.O_RDWR | os.O_NONBLOCK)
        self.arrivals = []
        self.pcm = bytearray()
        self.done = False
        self.thread = threading.Thread(target=self.run)
        self.thread.start()

    def run(self):
        while True:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if not ready:
                if self.done:
                    return
                continue
            now = time.monotonic()
            chunk = os.read(self.fd, 1 << 20)
            self.arrivals.append((now, len(self.pcm)))
            self.pcm += chunk

    def stop(self):
        self.done = True
        self.thread.join()
        os.close(self.fd)

    def device_clock(self, ended):
        """(time of frame 0, seconds per frame) of the device, fitted to the
        pieces that arrived while the player ran."""
        points = []
        for i, (at, _) in enumerate(self.arrivals):
            end = self.arrivals[i + 1][1] if i + 1 < len(self.arrivals) else len(self.pcm)
            if at < ended:
                points.append((end / BYTES_PER_FRAME, at))
        fit = statistics.linear_regression([p[0] for p in points], [p[1] for p in points])
        return fit.intercept, fit.slope


def one_run(player, sound, folder):
    fifo_path = os.path.join(folder, "device.raw")
    if not os.path.exists(fifo_path):
        os.mkfifo(fifo_path)
    fifo = Fifo(fifo_path)
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=fifo_path)
    start = time.monotonic()
    process = subprocess.Popen([player, sound], env=env)
    process.wait()
    end = time.monotonic()
    time.sleep(0.05)
    fifo.stop()
    frames = struct.unpack("<%dh" % (len(fifo.pcm) // 2), fifo.pcm[: len(fifo.pcm) // 2 * 2])
    sounding = [i for i, s in enumerate(frames) if s != 0]
    if not sounding:
        raise SystemExit("no sound came out of %s" % sound)
    at_zero, per_frame = fifo.device_clock(end)
    first = at_zero + per_frame * sounding[0] - start
    last_heard = at_zero + per_frame * (sounding[-1] + 1)
    length = sound_seconds(sound) * per_frame * RATE_HZ
    return first, end - last_heard, end - start - length


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    player = os.path.join(build, "QUINTAR!")
    sounds = sys.argv[2:] or [os.path.join(build, "QUINTAR.%03d" % n) for n in range(4, 9)]
    all_runs = []
    with tempfile.TemporaryDirectory() as folder:
        for sound in sounds:
            runs = [one_run(player, sound, folder) for _ in range(RUNS)]
            all_runs += runs
            medians = [statistics.median(r[i] for r in runs) * 1000 for i in range(3)]
            print("%s (%.0f ms): first audible %.1f ms, end after last %.1f ms, wall - length %.1f ms"
                  % (os.path.basename(sound), sound_seconds(sound) * 1000, *medians))
    medians = [statistics.median(r[i] for r in all_runs) * 1000 for i in range(3)]
    print("all %d runs: first audible %.1f ms, end after last %.1f ms, wall - length %.1f ms"
          % (len(all_runs), *medians))


if __name__ == "__main__":
    main()
