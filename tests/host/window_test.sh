#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game in a real window under Xvfb: it opens its window, shows the title
# bar and the menu bar, opens the game menu on a key, takes instant clicks
# on the legend's swatches and in the wait under the solution, ends on Alt+X
# with status 0 and writes its settings file.
#   window_test.sh BUILD_DIR      (exit 77: skipped, the X tools are missing)
set -euo pipefail
frame=$(cd "$(dirname "$0")" && pwd)/window_frame.sh

if [ "${1:-}" = --inside ]; then
    shift
    cd "$1"
    ./QUINTAR &
    game=$!
    window=$(timeout 20 xdotool search --sync --name '^Quintara$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    source "$frame"
    expect() {
        local got
        got=$(colour "$1" "$2")
        if [ "$got" != "$3" ]; then
            echo "frame pixel $1,$2: $got, expected $3 ($4)" >&2
            return 1
        fi
    }
    xdotool windowfocus --sync "$window" key s
    wait_for_colour 200 47 'srgb(0,0,170)' || true
    failed=0
    expect 4 7 'srgb(170,85,0)' "title bar, colour 6" || failed=1
    expect 635 7 'srgb(170,85,0)' "title bar, colour 6" || failed=1
    expect 600 21 'srgb(0,170,170)' "menu bar" || failed=1
    expect 200 47 'srgb(0,0,170)' "first entry of the open game menu" || failed=1
    # Clicks as a touchpad taps them: press and release back to back.
    reaches() { wait_for_colour "$1" "$2" "$3" || { echo "frame pixel $1,$2 never became $3 ($4)" >&2; return 1; }; }
    xdotool key 1
    reaches 130 118 'srgb(85,255,85)' "the legend's swatch of colour 3" || failed=1
    swatches=(3 5 1 6 2)
    for colour in "${swatches[@]}"; do
        # shellcheck disable=SC2046
        xdotool mousemove $(at 130 $((28 * colour + 34))) click 1
        sleep 0.7
    done
    pegColours=('srgb(85,85,85)' 'srgb(85,85,255)' 'srgb(85,255,85)' 'srgb(85,255,255)' 'srgb(255,85,85)'
        'srgb(255,85,255)' 'srgb(255,255,85)' 'srgb(255,255,255)')
    reaches 386 47 "${pegColours[1]}" "the fifth peg" || failed=1
    for position in 1 2 3 4 5; do
        colour=${swatches[$((position - 1))]}
        expect $((258 + 32 * (position - 1))) 47 "${pegColours[$((colour - 1))]}" \
            "peg $position of the first try, clicked on swatch $colour" || failed=1
    done
    xdotool key Escape
    reaches 104 324 'srgb(0,0,170)' "the prompt under the solution" || failed=1
    xdotool click 1
    reaches 200 47 'srgb(0,0,170)' "the game menu again after a click in the wait" || failed=1
    xdotool key alt+x
    status=0
    wait "$game" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "QUINTAR ended with status $status" >&2
        failed=1
    fi
    lines=$(wc -l < QUINTAR.INI 2>/dev/null || echo none)
    if [ "$lines" != 6 ]; then
        echo "QUINTAR.INI has $lines lines, expected 6" >&2
        failed=1
    fi
    exit "$failed"
fi

build=$(cd "${1:?usage: window_test.sh BUILD_DIR}" && pwd)
for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in QUINTAR QUINTAR! QUINTAR.00?; do
    if [ -e "$build/$file" ]; then cp -p "$build/$file" "$work/"; fi
done
# No settings file: the exit sequence must write all six lines itself.
timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$work"
