#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The settings file on a full disk: the exit sequence cannot write the new
# file, and the old one must come through whole. The same game on a disk
# with room writes its change, so the scenario does change the file.
#   settings_loss.sh BUILD_DIR   (exit 77: skipped, not root or not asked for)
set -euo pipefail
build=$(cd "${1:?usage: settings_loss.sh BUILD_DIR}" && pwd)
runner="$build/quintara-script"
source "$(dirname "$0")/../support/root_tests.sh" "mounting a small tmpfs"

# The small disk is a tmpfs named after this run, in a folder named so too:
# the next run unmounts and removes what a killed one left.
runs=${TMPDIR:-/tmp}/quintara-settings-loss
for stale in $(stale_runs "$runs"); do
    mountpoint -q "$stale/full" && umount "$stale/full"
    rm -rf "$stale"
done
work=$runs.$$
full="$work/full"
mkdir -p "$full"
cleanup() {
    mountpoint -q "$full" && umount "$full"
    rm -rf "$work"
}
trap cleanup EXIT
mount -t tmpfs -o size=8k "quintara-settings-loss.$$" "$full"

# SETUP A, choice 2, then Alt+X: the exit sequence rewrites the settings file.
cat >"$work/change.script" <<'SCRIPT'
wait 1
key s
key a
wait 0.5
key 2
wait 0.5
key alt+x
wait 2
SCRIPT
printf 'SOUNDS=2\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=3\r\nCURSOR-EINZELTASTE=1\r\n' >"$work/old.INI"

play() {
    cp "$work/old.INI" "$1/QUINTAR.INI"
    [ -z "${2:-}" ] || dd if=/dev/zero of="$1/fill" bs=1024 2>/dev/null || true
    if [ -n "${2:-}" ]; then
        if echo x 2>/dev/null >"$1/probe"; then
            echo "the small disk is not full" >&2
            exit 1
        fi
        rm -f "$1/probe"
    fi
    local trace
    trace=$("$runner" --as "$1/QUINTAR" "$work/change.script")
    if [ "$(tail -n 1 <<<"$trace")" != end ]; then
        echo "the program did not end by itself; trace:" >&2
        echo "$trace" >&2
        exit 1
    fi
}

failed=0
roomy="$work/roomy"
mkdir "$roomy"
play "$roomy"
if cmp -s "$work/old.INI" "$roomy/QUINTAR.INI"; then
    echo "with room on the disk the settings file kept its old text: the scenario changes nothing" >&2
    failed=1
fi

play "$full" full
if ! cmp "$work/old.INI" "$full/QUINTAR.INI"; then
    echo "on the full disk the old settings file was damaged:" >&2
    od -c "$full/QUINTAR.INI" | head -n 20 >&2
    failed=1
fi
left=$(cd "$full" && ls -A | grep -vx -e QUINTAR.INI -e fill || true)
if [ -n "$left" ]; then
    echo "the failed write left files behind: $left" >&2
    failed=1
fi
exit "$failed"
