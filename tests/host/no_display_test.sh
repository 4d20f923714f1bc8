#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Without any display the game prints its adapter message and nothing else:
# not on standard output, not on standard error (SDL's probes stay quiet),
# and ends with status 1.
#   no_display_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: no_display_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -p "$build/QUINTAR" "$work/"
status=0
env -i PATH=/usr/bin:/bin "$work/QUINTAR" > "$work/out" 2> "$work/err" || status=$?
failed=0
[ "$status" -eq 1 ] || { echo "status $status, expected 1" >&2; failed=1; }
[ "$(cat "$work/out")" = "KEINE EGA- ODER VGA-COLORKARTE ERKANNT..." ] || {
    echo "standard output was:" >&2
    cat "$work/out" >&2
    failed=1
}
[ ! -s "$work/err" ] || {
    echo "standard error was:" >&2
    cat "$work/err" >&2
    failed=1
}
exit "$failed"
