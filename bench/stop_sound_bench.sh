#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How quickly the game ends after a stop while a sound that never ends
# plays (SIGTERM, a close request, Alt+X, a lost display) and after SIGHUP
# in the menu: the median of five runs of tests/host/stop_sound_test.sh per
# case, in milliseconds from the stop to the game's end. Not a test: it
# prints the figures.
#   bench/stop_sound_bench.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for _ in 1 2 3 4 5; do
    "$here/../tests/host/stop_sound_test.sh" "$build" 2>/dev/null | grep ' ms after the stop' >> "$runs"
done
for how in term close altx hup display; do
    median=$(grep "^$how: " "$runs" | awk '{print $3}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')
    echo "$how: $median ms from the stop to the end (median of 5)"
done
