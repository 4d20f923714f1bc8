#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser edition on a phone: headless Chromium emulates one (touch
only, deviceScaleFactor 3) upright at 390 x 844 and across at 844 x 390.
In each, a whole game is played by touch events alone, from the start
screen through the menu to the solved screen, which must be the native
runner's after the same taps; a finger held 1.6 s on a swatch enters as
many pegs as the mouse held as long, a tap exactly one, a second finger
none; a swipe, a double tap and a pinch neither scroll nor zoom the page;
upright the page suggests turning the device, and the picture keeps 4:3;
a tap 3 CSS px above or below a swatch band enters that swatch, a tap
between two bands the nearer one, and the mouse at the same places
nothing.

    touch_test.py WEB_DIR NATIVE_BUILD_DIR SOURCE_DIR"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from game_page import (PEG_PLACES, SWATCH_X, at, canvas_rows, frame_differs, heard_all, native_shots,  # noqa: E402
                       open_page, pegs_entered, set_view, swatch_y)

PHONE_VIEWS = ((390, 844), (844, 390))
SPIEL, LEVEL_1, ANYWHERE = (36, 20), (100, 48), (400, 200)
SOLUTION = (8, 7, 2, 6, 3)  # the first level-1 game at the frozen clock

# The same game for the native runner, tap by tap.
GAME_SCRIPT = "".join([
    "wait 3\ntap %d %d\nwait 0.5\ntap %d %d\nwait 1\n" % (SPIEL + LEVEL_1),
    "".join("tap %d %d\nwait 0.7\n" % (SWATCH_X, swatch_y(c)) for c in SOLUTION),
    "wait 1\ntap %d %d\nwait 1.5\nshot solved.png\n" % ANYWHERE,
    "key alt+x\nwait 1\n",
])
PEGS_SCRIPT = "wait 3\nkey s\nkey 1\nwait 1\n%swait 0.6\nshot pegs.png\n" % ("key 3\n" * 10)
PEGS_4_SCRIPT = "wait 3\nkey s\nkey 1\nwait 1\n%swait 0.6\nshot pegs-4.png\n" % ("key 4\n" * 10)


def phone(page, width, height):
    set_view(page, width, height, scale=3, mobile=True)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


def tap(page, x, y):
    point = at(page, x, y)
    page.touch("touchStart", [point])
    page.touch("touchEnd", [])


def touch_game_start(page, base):
    """The page opened and started by a tap; waits for the start sound."""
    open_page(page, base)
    page.touch("touchStart", [(page.view[0] / 2, page.view[1] / 2)])
    page.touch("touchEnd", [])
    page.wait_for(heard_all(1), what="the start sound")


def level_one(page):
    tap(page, *SPIEL)
    time.sleep(0.5)
    tap(page, *LEVEL_1)
    time.sleep(1)


def whole_game(t, width, height):
    page = t.page
    touch_game_start(page, t.base)
    level_one(page)
    for colour in SOLUTION:
        tap(page, SWATCH_X, swatch_y(colour))
        time.sleep(0.7)
    page.wait_for(heard_all(2), what="the end-of-game sound")
    time.sleep(0.3)
    tap(page, *ANYWHERE)
    page.wait_for(heard_all(3), what="the solved sound")
    time.sleep(0.3)
    diff = frame_differs(page, t.shots["solved.png"])
    t.check(diff == 0, "%d x %d: a game by touch alone ends on the native runner's solved screen "
            "(%d pixels differ)" % (width, height, diff))


def pegs_after(t, hold):
    """A fresh level-1 game; hold(point) works on swatch 3; the pegs entered."""
    page = t.page
    touch_game_start(page, t.base)
    level_one(page)
    hold(at(page, SWATCH_X, swatch_y(3)))
    time.sleep(0.7)
    return pegs_entered(canvas_rows(page), t.shots["pegs.png"])


def finger_held(page, seconds):
    def hold(point):
        page.touch("touchStart", [point])
        time.sleep(seconds)
        page.touch("touchEnd", [])
    return hold


def mouse_held(page, seconds):
    def hold(point):
        page.call("Input.dispatchMouseEvent", type="mousePressed", x=point[0], y=point[1], button="left",
                  clickCount=1)
        time.sleep(seconds)
        page.call("Input.dispatchMouseEvent", type="mouseReleased", x=point[0], y=point[1], button="left",
                  clickCount=1)
    return hold


def two_fingers(page, seconds):
    """A finger held on swatch 3 while a second one, put down after it,
    rests on swatch 5 and moves there; both are lifted together."""
    def hold(point):
        other = at(page, SWATCH_X, swatch_y(5))
        page.touch("touchStart", [point])
        time.sleep(0.1)
        page.touch("touchStart", [point, other])
        page.touch("touchMove", [point, (other[0] + 5, other[1])])
        time.sleep(seconds - 0.1)
        page.touch("touchEnd", [])
    return hold


def holds_and_taps(t, width, height):
    page = t.page
    finger, button = pegs_after(t, finger_held(page, 1.6)), pegs_after(t, mouse_held(page, 1.6))
    t.check(finger == button and finger > 1, "%d x %d: a finger held 1.6 s on a swatch enters %d pegs, the mouse "
            "held as long %d" % (width, height, finger, button))
    fingers = pegs_after(t, two_fingers(page, 1.6))
    t.check(fingers == finger, "%d x %d: a second finger on another swatch meanwhile changes nothing (%d pegs)"
            % (width, height, fingers))
    once = pegs_after(t, lambda point: (page.touch("touchStart", [point]), page.touch("touchEnd", [])))
    t.check(once == 1, "%d x %d: a tap enters one peg (%d)" % (width, height, once))


