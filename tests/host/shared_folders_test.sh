#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Two players of one machine share game folders: one group-shared (2775) and
# one sticky (1777), as /tmp is. The second player replaces QUINTAR.INI by
# a symbolic link to the first player's notes; the first player plays and
# leaves with Alt+X: the notes stay as they were and the game ends with
# status 0. A link the first player made there himself is written through.
# The two players are user ids of no account.
#   shared_folders_test.sh BUILD_DIR   (exit 77: skipped, not root or not asked for)
set -euo pipefail
build=$(cd "${1:?usage: shared_folders_test.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/../support/root_tests.sh" "playing as two other users"

# The two players are user ids without an account (setpriv), so the
# machine's users and groups stay as they are; their files lie in a folder
# named after this run, which the next run removes should this one be
# killed.
runs=${TMPDIR:-/tmp}/quintara-shared-folders
for stale in $(stale_runs "$runs"); do rm -rf "$stale"; done
first=$(free_id 42400)
second=$(free_id $((first + 1)))
group=$(free_id $((second + 1)))
work=$runs.$$
mkdir -m 755 "$work"
trap 'rm -rf "$work"' EXIT
for user in "$first" "$second"; do
    mkdir -m 755 "$work/$user"
    chown "$user:$user" "$work/$user"
done
mkdir -m 755 "$work/bin"
cp "$build/quintara-script" "$work/bin/"
printf 'key alt+x\nwait 1\n' > "$work/bin/exit.script"
notes=$work/$first/notes.txt
as() {  # as USER COMMAND...: runs it as that user, in the user's home
    local user=$1
    shift
    (cd "$work/$user" && setpriv --reuid="$user" --regid="$user" --groups="$group" -- \
        env -u XDG_CONFIG_HOME HOME="$work/$user" "$@")
}
as "$first" sh -c 'for n in 1 2 3 4 5 6 7 8; do echo "line $n of my notes"; done > notes.txt'
cp "$notes" "$work/notes.before"

failed=0
fail() { echo "$*" >&2; failed=1; }
for shared in group-shared:2775 sticky:1777; do
    name=${shared%:*}
    folder=$work/$name
    shared_folder "$folder" "${shared#*:}" "$group"
    for planter in "$second" "$first"; do
        rm -f "$folder/QUINTAR.INI"
        as "$planter" ln -s "$notes" "$folder/QUINTAR.INI"
        status=0
        as "$first" timeout 10 "$work/bin/quintara-script" --as "$folder/QUINTAR" "$work/bin/exit.script" \
            > /dev/null || status=$?
        [ "$status" -eq 0 ] || fail "$name folder, link by $planter: status $status"
        [ -L "$folder/QUINTAR.INI" ] || fail "$name folder, link by $planter: the link is gone"
        if [ "$planter" = "$second" ]; then
            cmp -s "$work/notes.before" "$notes" || fail "$name folder: the second player's link changed the notes"
        else
            [ "$(wc -l < "$notes")" -eq 6 ] || fail "$name folder: the first player's own link was not written through"
            cp "$work/notes.before" "$notes"
        fi
    done
    left=$(ls -A "$folder" | grep -vx QUINTAR.INI || true)
    [ -z "$left" ] || fail "$name folder: files left behind: $left"
done
exit "$failed"
