#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a command with an X server of its own: Xvfb takes a display number
# that no other server holds (-displayfd) and says which, so two test runs
# on one machine never share a display or race for one (as a fixed number,
# or xvfb-run -a's try-in-turn, can). The server ends with the command; the
# command's status is the script's.
#   free_display.sh [XVFB_OPTION...] -- COMMAND [ARG...]
# Exit 77 (skipped) when Xvfb is missing.
set -euo pipefail
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
done
[ $# -ge 2 ] || { echo "usage: free_display.sh [XVFB_OPTION...] -- COMMAND [ARG...]" >&2; exit 2; }
shift
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is missing"; exit 77; }

work=$(mktemp -d)
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkfifo "$work/number"
Xvfb -displayfd 3 -nolisten tcp "${options[@]}" 3>"$work/number" >/dev/null 2>"$work/server.log" &
server=$!
# Xvfb writes the number once it accepts clients; a server that fails
# closes the pipe unwritten.
number=
read -r number < "$work/number" || true
if [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit "$status"
