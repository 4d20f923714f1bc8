#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Two players of one machine, by numeric ids (setpriv; no accounts made):
# the attacker may rename the game folder, which lies in a group-shared
# (2775) folder, or is the attacker's own in a sticky (1777) one. For 10 s
# the attacker swaps it with a link into the victim's private folder, as
# fast as the system exchanges two names, while the victim plays and leaves
# with Alt+X again and again. Nothing in the victim's private folder
# changes, appears or goes, the game folder's settings keep their keys, no
# temporary file is left, and the victim did save in the game folder.
# Then the victim's ~/.config is group-writable and the attacker has made
# ~/.config/quintara a folder of their own: the victim's settings never go
# there.
#   shared_folder_race_test.sh BUILD_DIR [SECONDS]
#   (exit 77: skipped, unless QUINTARA_ROOT_TESTS=1 and root, or setpriv is missing)
set -euo pipefail
build=$(cd "${1:?usage: shared_folder_race_test.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-10}
source "$(dirname "$0")/../support/root_tests.sh" "racing another user"
command -v setpriv > /dev/null || { echo "skipped: setpriv is missing"; exit 77; }

# The run's files lie in a folder named after it, which the next run
# removes should this one be killed.
runs=${TMPDIR:-/tmp}/quintara-folder-race
for stale in $(stale_runs "$runs"); do rm -rf "$stale"; done
victim=$(free_id 42500)
attacker=$(free_id $((victim + 1)))
group=$(free_id $((attacker + 1)))
work=$runs.$$
mkdir -m 755 "$work"
swapper=
cleanup() {
    [ -z "$swapper" ] || kill "$swapper" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 755 "$work/bin"
cp "$build/quintara-script" "$work/bin/"
printf 'key alt+x\nwait 1\n' > "$work/bin/exit.script"
home=$work/home
mkdir -m 700 "$home" "$home/private"
printf 'MY-OWN=private\r\n' > "$home/private/QUINTAR.INI"
printf 'my notes\n' > "$home/private/notes.txt"
printf 'mine, not a leftover\n' > "$home/private/.quintara-saving-3"
chown -R "$victim:$victim" "$home"
# Every name, type, size, rights, owner, inode and time, and each file's content.
snapshot() {
    (cd "$home/private" && find . -printf '%p %y %s %m %U %i %T@\n' | sort && cat ./* ./.??*)
}
snapshot > "$work/private.before"

as() {  # as UID COMMAND...
    local uid=$1
    shift
    setpriv --reuid="$uid" --regid="$uid" --groups="$group" -- "$@"
}
play() {  # play PROGRAM_STEM: the victim plays and leaves until the time is up
    local until=$((SECONDS + seconds)) runs=0
    while [ "$SECONDS" -lt "$until" ]; do
        as "$victim" env -u XDG_CONFIG_HOME HOME="$home" timeout 10 "$work/bin/quintara-script" --as "$1" \
            "$work/bin/exit.script" > /dev/null 2>&1 || true
        runs=$((runs + 1))
    done
    echo "$runs"
}
# Exchanges the two names in the folder until killed.
swap() {  # swap FOLDER NAME OTHER
    setpriv --reuid="$attacker" --regid="$attacker" --groups="$group" -- /usr/bin/python3 -c '
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
folder = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
a, b = sys.argv[2].encode(), sys.argv[3].encode()
while True:
    libc.renameat2(folder, a, folder, b, 2)  # RENAME_EXCHANGE
' "$@" &
    swapper=$!
}

failed=0
fail() { echo "$*" >&2; failed=1; }
for shared in group-shared:2775 sticky:1777; do
    name=${shared%:*}
    folder=$work/$name
    shared_folder "$folder" "${shared#*:}" "$group"
    game=$folder/game
    mkdir "$game"
    if [ "$name" = sticky ]; then
        chown "$attacker:$group" "$game"
        chmod 2777 "$game"
    else
        chgrp "$group" "$game"
        chmod 2775 "$game"
    fi
    install -m 664 -g "$group" "$build/QUINTAR.INI" "$game/QUINTAR.INI"
    as "$attacker" ln -s "$home/private" "$folder/swap"

    swap "$folder" game swap
    runs=$(play "$game/QUINTAR")
    kill "$swapper"
    wait "$swapper" 2> /dev/null || true
    swapper=
    [ -d "$game" ] && [ ! -L "$game" ] || as "$attacker" /usr/bin/python3 -c '
import ctypes, sys
ctypes.CDLL(None).renameat2(-100, sys.argv[1].encode(), -100, sys.argv[2].encode(), 2)' "$game" "$folder/swap"
    echo "$name folder: $runs runs of the victim"

    snapshot > "$work/private.after"
    cmp -s "$work/private.before" "$work/private.after" ||
        fail "$name folder: the victim's private folder changed:" \
            "$(diff "$work/private.before" "$work/private.after" | head -20)"
    keyed=$(grep -c '^[A-Z][A-Z0-9-]*=' "$game/QUINTAR.INI" || true)
    [ "$keyed" -eq 6 ] || fail "$name folder: the settings lost their keys: $(cat -A "$game/QUINTAR.INI")"
    grep -q MY-OWN "$game/QUINTAR.INI" && fail "$name folder: the victim's private settings were copied out"
    [ "$(stat -c %u "$game/QUINTAR.INI")" -eq "$victim" ] || fail "$name folder: the victim never saved"
    left=$(ls -A "$game" | grep -vx QUINTAR.INI || true)
    [ -z "$left" ] || fail "$name folder: files left behind: $left"
done

# The attacker's folder where the victim's settings would go.
mkdir -m 775 "$home/.config"
chown "$victim:$group" "$home/.config" "$home"
chmod 750 "$home"
chgrp "$group" "$home"
as "$attacker" mkdir -m 777 "$home/.config/quintara"
mkdir -m 755 "$work/installed"
cp "$build/QUINTAR.INI" "$work/installed/"
as "$victim" env -u XDG_CONFIG_HOME HOME="$home" timeout 10 "$work/bin/quintara-script" --as "$work/installed/QUINTAR" \
    "$work/bin/exit.script" > /dev/null 2>&1 || true
[ -z "$(ls -A "$home/.config/quintara")" ] || fail "the victim saved into the attacker's configuration folder"
exit "$failed"
