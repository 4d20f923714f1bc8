#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The speaker player QUINTAR! as a process, as the game meets it: files that
are no sound, a device that stops taking sound or never opens, no device at
all, signals during a long sound, a long silence or a huge file, and the
memory they cost.

    player_process_test.py PLAYER SOUND_FOLDER [--sanitized]

--sanitized: the build runs under AddressSanitizer, whose shadow memory
makes resident sizes meaningless; the memory limits are not checked then.
"""
import fcntl
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

PLAYER = ""
SOUNDS = ""
SANITIZED = False

# A device that plays in real time: SDL's disk driver sleeps for as long as
# each buffer plays.
REAL_TIME_DEVICE = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": os.devnull}
MIB = 1024 * 1024


def wav_header(rate_hz, bits, data_bytes):
    block = 2 if bits > 8 else 1
    return (b"RIFF" + struct.pack("<I", 36 + data_bytes) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate_hz, rate_hz * block, block, bits) +
            b"data" + struct.pack("<I", data_bytes))


class Run:
    """One run of the player: its status, wall time and peak resident size."""

    def __init__(self, sound, env, signal_after=None, sig=signal.SIGTERM):
        started = time.monotonic()
        process = subprocess.Popen([PLAYER, sound], env=dict(os.environ, **env))
        self.hwm_kib = None
        if signal_after is not None:
            time.sleep(signal_after)
            self.hwm_kib = vm_hwm_kib(process.pid)
            signalled = time.monotonic()
            process.send_signal(sig)
        deadline = time.monotonic() + 30
        while True:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid != 0:
                break
            if time.monotonic() > deadline:
                process.kill()
                process.wait()
                raise AssertionError("the player did not end within 30 s")
            time.sleep(0.002)
        process.returncode = os.waitstatus_to_exitcode(status)
        ended = time.monotonic()
        self.status = process.returncode
        self.seconds = ended - started
        self.after_signal = ended - signalled if signal_after is not None else None
        self.max_rss_kib = usage.ru_maxrss


def vm_hwm_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM")


class Files(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_no_regular_file_cannot_be_opened_at_once(self):
        fifo = self.path("FIFO.004")
        os.mkfifo(fifo)
        for name in [fifo, "/dev/zero", self.folder.name]:
            run = Run(name, REAL_TIME_DEVICE)
            self.assertEqual(run.status, 1, name)
            self.assertLess(run.seconds, 2.0, name)

    def test_huge_sparse_file_is_refused_at_once_with_small_memory(self):
        # The peak resident size of a child counts its parent's from before
        # the start of the program: it is measured against a run that ends
        # at once.
        base = Run(self.path("MISSING.004"), REAL_TIME_DEVICE)
        self.assertEqual(base.status, 1)
        for rate_hz, what in [(0, "rate 0"), (44100, "27 hours of sound")]:
            huge = self.path("HUGE.004")
            with open(huge, "wb") as f:
                f.write(wav_header(rate_hz, 8, 0))
                f.truncate(4294967295)
            run = Run(huge, REAL_TIME_DEVICE)
            self.assertEqual(run.status, 2, what)
            self.assertLess(run.seconds, 2.0, what)
            if not SANITIZED:
                self.assertLess((run.max_rss_kib - base.max_rss_kib) * 1024, 20 * MIB, what)


class Playing(unittest.TestCase):
    def test_sound_takes_its_length_with_and_without_a_device(self):
        sound = os.path.join(SOUNDS, "QUINTAR.008")
        with open(sound, "rb") as f:
            length = (len(f.read()) - 44) / 11025
        for env, what in [(REAL_TIME_DEVICE, "device"), ({"SDL_AUDIODRIVER": "nosuchdriver"}, "no device")]:
            run = Run(sound, env)
            self.assertEqual(run.status, 0, what)
            self.assertGreater(run.seconds, length, what)
            self.assertLess(run.seconds, length + 1.0, what)

    def test_device_that_stops_taking_sound_ends_a_short_sound(self):
        # The "device" is a FIFO that is open for reading and never read:
        # once its 4 KiB are full, SDL's audio thread waits for ever.
        with tempfile.TemporaryDirectory() as folder:
            fifo = os.path.join(folder, "device.raw")
            os.mkfifo(fifo)
            reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
            try:
                fcntl.fcntl(reader, fcntl.F_SETPIPE_SZ, 4096)
                run = Run(os.path.join(SOUNDS, "QUINTAR.004"),
                          {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": fifo})
            finally:
                os.close(reader)
        self.assertEqual(run.status, 0)
        self.assertLess(run.seconds, 5.0)

    def test_device_that_never_opens_is_given_up(self):
        # SDL's disk driver opens its FIFO for writing, which waits for a
        # reader that never comes.
        with tempfile.TemporaryDirectory() as folder:
            fifo = os.path.join(folder, "device.raw")
            os.mkfifo(fifo)
            device = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": fifo}
            run = Run(os.path.join(SOUNDS, "QUINTAR.004"), device)
            # A stop while the player still waits for the device ends it.
            stopped = Run(os.path.join(SOUNDS, "QUINTAR.004"), device, signal_after=0.5)
        self.assertEqual(run.status, 0)
        self.assertLess(run.seconds, 3.0)
        self.assertEqual(stopped.status, -signal.SIGTERM)
        self.assertLess(stopped.after_signal, 0.1)


def write_sound(path, rate_hz, bits, data_bytes, block):
    with open(path, "wb") as f:
        f.write(wav_header(rate_hz, bits, data_bytes))
        for _ in range(data_bytes // len(block)):
            f.write(block)


def check_signals_end_it_with_flat_memory(test, sound, signals, limit_seconds):
    """Each signal ends the playing sound within limit_seconds, at most 40
    MiB resident until then."""
    for sig, played in signals:
        run = Run(sound, REAL_TIME_DEVICE, signal_after=played, sig=sig)
        test.assertEqual(run.status, -sig, sig.name)
        test.assertLess(run.after_signal, limit_seconds, sig.name)
        if not SANITIZED:
            test.assertLess(run.hwm_kib * 1024, 40 * MIB, sig.name)


class LongSilence(unittest.TestCase):
    """Silence never moves the speaker: 600 s of 8-bit 0x00 at 11025 Hz and
    300 s of 16-bit digital silence at 22050 Hz are played and stopped as
    any sound is."""

    def test_signal_ends_it_at_once_with_flat_memory(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, rate_hz, bits, seconds in [("ZERO8.004", 11025, 8, 600), ("ZERO16.004", 22050, 16, 300)]:
                sound = os.path.join(folder, name)
                data_bytes = rate_hz * seconds * bits // 8
                write_sound(sound, rate_hz, bits, data_bytes, bytes(data_bytes // 100))
                check_signals_end_it_with_flat_memory(self, sound, [(signal.SIGTERM, 2.0)], 0.1)


class LongSound(unittest.TestCase):
    """A 30 MB file, 11 minutes of 16-bit sound at 22050 Hz, stopped by a
    signal once it has played a while."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.sound = os.path.join(cls.folder.name, "LONG.004")
        period = bytes(v for i in range(50) for v in (0, 64 if i < 25 else 192))
        write_sound(cls.sound, 22050, 16, 30 * 1000 * 1000, period * 10000)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_signals_end_it_at_once_with_flat_memory(self):
        check_signals_end_it_with_flat_memory(
            self, self.sound, [(signal.SIGTERM, 3.0), (signal.SIGINT, 1.0), (signal.SIGHUP, 1.0)], 0.5)


class HugeSound(unittest.TestCase):
    """A file of 4 GiB less a byte, sparse: 13.5 hours of 16-bit sound at
    44100 Hz, under the day the player plays at most. It is read as it
    plays, so a signal ends it at once whenever it comes, the first moments
    included, and the memory stays flat."""

    def test_signal_ends_it_at_once_with_flat_memory(self):
        with tempfile.TemporaryDirectory() as folder:
            sound = os.path.join(folder, "HUGE.004")
            with open(sound, "wb") as f:
                f.write(wav_header(44100, 16, 4294967295 - 44))
                f.truncate(4294967295)
            check_signals_end_it_with_flat_memory(
                self, sound, [(signal.SIGTERM, 0.2), (signal.SIGTERM, 1.0), (signal.SIGTERM, 5.0)], 0.1)


if __name__ == "__main__":
    PLAYER, SOUNDS = sys.argv[1], sys.argv[2]
    SANITIZED = "--sanitized" in sys.argv[3:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
