#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""What the page around the game must get right, case by case in headless
Chromium: the start screen leaves the browser's keys to the browser; any
German language gives the German weekday; the start screen offers the
seven editions, preselects the browser's and keeps the choice; a stored
settings value too
large to read is replaced by the next save; a second tab takes the first
tab's change; losing the focus lets go of a held button; leaving during a
game asks first; a sound whose audio cannot start takes its length by the
clock; the audio rests between sounds; the fullscreen button keeps off the
picture; a page opened as a file says why it cannot start, with no error
in the console; the icon is there; after one visit the game starts
offline, the page can be installed, and a new build on the server is the
one the next opening shows, replacing the kept files; a browser without
room to keep them says so on the start screen; after a start click the
arrow stands where the click was.

    page_test.py WEB_DIR NATIVE_BUILD_DIR SOURCE_DIR

NATIVE_BUILD_DIR holds the desktop build's quintara-script."""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
from game_page import (SETTINGS_KEY, SWATCH_X, at, canvas_rows, frame_differs, heard_all, native_shots,  # noqa: E402
                       open_page, pegs_entered, set_view, start, swatch_y, type_keys)

NATIVE_SCRIPT = "wait 3\nshot title.png\nkey s\nkey 1\nwait 1\n%swait 0.6\nshot pegs.png\n" % ("key 3\n" * 10)


def start_game(page, base, **options):
    """The page started, the start sound heard, a level-1 game begun."""
    start(page, base, **options)
    page.wait_for(heard_all(1), what="the start sound")
    type_keys(page, "s1")
    time.sleep(0.7)


def hold_swatch(page, colour, seconds, release_after=None):
    """Holds the left button on a swatch; release_after, when given, runs
    while the button is still down."""
    x, y = at(page, SWATCH_X, swatch_y(colour))
    page.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    time.sleep(seconds)
    if release_after:
        release_after()
    page.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)


def start_screen_keys(t):
    """Modifier keys alone, F5, Ctrl+R and F12 leave the start screen alone
    and keep their default; a letter starts the game."""
    page = t.page
    open_page(page, t.base)
    page.evaluate("window.seen = []; addEventListener('keydown', function (e) {"
                  " seen.push([e.code, e.defaultPrevented]); })")
    keys = [("Shift", "ShiftLeft", 8, 16), ("Control", "ControlLeft", 2, 17), ("Alt", "AltLeft", 1, 18),
            ("F5", "F5", 0, 116), ("r", "KeyR", 2, 82), ("F12", "F12", 0, 123)]
    for key, code, modifiers, key_code in keys:
        page.key(key, code, modifiers=modifiers, key_code=key_code)
    time.sleep(0.3)
    seen = page.evaluate("seen")
    t.check(page.evaluate("Quintara.state") == "ready" and seen and not any(prevented for _, prevented in seen),
            "Shift, Ctrl, Alt, F5, Ctrl+R and F12 leave the start screen and the browser's action: %s" % seen)
    page.key("q", "KeyQ", text="q", key_code=81)
    page.wait_for("Quintara.state === 'running'", what="the game started by a letter")
    t.check(page.evaluate("seen[seen.length - 1][1]") is True, "a letter starts the game and goes no further")


