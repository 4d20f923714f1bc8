# SPDX-License-Identifier: GPL-2.0-or-later
"""Running the Windows build's programs under wine, as the Windows tests do:
in the build folder's own wine prefix, quiet, without wine's .NET and HTML
engines, and for windows on an Xvfb display of the run's own (Xvfb picks a
free one and names it, -displayfd), so runs beside each other never meet."""
import os
import subprocess

DISPLAY = None  # set by Xvfb
SCREEN_W, SCREEN_H = 1280, 1024


def prefix(windows_build):
    return os.path.join(os.path.abspath(windows_build), "wine")


def environment(windows_build, **extra):
    env = dict(os.environ, WINEPREFIX=prefix(windows_build), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    if DISPLAY:
        env["DISPLAY"] = DISPLAY
    env.update(extra)
    return env


class Xvfb:
    """An X server of the test's own, for as long as the with-block runs;
    DISPLAY names it meanwhile."""

    def __enter__(self):
        global DISPLAY
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
                                        "-noreset", "-nolisten", "tcp"], pass_fds=[write],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as named:
            number = named.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        DISPLAY = ":" + number
        return self

    def __exit__(self, *_):
        global DISPLAY
        DISPLAY = None
        self.server.terminate()
        self.server.wait()


def restart_server(windows_build):
    """Ends the prefix's wine server and all it runs: one started without a
    display (by the unit tests, by wineboot) keeps a desktop that can open
    no window on this display."""
    env = environment(windows_build)
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)


def players_running(windows_build):
    """The QUINTAR!.EXE processes that wine runs now in this build's prefix
    (a process of another run has another prefix, and is none of ours); one
    that has ended and waits for its parent to notice runs no more."""
    found = subprocess.run(["pgrep", "-f", r"QUINTAR!\.EXE"], capture_output=True, text=True).stdout
    ours = ("WINEPREFIX=" + prefix(windows_build)).encode()
    players = []
    for pid in map(int, found.split()):
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                environment_of = f.read().split(b"\0")
            with open("/proc/%d/stat" % pid) as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            continue
        if pid != os.getpid() and ours in environment_of and state != "Z":
            players.append(pid)
    return players
