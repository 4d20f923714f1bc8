#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CI for the browser edition: the kit, game, shell and player tests and every
# scenario built by Emscripten and run under node; the page in headless
# Chromium against the desktop build in build/ (tools/check.sh made it), and
# the page's own cases around the game, the page on emulated phones and what
# it tells a screen reader;
# then its size and start-up figures.
set -euo pipefail
cd "$(dirname "$0")/.."
QUINTARA_WEB=1 bash tools/setup-debian.sh
jobs=$(nproc)
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQUINTARA_WERROR="${QUINTARA_WERROR:-OFF}" >/dev/null
cmake --build build-web -j"$jobs"
ctest --test-dir build-web --output-on-failure -j"$jobs"
/usr/bin/python3 tests/web/browser_test.py build-web/web build .
/usr/bin/python3 tests/web/page_test.py build-web/web build .
/usr/bin/python3 tests/web/touch_test.py build-web/web build .
/usr/bin/python3 tests/web/screen_reader_test.py build-web/web
/usr/bin/python3 bench/web_bench.py build-web/web