def weekdays(t):
    """The browser's language, not a URL parameter: de, de-AT and de-DE give
    the German edition's title its German weekday; en-US does not."""
    page = t.page
    agent = page.call("Browser.getVersion")["userAgent"]
    for language, german in (("de", True), ("de-AT", True), ("de-DE", True), ("en-US", False)):
        page.call("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage=language)
        open_page(page, t.base, language=None)
        page.click(*button_middle(page, "/L:DE"))
        page.wait_for(heard_all(1), what="the start sound")
        time.sleep(0.5)
        diff = frame_differs(page, t.shots["title.png"])
        t.check((diff == 0) == german, "navigator.language %s: the title %s the German one (%d pixels differ)"
                % (language, "is" if german else "is not", diff))
    page.call("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage="de-DE")
    page.evaluate("localStorage.clear()")


def button_middle(page, switch):
    return page.evaluate("(function () { var b = document.querySelector('#editions button[data-switch=\"%s\"]')"
                         ".getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; })()"
                         % switch)


def preselected(page):
    return page.evaluate("document.querySelector('#editions button[aria-pressed=true]').dataset.switch")


def editions(t):
    """The start screen offers the seven editions and preselects the one of
    the browser's language, German for a language without an edition; a
    plain start takes the preselected one and stores it, and after a reload
    the stored one is preselected whatever the browser's language."""
    page = t.page
    open_page(page, t.base)
    offered = page.evaluate("[].map.call(document.querySelectorAll('#editions button'), "
                            "function (b) { return b.dataset.switch + ' ' + b.textContent; }).join(', ')")
    t.check(offered == "/L:DE Deutsch, /L:EN English, /L:FR Français, /L:ES Español, /L:IT Italiano, "
            "/L:NL Nederlands, /L:SV Svenska", "the editions offered: %s" % offered)
    for language, switch in (("fr-FR", "/L:FR"), ("es", "/L:ES"), ("it-CH", "/L:IT"), ("nl-BE", "/L:NL"),
                             ("sv-SE", "/L:SV"), ("en-GB", "/L:EN"), ("de-AT", "/L:DE"), ("pt-BR", "/L:DE")):
        open_page(page, t.base, language=language)
        t.check(preselected(page) == switch, "language %s preselects %s: %s" % (language, switch, preselected(page)))
    open_page(page, t.base, language="sv-SE")
    page.click(*at(page, 320, 175))
    page.wait_for(heard_all(1), what="the start sound in Swedish")
    stored = page.evaluate("localStorage.getItem('%s')" % SETTINGS_KEY) or ""
    t.check(stored.split("\r\n")[4:5] == ["SPRACHE=7"], "a plain start keeps the Swedish edition: %r" % stored)
    open_page(page, t.base, language="fr-FR")
    t.check(preselected(page) == "/L:SV", "the kept Swedish edition is preselected: %s" % preselected(page))
    page.evaluate("localStorage.clear()")


def large_stored_value(t):
    """A 3 MB stored settings value is replaced by the next save."""
    page = t.page
    open_page(page, t.base)
    page.evaluate("localStorage.setItem('%s', 'X'.repeat(3000000))" % SETTINGS_KEY)
    page.click(*at(page, 320, 175))
    page.wait_for(heard_all(1), what="the start sound")
    type_keys(page, "psn")
    stored = page.evaluate("localStorage.getItem('%s')" % SETTINGS_KEY)
    t.check(stored.startswith("SOUNDS=2\r\n") and len(stored) < 1000,
            "a 3 MB stored value is replaced by the next save: %r" % stored[:40])
    page.evaluate("localStorage.clear()")


def two_tabs(t):
    """Sounds switched off in one tab, then the cursor set in another: the
    stored file keeps both, and the second tab plays no more sounds."""
    first, second = t.page, t.browser.new_tab()
    for tab in (first, second):
        start(tab, t.base)
        tab.wait_for(heard_all(1), what="the start sound")
    type_keys(first, "psn")
    time.sleep(0.5)
    type_keys(second, "sa2")
    stored = first.evaluate("localStorage.getItem('%s')" % SETTINGS_KEY) or ""
    lines = stored.split("\r\n")
    t.check(lines[0].endswith("=2") and lines[1].endswith("=2"),
            "the second tab's save keeps the first tab's change: %r" % lines[:2])
    type_keys(second, "s1")
    time.sleep(0.7)
    second.key("Escape", "Escape", key_code=27)
    time.sleep(1)
    t.check(second.evaluate("Quintara.sounds.length") == 1, "the second tab took the first tab's sounds off")
    second.navigate("about:blank")
    first.evaluate("localStorage.clear()")


def blur_releases(t):
    """A blur while a swatch is held: one peg, as for a click, and no more."""
    page = t.page
    start_game(page, t.base)
    hold_swatch(page, 3, 0.2, release_after=lambda: (page.evaluate("dispatchEvent(new FocusEvent('blur'))"),
                                                     time.sleep(1.6)))
    pegs = pegs_entered(canvas_rows(page), t.shots["pegs.png"])
    t.check(pegs == 1, "a blur while a swatch is held lets go of it: %d peg(s) in 1.8 s" % pegs)


def reload_asks(t):
    """A reload during a game asks first; staying keeps the game. In the
    menu a reload does not ask."""
    page = t.page
    start_game(page, t.base)
    type_keys(page, "3")
    page.accept_dialogs = False
    page.send("Page.reload")
    dialog = page.wait_event("Page.javascriptDialogOpening")
    page.answer_dialog(accept=False)
    type_keys(page, "3")
    time.sleep(0.3)
    pegs = pegs_entered(canvas_rows(page), t.shots["pegs.png"])
    t.check(dialog.get("type") == "beforeunload" and pegs == 2 and page.evaluate("Quintara.state") == "running",
            "a reload during a game asks (%s); staying keeps the game (%d pegs)" % (dialog.get("type"), pegs))
    page.key("Escape", "Escape", key_code=27)
    page.wait_for(heard_all(2), what="the end-of-game sound")
    type_keys(page, " ")
    time.sleep(0.5)
    page.events.clear()
    page.send("Page.reload")
    page.wait_for("Quintara.state === 'ready'", what="the start screen after a reload in the menu")
    t.check(not [e for e in page.events if e.get("method") == "Page.javascriptDialogOpening"],
            "a reload in the menu does not ask")
    page.accept_dialogs = True


# An AudioContext that never runs, as headless Firefox has it.
SUSPENDED_AUDIO = """(function () {
  var Real = AudioContext;
  AudioContext = function (options) {
    var context = new Real(options);
    context.suspend();
    context.resume = function () { return new Promise(function () {}); };
    return context;
  };
})();"""


def sound_length_ms(page, number):
    return page.evaluate("Quintara.sounds[%d].pcm.length / Quintara.sounds[%d].rate * 1000" % (number, number))


def sound_took_ms(page, number):
    return page.evaluate("Quintara.sounds[%d].finishedAt - Quintara.sounds[%d].requestedAt" % (number, number))


def suspended_audio(t):
    """With an AudioContext that stays suspended the end-of-game sound takes
    its length by the clock from the start, not after a wait for audio."""
    page = t.page
    script = page.call("Page.addScriptToEvaluateOnNewDocument", source=SUSPENDED_AUDIO)["identifier"]
    start_game(page, t.base)
    page.key("Escape", "Escape", key_code=27)
    page.wait_for("Quintara.sounds.length === 2 && Quintara.sounds[1].finishedAt", what="the end-of-game sound")
    took, length = sound_took_ms(page, 1), sound_length_ms(page, 1)
    t.check(page.evaluate("Quintara.audioState()") == "suspended" and took < length + 200,
            "a suspended AudioContext: the %.0f ms sound took %.0f ms" % (length, took))
    page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)


def audio_rests(t):
    """Between sounds the context is suspended; the next sound wakes it and
    is heard to its end."""
    page = t.page
    start(page, t.base)
    page.wait_for("Quintara.sounds.length === 1 && Quintara.sounds[0].finishedAt", what="the start sound")
    time.sleep(1.5)
    resting = page.evaluate("Quintara.audioState()")
    type_keys(page, "s1")
    time.sleep(0.7)
    page.key("Escape", "Escape", key_code=27)
    page.wait_for("Quintara.sounds.length === 2 && Quintara.sounds[1].finishedAt", what="the end-of-game sound")
    ended = page.evaluate("Quintara.sounds[1].endedAt !== undefined")
    t.check(resting == "suspended" and ended,
            "the audio rests between sounds (%s) and the next sound is played to its end" % resting)


def fullscreen_button(t):
    """In a wide view the button sits in the black bar; in a 4:3 view it
    fades while the pointer rests."""
    page = t.page
    open_page(page, t.base)
    box = ("(function () { var c = document.getElementById('picture').getBoundingClientRect(),"
           " b = document.getElementById('fullscreen').getBoundingClientRect();"
           " return b.left >= c.right || b.top >= c.bottom; })()")
    set_view(page, 1000, 600)
    time.sleep(0.2)
    outside = page.evaluate(box)
    set_view(page, 800, 600)
    page.call("Input.dispatchMouseEvent", type="mouseMoved", x=400, y=300)
    time.sleep(0.2)
    shown = float(page.evaluate("getComputedStyle(document.getElementById('fullscreen')).opacity"))
    time.sleep(3)
    faded = float(page.evaluate("getComputedStyle(document.getElementById('fullscreen')).opacity"))
    t.check(outside and shown > 0 and faded == 0,
            "the fullscreen button: beside the picture at 1000 x 600 (%s), at 4:3 shown (%.1f) and faded "
            "once the pointer rests (%.1f)" % (outside, shown, faded))


def opened_as_file(t):
    """Opened from file://, the page says why it cannot start."""
    page = t.page
    page.call("Log.enable")
    page.events.clear()
    page.navigate("file://" + os.path.join(t.web, "index.html"))
    page.wait_for("document.readyState === 'complete'")
    time.sleep(1)
    text = page.evaluate("document.body.innerText")
    t.check(page.evaluate("Quintara.state") == "file" and "tools/web.sh" in text,
            "opened as a file the page says it needs a web server")
    errors = [str(m["params"])[:200] for m in page.events if m.get("method") == "Runtime.exceptionThrown" or
              (m.get("method") == "Log.entryAdded" and m["params"]["entry"]["level"] == "error")]
    t.check(errors == [], "opened as a file the console shows no error: %s" % (errors or "none"))
    page.call("Log.disable")


def icon(t):
    """The page names its icon, and the icon is served."""
    page = t.page
    open_page(page, t.base)
    status = page.evaluate("fetch(document.querySelector('link[rel=icon]').href).then(function (r) {"
                           " return r.status + ' ' + r.headers.get('content-type'); })")
    t.check(status == "200 image/png", "the page's icon is served: %s" % status)


def offline(t):
    """After one visit that started the game, it starts with the network off."""
    page = t.page
    start(page, t.base)
    page.wait_for(heard_all(1), what="the start sound")
    page.wait_for("navigator.serviceWorker.controller !== null", what="the service worker in charge")
    page.call("Network.enable")
    try:
        page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        page.reload()
        page.wait_for("Quintara.state === 'ready'", what="the start screen offline")
        page.click(*at(page, 320, 175))
        page.wait_for(heard_all(1), what="the start sound offline")
        time.sleep(0.5)
        diff = frame_differs(page, t.shots["title.png"])
        t.check(diff == 0, "offline after one visit the game starts: the title screen (%d pixels differ)" % diff)
    finally:
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        page.call("Network.disable")


def installable(t):
    page = t.page
    open_page(page, t.base)
    page.wait_for("navigator.serviceWorker.controller !== null", what="the service worker in charge")
    errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
    t.check(errors == [], "the page can be installed: %s" % (errors or "no installability errors"))


def updated_build(t):
    """A new build on the server replaces the kept files at the next visit
    with a network, and the old cache goes."""
    page = t.page
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(t.web, folder, dirs_exist_ok=True)
        with chromium.serve(folder) as base:
            open_page(page, base)
            page.wait_for("navigator.serviceWorker.controller !== null", what="the service worker in charge")
            old = page.evaluate("caches.keys()")
            marker = "<script>window.newBuild = true;</script>\n"
            for name, added in (("index.html", marker), ("service-worker.js", "// a new build\n")):
                for stale in (name + ".gz", name + ".br"):
                    if os.path.exists(os.path.join(folder, stale)):
                        os.remove(os.path.join(folder, stale))
                with open(os.path.join(folder, name), "a") as out:
                    out.write(added)
            worker = open(os.path.join(folder, "service-worker.js")).read()
            with open(os.path.join(folder, "service-worker.js"), "w") as out:
                out.write(worker.replace(old[0], old[0] + "-new"))
            open_page(page, base)
            t.check(page.evaluate("window.newBuild === true"),
                    "the first opening after a new build on the server shows the new build at its start screen")
            page.wait_for("caches.keys().then(function (k) { return k.length === 1 && k[0] !== '%s'; })" % old[0],
                          what="the new cache alone")
            html = page.evaluate("fetch('index.html').then(function (r) { return r.text(); })")
            t.check(html.endswith(marker), "the new build's files are kept; the old cache %s is gone" % old[0])
            page.navigate("about:blank")


def running_game_kept(t):
    """A game that runs when a new build arrives goes on: the page is not
    opened again under it."""
    page = t.page
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(t.web, folder, dirs_exist_ok=True)
        with chromium.serve(folder) as base:
            start_game(page, base)
            page.wait_for("navigator.serviceWorker.controller !== null", what="the service worker in charge")
            page.evaluate("window.sameDocument = true")
            with open(os.path.join(folder, "service-worker.js"), "a") as out:
                out.write("// a new build\n")
            os.remove(os.path.join(folder, "service-worker.js.gz"))
            if os.path.exists(os.path.join(folder, "service-worker.js.br")):
                os.remove(os.path.join(folder, "service-worker.js.br"))
            page.evaluate("navigator.serviceWorker.getRegistration().then(function (r) { return r.update(); })")
            time.sleep(2)
            kept = page.evaluate("window.sameDocument === true && Quintara.state === 'running'")
            t.check(kept, "a running game is not reloaded when a new build arrives")
            page.navigate("about:blank")


def unkept(t):
    """A browser with no room for the offline files says so on the start
    screen, in both languages."""
    with chromium.Page(800, 600) as page:
        page.call("Storage.overrideQuotaForOrigin", origin=t.base.rstrip("/"), quotaSize=4096)
        open_page(page, t.base)
        page.wait_for("document.body.classList.contains('unkept')", what="the line about offline play")
        text = page.evaluate("document.getElementById('start').innerText")
        t.check("can't be kept for offline play" in text and "ohne Netz" in text,
                "with no room for the offline files the start screen says so: %r" % text.split("\n")[-1])


def arrow_after_start(t):
    """A start click in the middle leaves the game's arrow in the middle."""
    page = t.page
    open_page(page, t.base)
    page.click(*at(page, 320, 175))
    page.wait_for(heard_all(1), what="the start sound")
    pointer = page.evaluate("Quintara.pointer")
    t.check(pointer == {"x": 320, "y": 175}, "after a start click at the middle the arrow stands there: %s" % pointer)


CASES = [start_screen_keys, weekdays, editions, large_stored_value, two_tabs, blur_releases, reload_asks, suspended_audio,
         audio_rests, fullscreen_button, opened_as_file, icon, offline, installable, updated_build, running_game_kept,
         unkept, arrow_after_start]


class Run:
    def __init__(self, web, base, browser, shots):
        self.web, self.base, self.browser, self.page, self.shots = web, base, browser, browser, shots
        self.failures = []

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failures.append(what)


def main():
    web, build, source = (os.path.abspath(a) for a in sys.argv[1:4])
    wanted = sys.argv[4:]
    with tempfile.TemporaryDirectory() as work, chromium.serve(web) as base, chromium.Page(800, 600) as browser:
        run = Run(web, base, browser, native_shots(build, source, work, NATIVE_SCRIPT))
        for case in CASES:
            if wanted and case.__name__ not in wanted:
                continue
            set_view(browser, 800, 600)
            try:
                case(run)
            except AssertionError as error:
                run.check(False, "%s: %s" % (case.__name__, error))
            browser.accept_dialogs = True
            browser.navigate("about:blank")
    if run.failures:
        print("%d of the checks failed" % len(run.failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
