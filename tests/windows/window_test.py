#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""QUINTAR.EXE in a real window under wine and Xvfb, from a folder whose
name has blanks, or umlauts and blanks, as a Windows player meets it:
  - the title frame equals the Linux runner's (the reviewed golden of the
    title scenario), pixel for pixel once the window's scaling is undone;
  - digit keys and clicks on the legend's swatches enter pegs;
  - Alt+X in the wait under the solution ends it with status 0 and
    QUINTAR.INI written in CR LF;
  - a close request or the end of the session during a sound ends it with
    the settings written and no QUINTAR!.EXE left;
  - a read-only QUINTAR.INI stays as it is;
  - resized, and in full screen by Alt+Enter, the window shows the whole
    frame between bars, and Alt+Enter gives the window back as it was;
  - from a folder whose path is 300 characters long the start sound plays
    and Alt+X saves the settings there;
  - the focus lost to another window while a swatch is held releases the
    button: no more pegs are entered;
  - an end of the session that another program refuses leaves the game
    running.

    window_test.py WINDOWS_BUILD SOURCE CANCELLED_END_OF_SESSION_EXE
        (exit 77: skipped, X tools missing)
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import read_png_rgb  # noqa: E402
import wine  # noqa: E402

BUILD = ""
SOURCE = ""
CANCELLED_END_OF_SESSION = ""
CLOCK = "1995-03-07 09:30:00"  # the title scenario's
FRAME_W, FRAME_H, SHOWN_H = 640, 350, 480
PEG_COLOURS = [(85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85), (255, 85, 255),
               (255, 255, 85), (255, 255, 255)]


def swatch_y(colour):
    # The legend's swatch of colour n covers rows 28n + 28 to 28n + 41.
    return 28 * colour + 35


def peg_at(position, try_number):
    return 258 + 32 * (position - 1), 47 + 14 * (try_number - 1)


def picture_rect(width, height):
    """Where the window shows the frame: at 4:3, centred between black bars."""
    if width * SHOWN_H > height * FRAME_W:
        w, h = height * FRAME_W // SHOWN_H, height
    else:
        w, h = width, width * SHOWN_H // FRAME_W
    return (width - w) // 2, (height - h) // 2, w, h


def tone(seconds, rate=11025):
    """An 8-bit WAV file: a 500 Hz square tone of the given length."""
    samples = bytes(192 if (i * 1000 // rate) % 2 else 64 for i in range(int(seconds * rate)))
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, rate, 1, 8) + b"data" + struct.pack("<I", len(samples)) + samples)


