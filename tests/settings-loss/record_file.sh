#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The player's record file on the real machine, written by the same code as
# the settings: a write killed when the new file is flushed or renamed
# leaves the old record whole; a read-only record and a garbled one are left
# byte for byte as they were, game after game; a record that can be written
# gains each game.
#   record_file.sh BUILD_DIR   (exit 77: skipped, strace is missing)
set -euo pipefail
build=$(cd "${1:?usage: record_file.sh BUILD_DIR}" && pwd)
runner="$build/quintara-script"
command -v strace > /dev/null || { echo "skipped: strace is missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A level-1 game given up at once, its solution confirmed, then Alt+X.
printf 'wait 1\nkey s\nkey 1\nwait 0.5\nkey esc\nwait 0.5\nkey x\nwait 0.5\nkey alt+x\nwait 1\n' > "$work/game.script"
printf 'QUINTARA RECORD 1\r\n1995-03-07 09:31 1 solved 7 -\r\n' > "$work/old.REC"

failed=0
fail() { echo "$*" >&2; failed=1; }
play() { "$runner" --as "$work/QUINTAR" "$work/game.script" > /dev/null; }

cp "$work/old.REC" "$work/QUINTAR.REC"
for kill in 1 2 3 4; do
    if [ $((kill % 2)) -eq 0 ]; then at=fsync; else at=rename,renameat,renameat2; fi
    (strace -f -o /dev/null -e trace="$at" -e inject="$at":signal=KILL \
        "$runner" --as "$work/QUINTAR" "$work/game.script" || true) > /dev/null 2>&1
    cmp -s "$work/old.REC" "$work/QUINTAR.REC" || fail "kill $kill, at $at: the old record was damaged"
done
play
[ "$(grep -c ' 1 given-up 0 -' "$work/QUINTAR.REC")" -eq 1 ] || fail "the game after the kills was not added"
play
[ "$(wc -l < "$work/QUINTAR.REC")" -eq 4 ] || fail "two games in a row did not both reach the record"

for kind in read-only garbled; do
    if [ "$kind" = garbled ]; then
        printf 'QUINTARA RECORD 1\r\nthis is no game\r\n' > "$work/QUINTAR.REC"
    else
        cp "$work/old.REC" "$work/QUINTAR.REC"
        chmod a-w "$work/QUINTAR.REC"
    fi
    cp -p "$work/QUINTAR.REC" "$work/before.REC"
    play
    play
    cmp -s "$work/before.REC" "$work/QUINTAR.REC" || fail "a $kind record was written over"
    chmod u+w "$work/QUINTAR.REC"
done
exit "$failed"
