#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game in a real SDL window under Xvfb for a while, driven by random
# xdotool keys and clicks; prints its resident memory at the start, every
# minute and at the end, and how many games ended, and fails when the game
# ends before its time is up. A stand-in speaker player counts the sounds.
#   soak/window.sh BUILD_DIR [SECONDS]      (default 600)
# The keys are the game's own and those of the game menu; no Alt+X and no
# program menu, so nothing but a fault ends the game.
set -euo pipefail
frame=$(cd "$(dirname "$0")" && pwd)/../tests/host/window_frame.sh

if [ "${1:-}" = --inside ]; then
    work=$2
    seconds=$3
    cd "$work"
    SDL_RENDER_DRIVER=software ./QUINTAR &
    game=$!
    window=$(timeout 30 xdotool search --sync --name '^Quintara$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool windowfocus --sync "$window"
    rss() { sed -n 's/^VmRSS: *//p' "/proc/$game/status"; }
    sleep 2
    echo "resident memory at the start: $(rss)"
    RANDOM=1
    source "$frame"
    keys=(1 2 3 4 5 6 7 8 1 2 3 4 5 6 7 8 space space Return Escape s Down Up Return)
    start=$SECONDS
    minute=$start
    actions=0
    while ((SECONDS - start < seconds)); do
        if ! kill -0 "$game" 2>/dev/null; then
            wait "$game" && status=0 || status=$?
            echo "the game ended by itself after $((SECONDS - start)) s with status $status" >&2
            exit 1
        fi
        case $((RANDOM % 10)) in
        0 | 1)
            # A click or a hold on the key legend, below the menus.
            read -r sx sy < <(at $((104 + RANDOM % 64)) $((150 + RANDOM % 158)))
            if ((RANDOM % 4 == 0)); then
                xdotool mousemove "$sx" "$sy" mousedown 1 sleep 0.$((RANDOM % 9 + 1)) mouseup 1
            else
                xdotool mousemove "$sx" "$sy" click 1
            fi
            ;;
        2)
            read -r sx sy < <(at $((RANDOM % 640)) $((150 + RANDOM % 200)))
            xdotool mousemove "$sx" "$sy" click $((RANDOM % 5 == 0 ? 3 : 1))
            ;;
        3) sleep 0.$((RANDOM % 10)) ;;
        *) xdotool key "${keys[RANDOM % ${#keys[@]}]}" ;;
        esac
        actions=$((actions + 1))
        if ((SECONDS - minute >= 60)); then
            minute=$SECONDS
            echo "after $((SECONDS - start)) s and $actions inputs: $(rss)"
        fi
    done
    echo "resident memory at the end, after $actions inputs: $(rss)"
    xdotool key alt+x
    sleep 2
    for _ in $(seq 10); do
        xdotool key Escape alt+x
        kill -0 "$game" 2>/dev/null || break
        sleep 1
    done
    wait "$game" && status=0 || status=$?
    echo "the game ended on Alt+X with status $status"
    count() { grep -c "$1\$" sounds.log 2>/dev/null || true; }
    echo "games ended: $(count .008), solved: $(count .006), lost after 20 tries: $(count .007)"
    exit "$status"
fi

build=$(cd "${1:?usage: soak/window.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-600}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -p "$build/QUINTAR" "$build"/QUINTAR.00? "$work/"
# A stand-in player notes each sound, so that the games can be counted.
printf '#!/bin/sh\necho "$1" >>"%s/sounds.log"\n' "$work" >"$work/QUINTAR!"
chmod +x "$work/QUINTAR!"
cp "$source_dir/data/QUINTAR.INI" "$work/"
"$source_dir/tests/support/free_display.sh" -screen 0 1280x1024x24 -- "$0" --inside "$work" "$seconds"