class Game:
    """One run of QUINTAR.EXE in the folder, and its window."""

    def __init__(self, folder, german=False, **extra):
        self.folder = folder
        # Wine takes the user's locale from LC_ALL, and with a locale the
        # machine does not have it can no longer name files with umlauts.
        env = wine.environment(BUILD, QUINTARA_CLOCK=CLOCK, **({"LC_ALL": "de_DE.UTF-8"} if german else {}), **extra)
        self.process = subprocess.Popen(["wine", os.path.join(folder, "QUINTAR.EXE")], cwd=folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quintara$"],
                               capture_output=True, text=True, timeout=60, env=env)
        self.window = found.stdout.split()[0]
        self.env = env
        self.measure()

    def measure(self):
        """Where the window is now, and its picture in it; its size."""
        geometry = dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", self.window], capture_output=True, text=True,
            env=self.env).stdout.split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        size = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        self.picture = picture_rect(*size)
        return size

    def screen_point(self, x, y):
        """The screen pixel in the middle of frame pixel (x, y)."""
        px, py, pw, ph = self.picture
        return self.x + px + (2 * x + 1) * pw // (2 * FRAME_W), self.y + py + (2 * y + 1) * ph // (2 * FRAME_H)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, env=self.env)

    def keys(self, *keys):
        self.xdotool("windowfocus", "--sync", self.window, "key", "--delay", "80", *keys)

    def click(self, x, y):
        self.xdotool("mousemove", *map(str, self.screen_point(x, y)), "click", "1")

    def pegs(self, colour):
        """How many pegs of the colour the board shows: the fewest of a few
        looks, since the glowing cursor passes through every colour."""
        counts = []
        for _ in range(6):
            shown = self.frame()
            counts.append(sum(shown[y][x] == colour for x, y in (peg_at(p, t) for p in range(1, 6) for t in range(1, 21))))
            time.sleep(0.25)
        return min(counts)

    def close(self):
        """A close request, as by the window's close button."""
        subprocess.run([sys.executable, os.path.join(SOURCE, "tests", "host", "close_window.py"), self.window],
                       check=True, env=self.env)

    def frame(self):
        """The frame as the window shows it, 640 x 350 colours."""
        screen = subprocess.run(["import", "-display", wine.DISPLAY, "-window", "root", "-depth", "8", "rgb:-"],
                                capture_output=True, check=True).stdout
        frame = []
        for y in range(FRAME_H):
            row = []
            for x in range(FRAME_W):
                sx, sy = self.screen_point(x, y)
                at = 3 * (sy * wine.SCREEN_W + sx)
                row.append(tuple(screen[at:at + 3]))
            frame.append(row)
        return frame

    def give_up_and_end(self):
        """Esc during a game shows the solution; Alt+X in the wait under it
        ends the program, with status 0."""
        self.keys("Escape")
        assert self.wait_for(104, 324, (0, 0, 170)), "the prompt under the solution"
        self.keys("alt+x")
        assert self.ended() == 0, "the program's end"

    def wait_for(self, x, y, colour, seconds=15):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.frame()[y][x] == colour:
                return True
            time.sleep(0.3)
        return False

    def ended(self, seconds=15):
        """The exit status once the program has ended, or None."""
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.TemporaryDirectory()
        self.addCleanup(self.top.cleanup)
        self.folder = os.path.join(self.top.name, "Spiele von Max" if "german" in self.id() else "Spiele für Jürgen")
        if "long_path" in self.id():
            # Folder names of up to 100 characters, to a path of 300.
            while len(self.folder) < 300:
                self.folder = os.path.join(self.folder, "Spiele " + "x" * min(93, 300 - len(self.folder) - 8))
        os.makedirs(self.folder)
        for name in ["QUINTAR.EXE", "QUINTAR!.EXE"]:
            shutil.copy(os.path.join(BUILD, name), self.folder)
        for name in os.listdir(os.path.join(SOURCE, "data")):
            if name.startswith("QUINTAR."):
                shutil.copy(os.path.join(SOURCE, "data", name), self.folder)
        self.ini = os.path.join(self.folder, "QUINTAR.INI")

    def test_german_title_frame_pegs_by_keys_and_clicks_and_alt_x(self):
        game = Game(self.folder, german=True)
        # The arrow goes to the frame's last pixel, where it covers no more.
        game.xdotool("mousemove", *map(str, game.screen_point(FRAME_W - 1, FRAME_H - 1)))
        time.sleep(2)
        expected = read_png_rgb(os.path.join(SOURCE, "tests", "scenarios", "expected", "title.png"))
        shown = game.frame()
        differing = sum(shown[y][x] != expected[y][x] for y in range(FRAME_H) for x in range(FRAME_W)
                        if (x, y) != (FRAME_W - 1, FRAME_H - 1))
        self.assertEqual(differing, 0, "pixels of the title frame that differ from the runner's")

        game.keys("s", "1")
        self.assertTrue(game.wait_for(130, swatch_y(3), PEG_COLOURS[2]), "the board with its legend")
        typed = [7, 2, 6, 3, 8]
        game.keys(*map(str, typed))
        self.assertTrue(game.wait_for(*peg_at(5, 1), PEG_COLOURS[typed[4] - 1]), "the fifth typed peg")
        clicked = [3, 5, 1, 6, 2]
        for colour in clicked:
            game.click(130, swatch_y(colour))
            time.sleep(0.7)
        self.assertTrue(game.wait_for(*peg_at(5, 2), PEG_COLOURS[clicked[4] - 1]), "the fifth clicked peg")
        shown = game.frame()
        for position in range(1, 6):
            x, y = peg_at(position, 1)
            self.assertEqual(shown[y][x], PEG_COLOURS[typed[position - 1] - 1], "typed peg %d" % position)
            x, y = peg_at(position, 2)
            self.assertEqual(shown[y][x], PEG_COLOURS[clicked[position - 1] - 1], "clicked peg %d" % position)

        # Alt+X counts in the waits, here the one under the solution.
        game.keys("Escape")
        self.assertTrue(game.wait_for(104, 324, (0, 0, 170)), "the prompt under the solution")
        os.remove(self.ini)
        game.keys("alt+x")
        self.assertEqual(game.ended(), 0)
        with open(self.ini, "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(len(lines), 7, "six lines, each ended by CR LF")
        self.assertEqual(lines[-1], b"")
        self.assertTrue(all(b"\n" not in line and b"=" in line for line in lines[:-1]), lines)

    def end_during_a_sound(self, end):
        """Starts the game with a long start sound and ends it by end(game)
        while the sound plays: the settings are written, no player is left."""
        with open(os.path.join(self.folder, "QUINTAR.004"), "wb") as f:
            f.write(tone(60))
        os.utime(self.ini, (946684800, 946684800))
        game = Game(self.folder)
        deadline = time.monotonic() + 20
        while not wine.players_running(BUILD) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertTrue(wine.players_running(BUILD), "the start sound's player")
        time.sleep(1)
        end(game)
        self.assertEqual(game.ended(), 0)
        self.assertGreater(os.stat(self.ini).st_mtime, 946684800, "the settings written")
        # A stopped player's process may take wine a moment to clear away.
        deadline = time.monotonic() + 5
        while wine.players_running(BUILD) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(wine.players_running(BUILD), [], "a player left running")

    def test_close_request_during_a_sound(self):
        self.end_during_a_sound(lambda game: game.close())

    def test_resized_and_full_screen_the_frame_stays_whole(self):
        game = Game(self.folder)
        self.assertTrue(game.wait_for(600, 21, (0, 170, 170)), "the menu bar")
        first = game.measure()
        for size, what in [((900, 300), "bars at the sides"), ((500, 700), "bars above and below")]:
            game.xdotool("windowsize", "--sync", game.window, *map(str, size))
            time.sleep(0.5)
            self.assertEqual(game.measure(), size)
            self.assertTrue(game.wait_for(600, 21, (0, 170, 170)), "the menu bar, " + what)
            self.assertTrue(game.wait_for(4, 7, (170, 85, 0)), "the title bar, " + what)
        game.keys("alt+Return")
        deadline = time.monotonic() + 10
        while game.measure() != (wine.SCREEN_W, wine.SCREEN_H) and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(game.measure(), (wine.SCREEN_W, wine.SCREEN_H), "full screen")
        self.assertEqual((game.x, game.y), (0, 0))
        self.assertTrue(game.wait_for(600, 21, (0, 170, 170)), "the menu bar in full screen")
        game.keys("alt+Return")
        deadline = time.monotonic() + 10
        while game.measure() == (wine.SCREEN_W, wine.SCREEN_H) and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(game.measure(), (500, 700), "the window as it was")
        game.keys("alt+x")
        self.assertEqual(game.ended(), 0)
        self.assertNotEqual(first, (wine.SCREEN_W, wine.SCREEN_H))

    def test_the_session_ending_during_a_sound(self):
        # wineboot sends every window WM_QUERYENDSESSION and WM_ENDSESSION,
        # as Windows does when the player logs off. It ends wine's desktop
        # too, after which focus and input come unreliably: this test's name
        # makes it the last one.
        self.end_during_a_sound(lambda game: subprocess.run(["wineboot", "--end-session"], check=True, env=game.env))

    def test_a_long_path_folder_plays_sounds_and_keeps_its_settings(self):
        self.assertEqual(len(self.folder), 300)
        sound = os.path.join(self.top.name, "sound.raw")
        os.utime(self.ini, (946684800, 946684800))
        game = Game(self.folder, QUINTARA_AUDIO_FILE=sound)
        self.assertTrue(game.wait_for(600, 21, (0, 170, 170)), "the menu bar")
        deadline = time.monotonic() + 20
        while not (os.path.exists(sound) and os.path.getsize(sound) > 10000) and time.monotonic() < deadline:
            time.sleep(0.2)
        with open(sound, "rb") as f:
            samples = f.read()
        self.assertGreater(len(samples), 10000, "the start sound's samples")
        self.assertTrue(any(samples), "the start sound is silent")
        game.keys("alt+x")
        self.assertEqual(game.ended(), 0)
        self.assertGreater(os.stat(self.ini).st_mtime, 946684800, "the settings written")

    def test_german_focus_lost_while_a_swatch_is_held_enters_no_more_pegs(self):
        game = Game(self.folder, german=True)
        game.keys("s", "1")
        self.assertTrue(game.wait_for(130, swatch_y(3), PEG_COLOURS[2]), "the board with its legend")
        game.xdotool("mousemove", *map(str, game.screen_point(130, swatch_y(3))), "mousedown", "1")
        self.assertTrue(game.wait_for(*peg_at(1, 1), PEG_COLOURS[2]), "a peg entered by the held button")
        # Another window takes the focus, and goes again.
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "elsewhere"], env=game.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "xmessage"],
                               capture_output=True, text=True, timeout=20, env=game.env)
        game.xdotool("windowfocus", "--sync", found.stdout.split()[0])
        time.sleep(1)
        other.terminate()
        other.wait()
        time.sleep(1)
        entered = game.pegs(PEG_COLOURS[2])
        time.sleep(3)
        self.assertEqual(game.pegs(PEG_COLOURS[2]), entered, "pegs entered after the focus went")
        game.xdotool("mouseup", "1")
        # Without a window manager wine gives the focus back to no window:
        # the close request ends the game.
        game.close()
        self.assertEqual(game.ended(), 0)

    def test_german_cancelled_end_of_session_leaves_the_game_running(self):
        game = Game(self.folder, german=True)
        self.assertTrue(game.wait_for(600, 21, (0, 170, 170)), "the menu bar")
        asked = subprocess.run(["wine", CANCELLED_END_OF_SESSION], env=game.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=60)
        self.assertEqual(asked.returncode, 0, "the game agreed to the end of the session")
        time.sleep(2)
        self.assertIsNone(game.process.poll(), "the game ended")
        game.keys("s", "1")
        self.assertTrue(game.wait_for(130, swatch_y(3), PEG_COLOURS[2]), "the board, still played")
        game.give_up_and_end()

    def test_read_only_settings_stay_as_they_are(self):
        with open(self.ini, "rb") as f:
            before = f.read()
        os.chmod(self.ini, 0o444)
        os.utime(self.ini, (946684800, 946684800))
        game = Game(self.folder)
        self.assertTrue(game.wait_for(600, 21, (0, 170, 170)), "the menu bar")
        time.sleep(1)
        game.keys("alt+x")
        self.assertEqual(game.ended(), 0)
        status = os.stat(self.ini)
        with open(self.ini, "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertEqual(status.st_mode & 0o777, 0o444)
        self.assertEqual(status.st_mtime, 946684800)
        self.assertFalse(os.path.exists(self.ini[:-1] + "~"), "a twin left beside the settings")


if __name__ == "__main__":
    BUILD, SOURCE, CANCELLED_END_OF_SESSION = (os.path.abspath(a) for a in sys.argv[1:4])
    for tool in ["Xvfb", "xdotool", "import", "xdpyinfo", "wine"]:
        if not shutil.which(tool):
            print("skipped: %s is missing" % tool)
            sys.exit(77)
    with wine.Xvfb():
        wine.restart_server(BUILD)
        result = unittest.main(argv=sys.argv[:1], verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
