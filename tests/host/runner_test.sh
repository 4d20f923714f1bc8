#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# quintara-script from the outside: its exit statuses, its messages and the
# program name given with --as.
#   runner_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: runner_test.sh BUILD_DIR}" && pwd)
runner=$build/quintara-script
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "$1: got '$3', expected '$2'" >&2
        failed=1
    fi
}

printf 'wait 1\nkey alt+x\nmove 700 10\n' > bad.script
"$runner" bad.script > out 2> err
check "bad script status" 2 $?
check "bad script message" "bad.script:3:" "$(cut -d' ' -f1 err)"
check "bad script runs nothing" "" "$(cat out)"

"$runner" missing.script 2> err
check "missing script status" 2 $?
"$runner" > /dev/null 2>&1
check "no script status" 2 $?
"$runner" --as > /dev/null 2>&1
check "--as without a program" 2 $?

# Under another name the game uses its own files and passes its own sound names.
for file in "$build"/QUINTAR.00?; do cp "$file" "GAME${file##*/QUINTAR}"; done
printf 'SOUNDS=1\r\n' > GAME.INI
printf 'key alt+x\nwait 1\n' > exit.script
"$runner" --as "$work/GAME" exit.script > out 2> err
check "ended script status" 0 $?
check "ended script trace" "sound $work/GAME.004|sound $work/GAME.005|end" "$(paste -sd'|' out)"
check "settings written beside the program" 6 "$(wc -l < GAME.INI)"

# The delivered settings file comes back byte for byte, run after run.
cp "$here/../../data/QUINTAR.INI" delivered.INI
cp delivered.INI GAME.INI
for run in 1 2 3; do
    "$runner" --as "$work/GAME" exit.script > /dev/null 2>&1
    check "delivered settings after run $run" same "$(cmp -s delivered.INI GAME.INI && echo same)"
done

printf 'wait 1\n\nshot %s\n' "$work/no/such/folder/a.png" > shot.script
"$runner" --as "$work/GAME" shot.script > out 2> err
check "unwritable shot status" 1 $?
check "unwritable shot message" "shot.script:3:" "$(cut -d' ' -f1 err)"

# A shot writes or replaces a regular file and nothing else: a device node,
# a pipe and a link stay as they are. Root makes a device node of its own.
if [ "$(id -u)" -eq 0 ] && mknod null c 1 3 2>/dev/null; then device=$work/null; else device=/dev/null; fi
mkfifo pipe
printf 'old' > real.png
ln -s real.png link.png
for target in "$device" "$work/pipe" "$work/link.png"; do
    before=$(stat -c '%F %i' "$target")
    printf 'wait 1\nshot %s\n' "$target" > shot.script
    timeout 10 "$runner" --as "$work/GAME" shot.script > out 2> err
    check "shot onto $target: status" 1 $?
    check "shot onto $target: message" "shot.script:2:" "$(cut -d' ' -f1 err)"
    check "shot onto $target: left as it is" "$before" "$(stat -c '%F %i' "$target")"
done
check "shot onto a link: its target" old "$(cat real.png)"

# A script that is a pipe or an endless device is refused at once.
for script in "$work/pipe" /dev/zero; do
    timeout 10 "$runner" --as "$work/GAME" "$script" > out 2> err
    check "script $script: status" 2 $?
    check "script $script: message" "$script: cannot read the script (only a regular file of at most 64 MiB is read)" "$(cat err)"
done
exit "$failed"
