#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How quickly and lightly the game runs in a window, under Xvfb: the time
# from start to the first complete title screen (median of five starts), the
# resident memory 2 s after the start, and the CPU used over 10 s idle in the
# menu bar. Not a test: it prints the figures.
#   bench/window_bench.sh [BUILD_DIR]
set -euo pipefail

if [ "${1:-}" = --inside ]; then
    cd "$2"
    first_frame_ms() {
        rm -f first-frame
        local start game
        start=$(date +%s%N)
        QUINTARA_FIRST_FRAME_FILE=$PWD/first-frame ./QUINTAR &
        game=$!
        for _ in $(seq 1000); do
            [ -s first-frame ] && break
            sleep 0.01
        done
        echo $((($(cat first-frame) - start) / 1000)) | awk '{printf "%.1f\n", $1 / 1000}'
        kill -TERM "$game"
        wait "$game" || true
        # Let the X server finish with this window before the next start.
        sleep 0.5
    }
    times=()
    for _ in 1 2 3 4 5; do times+=("$(first_frame_ms)"); done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
    echo "first complete title screen: $median ms (runs: ${times[*]})"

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
for file in "$build"/QUINTAR "$build"/QUINTAR! "$build"/QUINTAR.INI "$build"/QUINTAR.00?; do
    if [ -e "$file" ]; then cp -p "$file" "$work/"; fi
done
# -noreset: else the server starts afresh whenever its last client has left,
# and the next start waits for that.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" --inside "$work"
