#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition in a real browser: headless Chromium loads the page
from a local server, starts it with a click, and the canvas must show the
native runner's title screen of the same date to the pixel (the pointer
aside); a game is played to its end by keys and by clicks on the swatches
(some through the letterboxing of a wide view) and its solved screen must
be the native runner's after the same game; the picture is sharply scaled
at uneven sizes and unblended at whole multiples; each sound's samples must be
the desktop player's, the page must answer while a button is held, a
changed setting must outlive a reload, Alt+X in a wait of a game must
end the program with the page offering to start again, and English chosen
on the start screen must be the native runner's English title and be kept
over a reload.

    browser_test.py WEB_DIR NATIVE_BUILD_DIR SOURCE_DIR [SHOT_DIR]

NATIVE_BUILD_DIR holds the desktop build's quintara-script and QUINTAR!;
SHOT_DIR, when given, gets screenshots of the page for a look."""

import base64
import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import chromium  # noqa: E402
from game_page import (BYTES_AS_BASE64, SETTINGS_KEY, SWATCH_X, at, canvas_rows, click_swatch,  # noqa: E402
                       differing_pixels, heard_all, native_shots, set_view, start, swatch_y, type_key)

VIEW_W, VIEW_H = 800, 600  # the canvas fills this 4:3 view exactly


# The game the page plays, for the native runner: level 1, a try by keys, a
# try by clicks on the swatches, then the solution half by keys, half by
# clicks, and the prompt after the reveal answered with the space bar.
TRY_BY_KEYS, TRY_BY_CLICKS = "72638", (7, 2, 6, 3, 8)
SOLUTION_KEYS, SOLUTION_CLICKS = "87", (2, 6, 3)  # 8 7 2 6 3
GAME_SCRIPT = "".join([
    "key s\nkey 1\nwait 1\n",
    "".join("key %s\n" % c for c in TRY_BY_KEYS), "wait 0.6\n",
    "".join("click %d %d\nwait 0.7\n" % (SWATCH_X, swatch_y(c)) for c in TRY_BY_CLICKS),
    "".join("key %s\n" % c for c in SOLUTION_KEYS), "wait 0.6\n",
    "".join("click %d %d\nwait 0.7\n" % (SWATCH_X, swatch_y(c)) for c in SOLUTION_CLICKS),
    "wait 1\nkey space\nwait 1\n",
])


NATIVE_SCRIPT = "wait 3\nshot title.png\n%sshot solved.png\n" % GAME_SCRIPT


# The title screen of a run started with /E.
ENGLISH_SCRIPT = "args /E\nwait 3\nshot english.png\n"


def native_pcm(build, source, sound, work):
    """The 16-bit samples the desktop player sends to SDL's disk audio
    driver at 48000 Hz, from the first that is not 0 to the last. The
    driver writes at the pace of a real device: faster, it would write
    silence wherever the player had not yet queued the next samples."""
    raw = os.path.join(work, sound + ".raw")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    subprocess.run([os.path.join(build, "QUINTAR!"), os.path.join(source, "data", sound)], env=env, check=True)
    return heard(open(raw, "rb").read())


def heard(pcm):
    """Little-endian 16-bit samples without the silence around them (the
    device plays silence before the first and after the last)."""
    samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm[:len(pcm) // 2 * 2])
    nonzero = [i for i, v in enumerate(samples) if v]
    return samples[nonzero[0]:nonzero[-1] + 1] if nonzero else ()


STRIPES = """(function (across) {
    var bytes = new Uint8Array(640 * 350 * 4);
    for (var y = 0; y < 350; y++) for (var x = 0; x < 640; x++) {
      var v = (across ? x : y) %% 2 ? 255 : 0, at = (y * 640 + x) * 4;
      bytes[at] = bytes[at + 1] = bytes[at + 2] = v; bytes[at + 3] = 255;
    }
    Quintara.present(bytes, 0, 0, 0);
    var picture = document.getElementById("picture"), c = picture.getContext("2d");
    var line = across ? c.getImageData(0, picture.height >> 1, picture.width, 1)
                      : c.getImageData(picture.width / 3 | 0, 0, 1, picture.height);
    var values = [];
    for (var i = 0; i < line.data.length; i += 4) values.push(line.data[i]);
    return values; })(%s)"""


def stripe_shares(line, stripes):
    """How much of each one-pixel stripe (black, white, ...) a line of the
    picture shows: a pure pixel counts 1, a blended one by its share to the
    two stripes it lies between; None when the stripes are not shown in
    order with at most one blended pixel between two."""
    shares, stripe = [0.0] * stripes, 0
    level = lambda n: 0 if n % 2 == 0 else 255  # noqa: E731
    for value in line:
        if abs(value - level(stripe)) <= 1:
            shares[stripe] += 1
            continue
        stripe += 1
        if stripe >= stripes:
            return None
        if abs(value - level(stripe)) <= 1:
            shares[stripe] += 1
            continue
        before = abs(value - level(stripe)) / 255
        shares[stripe - 1] += before
        shares[stripe] += 1 - before
    return shares if stripe == stripes - 1 else None


def check_sharp_scaling(page, check):
    """Frames of one-pixel stripes at views of uneven and of whole-number
    scale: every frame pixel covers the same share of the picture, give or
    take its blended edges, and a whole multiple repeats each pixel."""
    for width, height in ((800, 600), (1000, 750), (1200, 900)):
        set_view(page, width, height)
        time.sleep(0.3)
        for across, stripes, length in ((True, 640, width), (False, 350, height)):
            shares = stripe_shares(page.evaluate(STRIPES % ("true" if across else "false")), stripes)
            worst = max(abs(share - length / stripes) for share in shares) if shares else None
            check(worst is not None and worst <= 0.5,
                  "at %d x %d every frame %s covers %.2f screen pixels give or take its edges (worst %s)"
                  % (width, height, "column" if across else "row", length / stripes, worst))
    for times in (2, 3):
        set_view(page, 640 * times, 480 * times)
        time.sleep(0.3)
        line = page.evaluate(STRIPES % "true")
        check(line == [255 * (x // times % 2) for x in range(640 * times)],
              "at %d x %d each frame column is %d screen columns, unblended" % (640 * times, 480 * times, times))
    set_view(page, VIEW_W, VIEW_H)
    time.sleep(0.3)


def main():
    web, build, source = (os.path.abspath(a) for a in sys.argv[1:4])
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    def shot(page, name):
        if shots:
            os.makedirs(shots, exist_ok=True)
            page.screenshot(os.path.join(shots, name))

    with tempfile.TemporaryDirectory() as work, chromium.serve(web) as base, chromium.Page(VIEW_W, VIEW_H) as page:
        native = native_shots(build, source, work, NATIVE_SCRIPT)
        expected, solved = native["title.png"], native["solved.png"]
        start(page, base)
        # The start sound has been heard and the menu bar waits for a key.
        page.wait_for(heard_all(1), what="the start sound")
        time.sleep(0.5)
        shot(page, "title.png")
        diff = differing_pixels(canvas_rows(page), expected, page.evaluate("Quintara.pointer"))
        check(diff == 0, "title screen equals the native runner's (%d pixels differ)" % diff)
        check_sharp_scaling(page, check)

        # The game of GAME_SCRIPT, played on the page.
        for char in "s1":
            type_key(page, char)
        time.sleep(1)
        for char in TRY_BY_KEYS:
            type_key(page, char)
        time.sleep(0.6)
        # The second try's clicks go through the letterboxing of a wide view.
        set_view(page, 1000, 600)
        for colour in TRY_BY_CLICKS:
            click_swatch(page, colour)
        set_view(page, VIEW_W, VIEW_H)
        # Held on the board, the button must not freeze the page.
        page.call("Input.dispatchMouseEvent", type="mousePressed", x=at(page, 400, 200)[0], y=at(page, 400, 200)[1],
                  button="left", clickCount=1)
        began = time.monotonic()
        page.evaluate("1")
        answered = time.monotonic() - began
        time.sleep(0.5)
        began = time.monotonic()
        page.evaluate("1")
        answered = max(answered, time.monotonic() - began)
        page.call("Input.dispatchMouseEvent", type="mouseReleased", x=at(page, 400, 200)[0], y=at(page, 400, 200)[1],
                  button="left", clickCount=1)
        check(answered < 2, "the page answers while a button is held (%.0f ms)" % (answered * 1000))
        shot(page, "game.png")
        for char in SOLUTION_KEYS:
            type_key(page, char)
        time.sleep(0.6)
        for colour in SOLUTION_CLICKS:
            click_swatch(page, colour)
        page.wait_for(heard_all(2), what="the end-of-game sound")
        time.sleep(0.3)
        shot(page, "reveal.png")
        page.key(" ", "Space", text=" ", key_code=32)
        page.wait_for(heard_all(3), what="the third sound")
        time.sleep(0.3)
        shot(page, "solved.png")
        diff = differing_pixels(canvas_rows(page), solved, page.evaluate("Quintara.pointer"))
        check(diff == 0, "solved on the third try, as the native runner shows it (%d pixels differ)" % diff)
        sounds = page.evaluate("Quintara.sounds")
        names = [os.path.basename(s["path"]) for s in sounds]
        check(names == ["QUINTAR.004", "QUINTAR.008", "QUINTAR.006"],
              "start, end-of-game and solved sounds in order: %s" % names)
        for number, s in enumerate(sounds):
            pcm = base64.b64decode(page.evaluate(BYTES_AS_BASE64 % ("Quintara.sounds[%d].pcm.buffer" % number)))
            mine, native = heard(pcm), native_pcm(build, source, os.path.basename(s["path"]), work)
            same = mine == native
            if not same:
                first = next((i for i, (a, b) in enumerate(zip(mine, native)) if a != b), min(len(mine), len(native)))
                print("     %d and %d samples heard, the first difference at %d" % (len(mine), len(native), first))
            check(s["rate"] == 48000 and same, "%s at %d Hz: the desktop player's PCM, %d samples"
                  % (s["path"], s["rate"], len(pcm) // 2))
        page.click(*at(page, 320, 175))
        time.sleep(1)

        # Sounds off in the SOUNDS dialog: stored at once, kept over a reload.
        for char in "psn":
            type_key(page, char)
            time.sleep(0.3)
        time.sleep(0.5)
        stored = page.evaluate("localStorage.getItem('%s')" % SETTINGS_KEY) or ""
        check(stored.split("\r\n")[0].endswith("=2"), "the dialog's choice is stored at once: %r" % stored[:40])
        page.reload()
        page.wait_for("Quintara.state === 'ready'", what="the start screen after the reload")
        page.click(VIEW_W / 2, VIEW_H / 2)
        page.wait_for("Quintara.frames > 0", what="the first frame after the reload")
        time.sleep(1.5)
        check(page.evaluate("Quintara.sounds.length") == 0, "after the reload sounds stay off")
        diff = differing_pixels(canvas_rows(page), expected, page.evaluate("Quintara.pointer"))
        check(diff == 0, "the title screen again after the reload (%d pixels differ)" % diff)

        # A game given up with Esc waits under its revealed solution: Alt+X
        # there leaves the program from inside that wait.
        for char in "s1":
            type_key(page, char)
        time.sleep(1)
        page.key("Escape", "Escape", key_code=27)
        time.sleep(1)
        page.key("x", "KeyX", modifiers=1, key_code=ord("X"))  # Alt+X
        page.wait_for("Quintara.state === 'ended'", timeout=10, what="the end of the game")
        text = page.evaluate("document.getElementById('ended').innerText")
        check("beendet" in text and page.evaluate("!!document.getElementById('again')"),
              "after Alt+X in a game's wait the page says the game has ended and offers to start again")
        stored = page.evaluate("localStorage.getItem('%s')" % SETTINGS_KEY) or ""
        check(stored.split("\r\n")[0].endswith("=2") and len(stored.split("\r\n")) == 7,
              "the exit wrote the six settings lines")
        shot(page, "ended.png")
        page.click(*page.evaluate("(function () { var b = document.getElementById('again').getBoundingClientRect();"
                                  " return [b.left + b.width / 2, b.top + b.height / 2]; })()"))
        page.wait_for("Quintara.state === 'ready'", what="the start screen after starting again")
        check(True, "starting again shows the start screen")

        # English on the start screen: the game speaks it, stores the choice
        # at once and speaks it again after a reload started by a plain click.
        english = native_shots(build, source, work, ENGLISH_SCRIPT)["english.png"]
        page.click(*page.evaluate("(function () { var b = document.querySelector('#start button[data-switch=\"/L:EN\"]')"
                                  ".getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; })()"))
        page.wait_for("Quintara.frames > 0", what="the first frame in English")
        time.sleep(1.5)
        shot(page, "english.png")
        diff = differing_pixels(canvas_rows(page), english, page.evaluate("Quintara.pointer"))
        check(diff == 0, "the English title screen, as the native runner shows it with /E (%d pixels differ)" % diff)
        stored = page.evaluate("localStorage.getItem('%s')" % SETTINGS_KEY) or ""
        check(stored.split("\r\n")[4:5] == ["SPRACHE=2"], "the choice of English is stored at once: %r" % stored)
        page.reload()
        page.wait_for("Quintara.state === 'ready'", what="the start screen after the reload in English")
        page.click(VIEW_W / 2, VIEW_H / 2)
        page.wait_for("Quintara.frames > 0", what="the first frame after the reload in English")
        time.sleep(1.5)
        diff = differing_pixels(canvas_rows(page), english, page.evaluate("Quintara.pointer"))
        check(diff == 0, "after the reload the game speaks English again (%d pixels differ)" % diff)

    if failures:
        print("%d of the checks failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
