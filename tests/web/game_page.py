# SPDX-License-Identifier: GPL-2.0-or-later
"""The game's page as the browser tests drive it: started at a frozen
clock, keys and clicks at frame pixels through the letterboxing, the
canvas read back, and the native runner's screens of the same game."""

import base64
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from png_file import read_png_rgb  # noqa: E402

CLOCK = "1995-03-07 09:30:00"  # the first level-1 game hides 8 7 2 6 3
SETTINGS_KEY = "quintara:/quintara/QUINTAR.INI"
RECORD_KEY = "quintara:/quintara/QUINTAR.REC"
SWATCH_X = 135


def swatch_y(colour):
    # The legend's swatch of colour n covers rows 28n + 28 to 28n + 41.
    return 28 * colour + 35


def native_shots(build, source, work, script):
    """Runs script (scenario lines after its clock line) in the native
    runner on a copy of the game's files; returns its shots by file name,
    as rows of colours."""
    for name in os.listdir(os.path.join(source, "data")):
        if name.startswith("QUINTAR."):
            with open(os.path.join(source, "data", name), "rb") as f, open(os.path.join(work, name), "wb") as out:
                out.write(f.read())
    path = os.path.join(work, "game.script")
    with open(path, "w") as out:
        out.write("clock %s\n%s" % (CLOCK, script))
    subprocess.run([os.path.join(build, "quintara-script"), "--as", os.path.join(work, "QUINTAR"), path],
                   cwd=work, check=True, stdout=subprocess.DEVNULL)
    shots = [line.split()[1] for line in script.splitlines() if line.startswith("shot ")]
    return {name: read_png_rgb(os.path.join(work, name)) for name in shots}


# A page expression: the bytes of the ArrayBuffer %s in base64.
BYTES_AS_BASE64 = """(function (bytes) {
    bytes = new Uint8Array(bytes);
    var s = "";
    for (var i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(s); })(%s)"""


def canvas_rows(page):
    flat = base64.b64decode(page.evaluate(BYTES_AS_BASE64 % (
        'document.getElementById("frame").getContext("2d").getImageData(0, 0, 640, 350).data.buffer')))
    return [[tuple(flat[(y * 640 + x) * 4:(y * 640 + x) * 4 + 3]) for x in range(640)] for y in range(350)]


def differing_pixels(canvas, expected, pointer):
    """Pixels that differ, leaving out the 11 x 16 box the arrow covers."""
    count = 0
    for y in range(350):
        for x in range(640):
            if pointer and pointer["x"] <= x < pointer["x"] + 11 and pointer["y"] <= y < pointer["y"] + 16:
                continue
            count += canvas[y][x] != expected[y][x]
    return count


def frame_differs(page, expected):
    return differing_pixels(canvas_rows(page), expected, page.evaluate("Quintara.pointer"))


# The board's peg places in the order a game fills them: text rows 4 to 23,
# columns 33, 37, 41, 45, 49, each three 8 x 14 characters.
PEG_PLACES = [(row, column) for row in range(4, 24) for column in (33, 37, 41, 45, 49)]


def pegs_entered(canvas, reference):
    """How many peg places, in order, show what they show in reference (a
    frame with every place filled by the same colour)."""
    count = 0
    for row, column in PEG_PLACES:
        top, left = (row - 1) * 14, (column - 1) * 8
        if any(canvas[y][left:left + 24] != reference[y][left:left + 24] for y in range(top, top + 14)):
            break
        count += 1
    return count


def set_view(page, width, height, scale=1, mobile=False):
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
              mobile=mobile)
    page.view = (width, height)


def at(page, x, y):
    """The page point over frame pixel (x, y): the picture at 4:3, as large
    as the view allows, centred between black bars."""
    view_w, view_h = page.view
    width = min(view_w, view_h * 4 / 3)
    height = width * 3 / 4
    left, top = (view_w - width) / 2, (view_h - height) / 2
    return left + (x + 0.5) * width / 640, top + (y + 0.5) * height / 350


def type_key(page, char):
    if char.isdigit():
        page.key(char, "Digit" + char, text=char, key_code=ord(char))
    else:
        page.key(char, "Key" + char.upper(), text=char, key_code=ord(char.upper()))


def type_keys(page, chars, pause=0.3):
    for char in chars:
        type_key(page, char)
        time.sleep(pause)


def click_swatch(page, colour):
    page.click(*at(page, SWATCH_X, swatch_y(colour)))
    time.sleep(0.7)  # a held button enters its colour again after half a second


def heard_all(count):
    """A page expression: count sounds have been played to their end."""
    return ("Quintara.sounds.length === %d && Quintara.sounds[%d].pcm !== undefined && !Quintara.soundPlaying()"
            % (count, count - 1))


def open_page(page, base, language="de-DE", query=""):
    """Navigates to the page at CLOCK and waits for its start screen."""
    url = base + "index.html?clock=" + CLOCK.replace(" ", "%20")
    if language:
        url += "&language=" + language
    page.navigate(url + query)
    page.wait_for("Quintara.state === 'ready'", what="the start screen")


def start(page, base, language="de-DE", query=""):
    """Opens the page and starts the game with a click: it waits for the
    title's first frame."""
    open_page(page, base, language, query)
    page.click(page.view[0] / 2, page.view[1] / 2)
    page.wait_for("Quintara.frames > 0", what="the first frame")
