#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How quickly the game ends after a stop while a sound that never ends
# plays (SIGTERM, a close request, Alt+X, SIGUSR1, SIGKILL, a lost display),
# after SIGHUP, SIGQUIT or SIGPIPE and SIGTERM in the menu, on a first run's
# lost display, and with a sound device that never opens (SIGTERM in the
# menu, the exit sound then given up; and how soon its menu bar is shown):
# the median of five runs of tests/host/stop_sound_test.sh per case, in
# milliseconds. Not a test: it prints the figures.
#   bench/stop_sound_bench.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for _ in 1 2 3 4 5; do
    "$here/../tests/host/stop_sound_test.sh" "$build" 2>/dev/null | grep ' ms after the' >> "$runs"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
for how in term close altx hup quit pipe usr1 kill display first-run noopen; do
    echo "$how: $(grep "^$how: ended" "$runs" | awk '{print $3}' | median) ms from the stop to the end (median of 5)"
done
echo "noopen: $(grep "^noopen: menu bar" "$runs" | awk '{print $5}' | median) ms from the start to the menu bar (median of 5)"
