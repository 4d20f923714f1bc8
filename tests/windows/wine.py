# SPDX-License-Identifier: GPL-2.0-or-later
"""Running the Windows build's programs under wine, as the Windows tests and
the benchmark do: in the build folder's own wine prefix, quiet, without
wine's .NET and HTML engines, and on Xvfb display :123 for windows."""
import os
import subprocess
import time

DISPLAY = ":123"
SCREEN_W, SCREEN_H = 1280, 1024


def environment(windows_build, **extra):
    env = dict(os.environ, WINEPREFIX=os.path.join(os.path.abspath(windows_build), "wine"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", DISPLAY=DISPLAY)
    env.update(extra)
    return env


class Xvfb:
    """An X server of the test's own on DISPLAY, for as long as the with-block runs."""

    def __enter__(self):
        self.server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H), "-noreset", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["xdpyinfo", "-display", DISPLAY], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return self
            time.sleep(0.05)
        raise SystemExit("Xvfb did not start on %s" % DISPLAY)

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()


def restart_server(windows_build):
    """Ends the prefix's wine server and all it runs: one started without a
    display (by the unit tests, by wineboot) keeps a desktop that can open
    no window on this display."""
    env = environment(windows_build)
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)


def players_running():
    """The QUINTAR!.EXE processes wine runs now; one that has ended and
    waits for its parent to notice ("<defunct>") runs no more."""
    found = subprocess.run(["pgrep", "-af", r"QUINTAR!\.EXE"], capture_output=True, text=True).stdout
    return [line for line in found.splitlines() if int(line.split()[0]) != os.getpid() and "<defunct>" not in line]
