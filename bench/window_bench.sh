#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How quickly and lightly the game runs in a window, under Xvfb (no window
# manager): the time from start to the first complete title screen beside a
# bare SDL window's start to its first frame (bench/BareWindow.cpp), four
# rounds taking turns, medians, each split into its steps (the process
# start up to main, the program's own start before it turns to the display,
# SDL's start with its connection to the X server, the window, the first
# frame); then the resident memory 2 s after the start
# and the CPU used over 10 s idle in the menu bar. Not a test: it prints
# the figures.
#   bench/window_bench.sh [BUILD_DIR]
set -euo pipefail

if [ "${1:-}" = --inside ]; then
    cd "$2"
    # One start of a program: the milliseconds from its launch to the end
    # of each step, as "main display video window frame".
    start_ms() {
        rm -f first-frame
        local start program
        start=$(date +%s%N)
        QUINTARA_FIRST_FRAME_FILE=$PWD/first-frame "$1" &
        program=$!
        for _ in $(seq 1000); do
            [ -s first-frame ] && break
            sleep 0.01
        done
        awk -v start="$start" '{printf "%.1f ", ($2 - start) / 1e6} END {print ""}' first-frame
        kill -TERM "$program"
        wait "$program" || true
        # Let the X server finish with this window before the next start.
        sleep 0.5
    }
    # Warm the cache first.
    start_ms ./QUINTAR >/dev/null
    start_ms ./bare_window >/dev/null
    for _ in 1 2 3 4; do
        start_ms ./QUINTAR >>game-starts
        start_ms ./bare_window >>bare-starts
    done
    # The median of four: the mean of the middle two.
    median() { sort -n | awk '{a[NR] = $1} END {printf "%.1f", (a[2] + a[3]) / 2}'; }
    report() {
        local name=$1 file=$2 main before video window frame
        main=$(awk '{print $1}' "$file" | median)
        before=$(awk '{print $2 - $1}' "$file" | median)
        video=$(awk '{print $3 - $2}' "$file" | median)
        window=$(awk '{print $4 - $3}' "$file" | median)
        frame=$(awk '{print $5 - $4}' "$file" | median)
        printf '%-16s %5.1f ms: process start %s, own start %s, SDL and X connection %s, window %s, first frame %s (runs: %s)\n' \
            "$name" "$(awk '{print $5}' "$file" | median)" "$main" "$before" "$video" "$window" "$frame" \
            "$(awk '{printf "%s ", $5}' "$file" | sed 's/ $//')"
    }
    echo "start to first frame, median of 4 rounds in turn:"
    report "title screen" game-starts
    report "bare SDL window" bare-starts

    ./QUINTAR &
    game=$!
    sleep 2
    echo "resident memory after 2 s: $(awk '/VmRSS/ {printf "%.1f MiB", $2 / 1024}' "/proc/$game/status")"
    cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
    before=$(cpu_ticks)
    sleep 10
    after=$(cpu_ticks)
    echo "CPU over 10 s idle in the menu bar: $(((after - before) * 1000 / $(getconf CLK_TCK))) ms"
    kill -TERM "$game"
    wait "$game" || true
    exit 0
fi

build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$build"/QUINTAR "$build"/QUINTAR! "$build"/QUINTAR.INI "$build"/QUINTAR.00? "$build"/bare_window; do
    if [ -e "$file" ]; then cp -p "$file" "$work/"; fi
done
# -noreset: else the server starts afresh whenever its last client has left,
# and the next start waits for that.
"$(dirname "$0")/../tests/support/free_display.sh" -screen 0 1280x1024x24 -noreset -- "$0" --inside "$work"