def no_gestures(t, width, height):
    """A swipe, a double tap and a pinch, on the picture and on a bar: no
    scroll offset, no zoom."""
    page = t.page
    touch_game_start(page, t.base)
    for x, y in ((width / 2, height / 2), (width - 5, height - 5)):
        page.touch("touchStart", [(x, y)])
        for step in range(1, 8):
            page.touch("touchMove", [(x - 20 * step, y - 30 * step)])
        page.touch("touchEnd", [])
        for _ in range(2):
            page.touch("touchStart", [(x, y)])
            page.touch("touchEnd", [])
        page.touch("touchStart", [(x - 10, y), (x + 10, y)])
        for step in range(1, 8):
            page.touch("touchMove", [(x - 10 - 15 * step, y), (x + 10 + 15 * step, y)])
        page.touch("touchEnd", [])
    time.sleep(0.5)
    view = page.evaluate("[scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft,"
                         " visualViewport.offsetTop, document.scrollingElement.scrollTop]")
    t.check(view == [0, 0, 1, 0, 0, 0], "%d x %d: after a swipe, a double tap and a pinch the page is neither "
            "scrolled nor zoomed: %s" % (width, height, view))


def place_shows(canvas, reference, index):
    """Whether peg place index (in the order a game fills them) shows what
    it shows in reference."""
    row, column = PEG_PLACES[index]
    top, left = (row - 1) * 14, (column - 1) * 8
    return all(canvas[y][left:left + 24] == reference[y][left:left + 24] for y in range(top, top + 14))


def gap_taps(t, width, height):
    """Swatch 3's band covers frame rows 112 to 125, swatch 4's 140 to 153:
    taps 3 CSS px above and below band 3 enter colour 3; of the 14 rows
    between the bands, the tap in the middle of row 133, the first of the
    gap's lower half (8 rows from band 3, 7 from band 4), enters colour 4,
    the nearer; the mouse pressed at the same three places enters nothing."""
    page = t.page
    touch_game_start(page, t.base)
    level_one(page)
    left, top, w, h = page.evaluate("(function () { var c = document.getElementById('picture')"
                                    ".getBoundingClientRect(); return [c.left, c.top, c.width, c.height]; })()")
    row = h / 350
    x = left + (SWATCH_X + 0.5) * w / 640
    places = [(x, top + 112 * row - 3), (x, top + 126 * row + 3), (x, top + 133.5 * row)]
    print("     %d x %d: a swatch is %.1f x %.1f CSS px; a finger's target %.1f x %.1f"
          % (width, height, 64 * w / 640, 14 * row, 64 * w / 640, 28 * row))
    for point in places:
        page.touch("touchStart", [point])
        page.touch("touchEnd", [])
        time.sleep(0.7)
    for point in places:
        page.call("Input.dispatchMouseEvent", type="mousePressed", x=point[0], y=point[1], button="left", clickCount=1)
        page.call("Input.dispatchMouseEvent", type="mouseReleased", x=point[0], y=point[1], button="left",
                  clickCount=1)
        time.sleep(0.7)
    canvas = canvas_rows(page)
    threes, fours = t.shots["pegs.png"], t.shots["pegs-4.png"]
    entered = [place_shows(canvas, threes, 0), place_shows(canvas, threes, 1), place_shows(canvas, fours, 2)]
    t.check(entered == [True, True, True], "%d x %d: taps 3 CSS px above and below swatch 3's band enter 3, a tap "
            "between bands 3 and 4, nearer 4, enters 4: %s" % (width, height, entered))
    t.check(not place_shows(canvas, threes, 3) and not place_shows(canvas, fours, 3),
            "%d x %d: the mouse pressed at the same places enters nothing" % (width, height))


def layout(t, width, height):
    """Upright, a suggestion to turn the device below the picture; across,
    the picture as high as the screen; 4:3 either way."""
    page = t.page
    touch_game_start(page, t.base)
    box = page.evaluate("(function () { var c = document.getElementById('picture').getBoundingClientRect(),"
                        " h = document.getElementById('turn').getBoundingClientRect();"
                        " return [c.left, c.top, c.width, c.height, h.height > 0, h.top >= c.bottom]; })()")
    left, top, w, h, hint, below = box
    shaped = abs(w / h - 4 / 3) < 0.01
    if width < height:
        t.check(shaped and w == width and hint and below, "%d x %d: the picture fills the width at 4:3 (%.0f x "
                "%.0f) with a suggestion to turn the device below it" % (width, height, w, h))
    else:
        t.check(shaped and h == height and not hint, "%d x %d: the picture fills the height at 4:3 (%.0f x %.0f), "
                "nothing else shown" % (width, height, w, h))


def main():
    web, build, source = (os.path.abspath(a) for a in sys.argv[1:4])
    failures = []

    class Run:
        pass
    t = Run()

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)
    t.check = check
    with tempfile.TemporaryDirectory() as work, chromium.serve(web) as base:
        t.base = base
        t.shots = native_shots(build, source, work, GAME_SCRIPT)
        t.shots.update(native_shots(build, source, work, PEGS_SCRIPT))
        t.shots.update(native_shots(build, source, work, PEGS_4_SCRIPT))
        # A browser for each phone: after the pinch, Chromium's emulation
        # sends later touches as mouse events.
        for width, height in PHONE_VIEWS:
            with chromium.Page() as page:
                t.page = page
                phone(page, width, height)
                for case in (whole_game, holds_and_taps, gap_taps, no_gestures, layout):
                    try:
                        case(t, width, height)
                    except AssertionError as error:
                        check(False, "%d x %d, %s: %s" % (width, height, case.__name__, error))
                    page.navigate("about:blank")
    if failures:
        print("%d of the checks failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
