#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The settings write killed again and again, at the two moments that leave a
# temporary file behind: when the new file is flushed to the disk, and when
# it is renamed over the old one (strace kills the program there). The old
# settings file comes through whole every time, and at most one temporary
# file is ever left; the next write that runs to its end clears it.
#   killed_writes.sh BUILD_DIR   (exit 77: skipped, strace is missing)
set -euo pipefail
build=$(cd "${1:?usage: killed_writes.sh BUILD_DIR}" && pwd)
runner="$build/quintara-script"
command -v strace > /dev/null || { echo "skipped: strace is missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'key alt+x\nwait 1\n' > "$work/exit.script"
printf 'SOUNDS=2\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=3\r\nCURSOR-EINZELTASTE=1\r\n' > "$work/old.INI"
cp "$work/old.INI" "$work/QUINTAR.INI"

failed=0
fail() { echo "$*" >&2; failed=1; }
leftovers() { find "$work" -maxdepth 1 -name '.quintara-saving-*' | wc -l; }
for kill in $(seq 20); do
    if [ $((kill % 2)) -eq 0 ]; then at=fsync; else at=rename,renameat,renameat2; fi
    (strace -f -o /dev/null -e trace="$at" -e inject="$at":signal=KILL \
        "$runner" --as "$work/QUINTAR" "$work/exit.script" || true) > /dev/null 2>&1
    cmp -s "$work/old.INI" "$work/QUINTAR.INI" || fail "kill $kill, at $at: the old settings file was damaged"
    [ "$(leftovers)" -le 1 ] || fail "kill $kill, at $at: $(leftovers) temporary files left"
done
[ "$(leftovers)" -eq 1 ] || fail "the killed writes left $(leftovers) temporary files, not one"
"$runner" --as "$work/QUINTAR" "$work/exit.script" > /dev/null
[ "$(wc -l < "$work/QUINTAR.INI")" -eq 6 ] || fail "the write after the kills did not write the settings"
[ "$(leftovers)" -eq 0 ] || fail "the write after the kills left $(leftovers) temporary files"
exit "$failed"
