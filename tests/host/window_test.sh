#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game in a real window under Xvfb: it opens its window, shows the title
# bar and the menu bar, opens the game menu on a key, takes instant clicks
# on the legend's swatches (each one peg, at any moment; a double click one)
# and in the wait under the solution, ends on Alt+X with status 0 and writes
# its settings file; Backspace takes a peg back, F3 and F2 open their windows
# over the board, and each game given up is in the player's record, one
# ended by the window's close button too; clicks during the start sound
# reach no game.
#   window_test.sh BUILD_DIR      (exit 77: skipped, the X tools are missing)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
frame=$here/window_frame.sh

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
    # Frame pixel 6 lines down the first column of the peg of try t at
    # position p: ink of the peg's left triangle, paper of the cursor's "<".
    peg_at() { echo $((256 + 32 * ($2 - 1))) $((48 + 14 * ($1 - 1))); }
    # A tap at 20 moments, spread over the timer's second: each enters one
    # peg, so four tries of colour 1 fill up (a level-1 game never hides
    # five alike) and the fifth is still empty.
    xdotool key 1
    reaches 130 118 'srgb(85,255,85)' "the legend's swatch of colour 3 in a new game" || failed=1
    # shellcheck disable=SC2046
    xdotool mousemove $(at 130 62)
    for moment in $(seq 0 19); do
        xdotool click 1
        sleep "0.$((55 + moment % 10 * 4))"
    done
    sleep 0.5
    import -window root shot.png
    for try in 1 2 3 4; do
        for position in 1 2 3 4 5; do
            # shellcheck disable=SC2046
            expect $(peg_at $try $position) "${pegColours[0]}" "try $try, peg $position after 20 taps" || failed=1
        done
    done
    # shellcheck disable=SC2046
    expect $(peg_at 5 1) 'srgb(170,170,170)' "no peg in try 5 after 20 taps" || failed=1
    # A double click enters one peg: its second press falls into the pause after the swatch.
    # shellcheck disable=SC2046
    xdotool mousemove $(at 130 90) click --repeat 2 --delay 120 1
    sleep 1
    import -window root shot.png
    # shellcheck disable=SC2046
    expect $(peg_at 5 1) "${pegColours[1]}" "the double click's peg" || failed=1
    # shellcheck disable=SC2046
    expect $(peg_at 5 2) 'srgb(170,170,170)' "no second peg from the double click" || failed=1
    # Backspace takes that peg back; F3 and F2 open the help and the record
    # over the board (their titles on the frame), and Esc gives the board back.
    xdotool key BackSpace
    sleep 1
    import -window root shot.png
    # shellcheck disable=SC2046
    expect $(peg_at 5 1) 'srgb(170,170,170)' "the double click's peg taken back by Backspace" || failed=1
    board=$(colour 275 50)
    for opening in F3 F2; do
        xdotool key "$opening"
        reaches 275 50 'srgb(0,0,170)' "the title of the window at $opening" || failed=1
        xdotool key Escape
        reaches 275 50 "$board" "the board again after the window at $opening" || failed=1
    done
    xdotool key Escape
    reaches 104 324 'srgb(0,0,170)' "the prompt under the solution" || failed=1
    xdotool key space
    reaches 200 47 'srgb(0,0,170)' "the game menu again" || failed=1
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
    # Both games given up are in the player's record, the second with help.
    if [ "$(grep -c ' 1 given-up 1 -' QUINTAR.REC)" != 1 ] || [ "$(grep -c ' 1 given-up 4 help' QUINTAR.REC)" != 1 ]; then
        echo "QUINTAR.REC does not hold the two games given up:" >&2
        cat QUINTAR.REC >&2
        failed=1
    fi
    # Keys and clicks while the start sound plays: the right click, left on
    # the title, cannot abort the game that the keys then start, nor the left
    # one put a peg in it. The sound is 4 s of silence here, so that the keys
    # come while it plays on a slow or busy machine too.
    python3 -c 'import sys, struct
n = 4 * 11025
sys.stdout.buffer.write(b"RIFF" + struct.pack("<I", 36 + n) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 11025, 11025, 1, 8) + b"data" + struct.pack("<I", n) + bytes([128]) * n)' > QUINTAR.004
    for button in 3 1; do
        ./QUINTAR &
        game=$!
        window=$(timeout 20 xdotool search --sync --name '^Quintara$' | head -1)
        # shellcheck disable=SC2046
        xdotool windowfocus --sync "$window" key s mousemove $(at 130 62) click "$button" key 1
        if ! pgrep -P "$game" >/dev/null; then
            echo "the start sound had ended before the keys and button $button came" >&2
            failed=1
        fi
        reaches 130 118 'srgb(85,255,85)' "the legend of a game started during the sound" || failed=1
        # The cursor may show colour 1 where its peg would be: the key 2's
        # peg takes the first place only when the click put none there.
        xdotool key 2
        sleep 1
        import -window root shot.png
        expect 104 324 'srgb(255,255,255)' "no solution after button $button during the start sound" || failed=1
        # shellcheck disable=SC2046
        expect $(peg_at 1 1) "${pegColours[1]}" "no peg before the key's after button $button during the start sound" ||
            failed=1
        xdotool key Escape
        reaches 104 324 'srgb(0,0,170)' "the prompt under the solution" || failed=1
        xdotool key alt+x
        wait "$game" || failed=1
    done
    # A game given up and then ended by the window's close button, under its
    # solution: the record has it all the same.
    games=$(wc -l < QUINTAR.REC)
    ./QUINTAR &
    game=$!
    window=$(timeout 20 xdotool search --sync --name '^Quintara$' | head -1)
    xdotool windowfocus --sync "$window" key s key 1
    reaches 130 118 'srgb(85,255,85)' "the legend of the game to be closed" || failed=1
    xdotool key Escape
    reaches 104 324 'srgb(0,0,170)' "the prompt under the solution before the close" || failed=1
    python3 "$here/close_window.py" "$window"
    wait "$game" || failed=1
    if [ "$(wc -l < QUINTAR.REC)" != $((games + 1)) ] || ! tail -n 1 QUINTAR.REC | grep -q ' 1 given-up 0 -'; then
        echo "the game ended by the close button is not in QUINTAR.REC:" >&2
        cat QUINTAR.REC >&2
        failed=1
    fi
    exit "$failed"
fi

build=$(cd "${1:?usage: window_test.sh BUILD_DIR}" && pwd)
for tool in Xvfb xdotool import convert python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The pictures and sounds too: the clicks during the start sound need it to play.
for file in "$build"/QUINTAR "$build"/QUINTAR! "$build"/QUINTAR.00?; do
    if [ -e "$file" ]; then cp -p "$file" "$work/"; fi
done
# No settings file: the exit sequence must write all six lines itself.
# -noreset: a restarted game maps its window at once, while its start sound plays.
timeout 140 "$here/../support/free_display.sh" -screen 0 1280x1024x24 -noreset -- "$0" --inside "$work"
