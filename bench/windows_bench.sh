#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How quickly the game shows its title screen in a window: QUINTAR.EXE under
# wine and the Linux window QUINTAR, in the same run on the same Xvfb
# (on a display number of its own): from the start of the program to its first complete
# frame on the screen, the median of five starts each. wine's server is
# kept running meanwhile, as on a desktop where wine is in use; the start
# of wine's loader counts, its very first start in the prefix does not.
# Not a test: it prints the figures.
#   bench/windows_bench.sh [WINDOWS_BUILD] [LINUX_BUILD]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
windows=$(cd "${1:-$here/../build-windows}" && pwd)
linux=$(cd "${2:-$here/../build}" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$windows/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# Xvfb takes a free display number and writes it once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
read -r number < "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
for file in QUINTAR.EXE QUINTAR!.EXE QUINTAR QUINTAR!; do
    if [ -e "$windows/$file" ]; then cp -p "$windows/$file" "$work/"; fi
    if [ -e "$linux/$file" ]; then cp -p "$linux/$file" "$work/"; fi
done
cp -p "$here"/../data/QUINTAR.00? "$here/../data/QUINTAR.INI" "$work/"
cd "$work"
# A server of this run's own, kept running from here on: one left by the
# tests may still hold a desktop on a display that has gone.
wineserver -k 2>/dev/null || true
wineserver -p

# One start: the milliseconds from the start to the first frame, then the
# window closed as by its close button.
first_frame_ms() {
    rm -f first-frame
    local start game window
    start=$(date +%s%N)
    QUINTARA_FIRST_FRAME_FILE=$PWD/first-frame "$@" >/dev/null 2>&1 &
    game=$!
    for _ in $(seq 6000); do
        [ -s first-frame ] && break
        sleep 0.005
    done
    awk -v start="$start" '$1 == "frame" {printf "%.1f\n", ($2 - start) / 1e6}' first-frame
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quintara$' | head -1)
    python3 "$here/../tests/host/close_window.py" "$window"
    wait "$game" || true
    sleep 0.5
}
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }

# wine's first start in a prefix also starts its own services: not counted.
first_frame_ms wine ./QUINTAR.EXE >/dev/null
windows_times=()
linux_times=()
for _ in 1 2 3 4 5; do
    windows_times+=("$(first_frame_ms wine ./QUINTAR.EXE)")
    linux_times+=("$(first_frame_ms ./QUINTAR)")
done
echo "QUINTAR.EXE under wine, start to title: $(median "${windows_times[@]}") ms (runs: ${windows_times[*]})"
echo "QUINTAR on Linux, start to title: $(median "${linux_times[@]}") ms (runs: ${linux_times[*]})"
