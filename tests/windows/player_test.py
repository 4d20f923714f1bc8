#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""QUINTAR!.EXE under wine, held against the Linux player QUINTAR!:
  - the five delivered sounds give the same samples: the Windows player's
    through its test output (QUINTARA_AUDIO_FILE), the Linux player's
    through SDL's disk driver at a real device's pace, the silence a device
    plays before the first and after the last sample aside;
  - files that are no sound end both players with the same exit status;
  - without an audio device a sound takes its length.

    player_test.py WINDOWS_BUILD LINUX_BUILD SOURCE   (exit 77: skipped, no wine)
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine  # noqa: E402

WINDOWS_BUILD = LINUX_BUILD = SOURCE = ""


def heard(pcm):
    """Little-endian 16-bit samples from the first that is not 0 to the last."""
    samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm[:len(pcm) // 2 * 2])
    nonzero = [i for i, v in enumerate(samples) if v]
    return samples[nonzero[0]:nonzero[-1] + 1] if nonzero else ()


def wav_header(rate_hz, bits, data_bytes):
    block = 2 if bits > 8 else 1
    return (b"RIFF" + struct.pack("<I", 36 + data_bytes) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate_hz, rate_hz * block, block, bits) +
            b"data" + struct.pack("<I", data_bytes))


def windows_player(args, **env):
    started = time.monotonic()
    status = subprocess.run(["wine", os.path.join(WINDOWS_BUILD, "QUINTAR!.EXE"), *args],
                            env=wine.environment(WINDOWS_BUILD, **env), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, timeout=60).returncode
    return status, time.monotonic() - started


def linux_player(args, **env):
    return subprocess.run([os.path.join(LINUX_BUILD, "QUINTAR!"), *args], env=dict(os.environ, **env),
                          timeout=60).returncode


class PlayerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_the_delivered_sounds_give_the_linux_players_samples(self):
        for number in range(4, 9):
            sound = os.path.join(SOURCE, "data", "QUINTAR.%03d" % number)
            with self.subTest(sound=os.path.basename(sound)):
                self.assertEqual(windows_player([sound], QUINTARA_AUDIO_FILE=self.path("windows.raw"))[0], 0)
                self.assertEqual(linux_player([sound], SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.path("linux.raw")),
                                 0)
                with open(self.path("windows.raw"), "rb") as w, open(self.path("linux.raw"), "rb") as linux:
                    windows_samples, linux_samples = heard(w.read()), heard(linux.read())
                self.assertGreater(len(linux_samples), 10000)
                self.assertEqual(len(windows_samples), len(linux_samples))
                self.assertTrue(windows_samples == linux_samples, "the samples differ")

    def test_files_that_are_no_sound_end_both_players_alike(self):
        os.mkdir(self.path("FOLDER.004"))
        open(self.path("EMPTY.004"), "wb").close()
        with open(self.path("SHORT.004"), "wb") as f:
            f.write(wav_header(11025, 8, 0)[:20])
        with open(self.path("RATE0.004"), "wb") as f:
            f.write(wav_header(0, 8, 100) + bytes(100))
        with open(self.path("HUGE.004"), "wb") as f:
            f.write(wav_header(44100, 8, 0))
            f.truncate(4294967295)
        with open(self.path("NODOT.wav"), "wb") as f:
            f.write(wav_header(11025, 8, 0)[:20])
        cases = [
            ([], [], 1, "no parameter"),
            ([self.path("MISSING.004")], None, 1, "a missing file"),
            ([self.path("FOLDER.004")], None, 1, "a folder"),
            (["/dev/zero"], ["NUL"], 1, "a device"),
            ([self.path("EMPTY.004")], None, 2, "an empty file"),
            ([self.path("SHORT.004")], None, 2, "a file shorter than its header"),
            ([self.path("RATE0.004")], None, 2, "a rate of 0"),
            ([self.path("HUGE.004")], None, 2, "27 hours of sound"),
            ([self.path("NODOT")], None, 2, "a name without a dot, which gets .wav"),
        ]
        for linux_args, windows_args, status, what in cases:
            with self.subTest(what):
                self.assertEqual(linux_player(linux_args, SDL_AUDIODRIVER="dummy"), status)
                self.assertEqual(windows_player(linux_args if windows_args is None else windows_args)[0], status)

    def test_without_a_device_a_sound_takes_its_length(self):
        sound = os.path.join(SOURCE, "data", "QUINTAR.007")
        with open(sound, "rb") as f:
            length = (len(f.read()) - 44) / 11025
        # Without a sound card wine has no waveOut device.
        status, seconds = windows_player([sound])
        self.assertEqual(status, 0)
        self.assertGreater(seconds, length)
        self.assertLess(seconds, length + 2.0)


if __name__ == "__main__":
    WINDOWS_BUILD, LINUX_BUILD, SOURCE = (os.path.abspath(a) for a in sys.argv[1:4])
    if not shutil.which("wine"):
        print("skipped: wine is missing")
        sys.exit(77)
    sys.exit(0 if unittest.main(argv=sys.argv[:1], verbosity=2, exit=False).result.wasSuccessful() else 1)
