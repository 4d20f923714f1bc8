# SPDX-License-Identifier: GPL-2.0-or-later
"""Headless Chromium driven through the DevTools protocol, and the browser
edition's folder served from 127.0.0.1: shared by the browser test and the
start-up benchmark. Debian's chromium and python3-websocket; no downloads."""

import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import web_server  # noqa: E402

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Gzip as a static host would send it is measured by the benchmark; the
    # test server sends the files as they are.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}

    sent = None

    def log_message(self, *args):
        pass

    def log_request(self, code="-", size="-"):
        if self.sent is not None:
            self.sent.append((self.path, int(code)))


@contextlib.contextmanager
def serve(folder, sent=None):
    """Serves folder on 127.0.0.1; yields the base address. Each request
    answered is noted in the list sent, if given, as (path, status)."""
    handler = type("Handler", (QuietHandler,), {"sent": sent})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class Tab:
    """One tab of a running headless Chromium, driven through its websocket.
    A beforeunload dialog that opens while a call waits is accepted, unless
    accept_dialogs is False: then the caller answers it."""

    def __init__(self, target, width, height):
        self.socket = websocket.create_connection(target, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.accept_dialogs = True
        self.dialog_open = False
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.view = (width, height)
        self.call("Emulation.setDeviceMetricsOverride",
                  width=width, height=height, deviceScaleFactor=1, mobile=False)

    def send(self, method, **params):
        """Sends a command without waiting for its answer; returns its id."""
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        return self.next_id

    # Chromium announces a dialog a moment before it takes an answer ("No
    # dialog is showing"): an open dialog is answered again this often.
    DIALOG_RETRY_S = 0.3

    def _receive(self, timeout=60):
        """The next message; raises websocket.WebSocketTimeoutException after
        timeout seconds. An open dialog is accepted if accept_dialogs."""
        deadline = time.monotonic() + timeout
        while True:
            answering = self.dialog_open and self.accept_dialogs
            left = deadline - time.monotonic()
            self.socket.settimeout(max(0.01, min(left, self.DIALOG_RETRY_S) if answering else left))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                if time.monotonic() >= deadline:
                    raise
                if answering:
                    self.send("Page.handleJavaScriptDialog", accept=True)
                continue
            method = message.get("method")
            if method == "Page.javascriptDialogOpening":
                self.dialog_open = True
            elif method == "Page.javascriptDialogClosed":
                self.dialog_open = False
            return message

    def answer_dialog(self, accept):
        """Answers the dialog that has been announced."""
        for _ in range(5):
            time.sleep(self.DIALOG_RETRY_S)
            try:
                return self.call("Page.handleJavaScriptDialog", accept=accept)
            except RuntimeError:
                pass
        raise AssertionError("the dialog took no answer")

    def call(self, method, **params):
        wanted = self.send(method, **params)
        while True:
            message = self._receive()
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def wait_event(self, method, timeout=10):
        """The parameters of the first event of that name not yet taken."""
        deadline = time.monotonic() + timeout
        while True:
            for message in self.events:
                if message.get("method") == method:
                    self.events.remove(message)
                    return message.get("params", {})
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for the event " + method)
            with contextlib.suppress(websocket.WebSocketTimeoutException):
                self.events.append(self._receive(max(0.01, deadline - time.monotonic())))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20, what=None):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None  # the page's script has not run yet
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for " + (what or expression))
            time.sleep(0.02)

    def navigate(self, url):
        """Returns once the tab shows url: a navigation held up by a
        beforeunload dialog may otherwise land after the next one."""
        self._load("Page.navigate", url)

    def reload(self):
        """Returns once the new document is there, so that what follows
        reaches it rather than the old one."""
        self._load("Page.reload", None)

    def _load(self, method, url):
        # The old document is marked: the new one is there once an address
        # (url, if given) shows without the mark.
        with contextlib.suppress(RuntimeError):
            self.evaluate("window.quintaraLeft = true")
        self.call(method, **({"url": url} if url else {}))
        landed = "!window.quintaraLeft && document.readyState !== 'loading'"
        if url:
            landed += " && location.href === %s" % json.dumps(url)
        self.wait_for(landed, what="%s to %s" % (method, url or "the same page"))

    def click(self, x, y, button="left"):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)

    def key(self, key, code, text="", modifiers=0, key_code=0):
        down = dict(type="keyDown", key=key, code=code, modifiers=modifiers, windowsVirtualKeyCode=key_code)
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, modifiers=modifiers,
                  windowsVirtualKeyCode=key_code)

    def touch(self, kind, points):
        """A touch event: kind touchStart, touchMove, touchEnd or touchCancel;
        points the (x, y) or (x, y, finger) of every finger on the screen
        after it (none for touchEnd), a finger numbered by its place if not
        given."""
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=[
            {"x": p[0], "y": p[1], "id": p[2] if len(p) > 2 else i} for i, p in enumerate(points)])

    def screenshot(self, path):
        shot = self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))

    def close_socket(self):
        with contextlib.suppress(Exception):
            self.socket.close()


class Page(Tab):
    """The first tab of a fresh headless Chromium with its own empty profile."""

    def __init__(self, width=800, height=600, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="quintara-chromium-")
        self.own_profile = profile is None
        # The browser takes a free port itself and names it in the profile,
        # so two runs side by side never reach each other's browser.
        self.port = None
        self.browser = subprocess.Popen(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--mute-audio",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
             "--remote-allow-origins=*", "--user-data-dir=" + self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.tabs = []
        super().__init__(self._page_target(), width, height)

    def _page_target(self):
        deadline = time.monotonic() + 30
        while True:
            try:
                # Read again until it answers: the file may be half written.
                with open(os.path.join(self.profile, "DevToolsActivePort")) as active:
                    port = int(active.readline())
                with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=2) as reply:
                    for target in json.load(reply):
                        if target.get("type") == "page":
                            self.port = port
                            return target["webSocketDebuggerUrl"]
            except (OSError, ValueError):
                pass
            if time.monotonic() > deadline or self.browser.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)

    def new_tab(self, width=800, height=600):
        """Another tab of the same browser, sharing the profile's storage."""
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")
        with urllib.request.urlopen(request, timeout=10) as reply:
            tab = Tab(json.load(reply)["webSocketDebuggerUrl"], width, height)
        self.tabs.append(tab)
        return tab

    def close(self):
        for tab in self.tabs:
            tab.close_socket()
        self.close_socket()
        self.browser.terminate()
        try:
            self.browser.wait(10)
        except subprocess.TimeoutExpired:
            self.browser.kill()
            self.browser.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
